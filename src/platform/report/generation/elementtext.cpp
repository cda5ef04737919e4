/*
 * Turns an element into the text it prints, chosen by its content kind. Captions print as
 * designed, data texts come from the pipeline's current field, and the page number or print date
 * comes from the context. Sums come from the running totals. Any other kind yields no text, which
 * tells the band placer to draw it as a shape, line or image instead.
 */
#include "platform/report/generation/elementtext.h"

#include "platform/report/generation/sums.h"
#include "platform/sys/datetimeformat.h"
#include "platform/sys/formatfloat.h"

namespace report {

QString fieldText(const db::Field &field, const QString &displayFormat)
{
    if (field.isNull())
        return QString();
    if (displayFormat.isEmpty())
        return field.asString();
    const sys::FormatSettings &settings = sys::libraryFormatSettings();
    // A QDateTime value goes through the date format; every other value is read as a number and
    // formatted with formatFloat.
    if (std::holds_alternative<QDateTime>(field.value()))
        return sys::formatDateTime(displayFormat, field.asDateTime(), settings);
    return sys::formatFloat(displayFormat, field.asFloat(), settings);
}

std::optional<QString> elementText(const Element &element, const TextContext &context)
{
    const sys::FormatSettings &settings = sys::libraryFormatSettings();
    if (const auto *label = std::get_if<Label>(&element.content))
        return label->caption;
    if (const auto *data = std::get_if<DataText>(&element.content)) {
        // An empty string, not nullopt, keeps a data text a text element that simply draws
        // nothing.
        if (context.pipeline == nullptr || !context.onRow)
            return QString();
        return fieldText(context.pipeline->field(data->field), data->displayFormat);
    }
    if (const auto *variable = std::get_if<SystemVariable>(&element.content)) {
        if (variable->kind == SystemVariable::Kind::PageNumber)
            return QString::number(context.pageNumber);
        // Every kind other than PageNumber prints the print date, at midnight, in the short date
        // format.
        return sys::formatDateTime(settings.shortDateFormat, QDateTime(context.printDate, QTime(0, 0)), settings);
    }
    if (const auto *sum = std::get_if<Sum>(&element.content)) {
        // Without a Sums object the total reads as 0.
        const double total = context.sums == nullptr ? 0 : context.sums->value(element);
        return sys::formatFloat(sum->displayFormat, total, settings);
    }
    return std::nullopt;
}

} // namespace report
