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
    settings.dateSeparator
        = firstSeparator(locale.dateFormat(QLocale::ShortFormat), QLatin1Char('d'), settings.dateSeparator);
    settings.timeSeparator
        = firstSeparator(locale.timeFormat(QLocale::LongFormat), QLatin1Char('m'), settings.timeSeparator);
    settings.decimalSeparator = locale.decimalPoint().front();
    const QString group = locale.groupSeparator();
    if (!group.isEmpty())
        settings.thousandSeparator = group.front();
    return settings;
}

FormatSettings FormatSettings::forWorkstation(const QLocale &system)
{
    // The report is printed for Brazilian plants. A machine without a locale
    // (servers, build machines) would otherwise write "1,234.500"; it writes
    // the figures as the plants' own workstations do.
    if (system.language() == QLocale::C)
        return fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return fromLocale(system);
}

FormatSettings &libraryFormatSettings()
{
    static FormatSettings settings = FormatSettings::forWorkstation(QLocale::system());
    return settings;
}

} // namespace sys
