/*
 * Checks formatDateTime's pattern letters against one fixed moment, with the settings' separators
 * set per case, and the separators that fromLocale takes.
 */
#include "platform/sys/datetimeformat.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char16_t *pattern;
    QChar dateSeparator;
    QChar timeSeparator;
    const char *expected;
};

// Every part but the year is below ten, so one-letter and two-letter patterns give different text,
// and 42 ms shows zzz padding to 042.
const QDateTime kMoment(QDate(2026, 3, 7), QTime(9, 5, 4, 42));

// In each pattern '/' and ':' stand for the settings' separators, n is minutes, quoted text in
// either kind of quote is copied without its quotes, and upper-case letters read as lower-case.
const Case kCases[] = {
    { u"dd/mm/yyyy", '/', ':', "07/03/2026" },
    { u"dd/mm/yyyy hh:mm:ss", '/', ':', "07/03/2026 09:05:04" }, // mm after an hour is minutes
    { u"dd/mm/yyyy hh:nn:ss", '-', '.', "07-03-2026 09.05.04" }, // separators come from the settings
    { u"d/m/yy h:n:s", '/', ':', "7/3/26 9:5:4" },
    { u"yymmdd", '/', ':', "260307" },
    { u"hh:nn:ss.zzz", '/', ':', "09:05:04.042" },
    { u"'dia' dd \"de\" mm", '/', ':', "dia 07 de 03" },
    { u"DD/MM/YYYY", '/', ':', "07/03/2026" },
};

TEST(FormatDateTime, RendersTheRunTimePatternLetters)
{
    for (const Case &c : kCases) {
        sys::FormatSettings settings;
        settings.dateSeparator = c.dateSeparator;
        settings.timeSeparator = c.timeSeparator;
        EXPECT_EQ(sys::formatDateTime(c.pattern, kMoment, settings).toStdString(), c.expected)
            << QString::fromUtf16(c.pattern).toStdString();
    }
}

TEST(FormatSettings, TakesSeparatorsFromTheLocale)
{
    const sys::FormatSettings brazil = sys::FormatSettings::fromLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(brazil.dateSeparator, QLatin1Char('/'));
    EXPECT_EQ(brazil.timeSeparator, QLatin1Char(':'));

    const sys::FormatSettings germany = sys::FormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(germany.dateSeparator, QLatin1Char('.'));
}

} // namespace
