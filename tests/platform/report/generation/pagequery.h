#pragma once

#include "platform/report/pagemodel.h"

#include <QStringList>

#include <vector>

// Reading a generated page the way a person reads the paper.
std::vector<report::TextItem> textsOf(const report::Page &page);
QStringList textOf(const report::Page &page);
// The first text item with exactly this text; fails the test when absent.
report::TextItem textItem(const report::Page &page, const QString &text);
bool hasText(const report::Page &page, const QString &text);
