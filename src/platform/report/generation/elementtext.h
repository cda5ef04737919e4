#pragma once

#include "platform/report/layout.h"
#include "platform/report/pipeline.h"

#include <QDate>

#include <optional>

namespace report {

class Sums;

// What the text elements of a band read when the band is placed.
struct TextContext {
    Pipeline *pipeline = nullptr; // none, or no current row: data texts are empty
    bool onRow = false;
    const Sums *sums = nullptr;
    int pageNumber = 0;
    QDate printDate;
};

// The text an element prints, or nothing for elements that are not text.
std::optional<QString> elementText(const Element &element, const TextContext &context);

// A field's value as a data text writes it: empty for NULL, through the
// display format when there is one, else the field's own text.
QString fieldText(const db::Field &field, const QString &displayFormat);

} // namespace report
