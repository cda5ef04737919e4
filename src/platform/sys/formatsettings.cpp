#include "platform/sys/formatsettings.h"

namespace sys {
namespace {

// The first character after 'after' that is not a pattern letter, or the
// fallback when the pattern has none.
QChar firstSeparator(const QString &pattern, QChar after, QChar fallback)
{
    const qsizetype start = pattern.indexOf(after);
    for (qsizetype i = start < 0 ? 0 : start; i < pattern.size(); ++i) {
        if (!pattern[i].isLetter() && !pattern[i].isSpace() && pattern[i] != QLatin1Char('\''))
            return pattern[i];
    }
    return fallback;
}

} // namespace

FormatSettings FormatSettings::fromLocale(const QLocale &locale)
{
    FormatSettings settings;
    settings.dateSeparator = firstSeparator(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('d'), settings.dateSeparator);
    settings.timeSeparator = firstSeparator(locale.timeFormat(QLocale::LongFormat), QLatin1Char('m'), settings.timeSeparator);
    settings.decimalSeparator = locale.decimalPoint().front();
    return settings;
}

FormatSettings &libraryFormatSettings()
{
    static FormatSettings settings = FormatSettings::fromLocale(QLocale::system());
    return settings;
}

} // namespace sys
