/*
 * Expands a date-time pattern letter by letter into text. Each run of one case-insensitive letter
 * is read as a unit and its length picks the padding; quoted text is copied, '/' and ':' become
 * the settings' separators, and other characters pass through. A flag remembers whether the last
 * letter seen was an hour, which decides what 'm' means.
 */
#include "platform/sys/datetimeformat.h"

namespace sys {
namespace {

QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Number of times the (case-insensitive) letter repeats from position i.
qsizetype runLength(QStringView pattern, qsizetype i)
{
    const QChar letter = pattern[i].toLower();
    qsizetype length = 1;
    while (i + length < pattern.size() && pattern[i + length].toLower() == letter)
        ++length;
    return length;
}

} // namespace

QString formatDateTime(QStringView pattern, const QDateTime &value, const FormatSettings &settings)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString text;
    // Only letters change this flag, so in "hh:mm" or "h m" the 'm' still follows the hour and
    // writes minutes.
    bool afterHour = false;

    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar letter = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            // A quote left open copies the rest of the pattern.
            const qsizetype stop = end < 0 ? pattern.size() : end;
            text += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (c == QLatin1Char('/')) {
            text += settings.dateSeparator;
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            text += settings.timeSeparator;
            ++i;
            continue;
        }

        const qsizetype run = runLength(pattern, i);
        // One letter writes the value unpadded, two or more pad to 2 digits, so "ddd" writes the
        // day as "dd" would.
        const int width = run >= 2 ? 2 : 1;
        if (letter == QLatin1Char('d')) {
            text += padded(date.day(), width);
        } else if (letter == QLatin1Char('m')) {
            text += padded(afterHour ? time.minute() : date.month(), width);
        } else if (letter == QLatin1Char('y')) {
            // Three or more 'y' write four digits; one or two write the last two, so 2024 gives
            // "24".
            text += run >= 3 ? padded(date.year(), 4) : padded(date.year() % 100, 2);
        } else if (letter == QLatin1Char('h')) {
            text += padded(time.hour(), width);
        } else if (letter == QLatin1Char('n')) {
            text += padded(time.minute(), width);
        } else if (letter == QLatin1Char('s')) {
            text += padded(time.second(), width);
        } else if (letter == QLatin1Char('z')) {
            text += padded(time.msec(), run >= 3 ? 3 : 1);
        } else {
            // Letters with no meaning are copied with their whole run.
            text += pattern.mid(i, run);
        }
        if (letter.isLetter())
            afterHour = letter == QLatin1Char('h');
        i += run;
    }
    return text;
}

} // namespace sys
