/*
 * Checks formatFloat's display formats with Brazilian and English separators, covering rounding,
 * sections, literal text, NaN, the infinities and the largest double, and the separators
 * FormatSettings takes from a locale or a workstation.
 */
#include "platform/sys/formatfloat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Case {
    const char16_t *format;
    double value;
    const char *expected;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The smallest positive subnormal; negated, it rounds to zero and is written with no sign.
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

// The report's two display formats and the other shapes a display format takes.
// One case a line, grouped under comments.
// clang-format off
const Case kBrazilianCases[] = {
    {u"#,0;-#,0", 1234, "1.234"},
    {u"#,0;-#,0", -1234, "-1.234"},
    {u"#,0;-#,0", 0, "0"},
    {u"#,0;-#,0", 999.5, "1.000"},  // the carry opens a new group
    {u"#,0;-#,0", -0.4, "0"},
    {u"#,0;-#,0", 1e20, "100.000.000.000.000.000.000"},
    {u"#,0.000;-#,0.000", 1234.5, "1.234,500"},
    {u"#,0.000;-#,0.000", -1234.5, "-1.234,500"},
    {u"#,0.000;-#,0.000", 0, "0,000"},
    {u"#,0.000;-#,0.000", -0.0, "0,000"},
    {u"#,0.000;-#,0.000", -0.0004, "0,000"},  // a negative that rounds to zero loses its sign
    {u"#,0.000;-#,0.000", -kSmallest, "0,000"},
    {u"#,0.000;-#,0.000", 0.0005, "0,001"},
    {u"#,0.000;-#,0.000", -0.0005, "-0,001"},
    {u"#,0.000;-#,0.000", 1.0005, "1,001"},  // 1.000499999... in binary
    {u"#,0.000;-#,0.000", 999999.9996, "1.000.000,000"},
    {u"#,0.000;-#,0.000", 1234567890.123, "1.234.567.890,123"},
    {u"#,0.000;-#,0.000", 12.3456, "12,346"},

    // Half away from zero, on the decimal digits.
    {u"0", 2.5, "3"},
    {u"0", -2.5, "-3"},
    {u"0", 0.5, "1"},
    {u"0.00", 0.285, "0,29"},
    {u"0.00", 2.675, "2,68"},
    {u"0.00", 1.234, "1,23"},

    // '0' always writes its digit, '#' only a significant one.
    {u"000", 7, "007"},
    {u"0.000", 1234.5, "1234,500"},
    {u"#,##0.00", 1234567.891, "1.234.567,89"},
    {u"#,##0.00", 0.5, "0,50"},
    {u"#.##", 0.5, ",5"},
    {u"#.##", 3, "3"},
    {u"0.0#", 3, "3,0"},
    {u"0.0#", 3.125, "3,13"},

    // Sections: negative (with its own sign), zero; empty ones fall back on the first.
    {u"0;(0)", -5, "(5)"},
    {u"0;(0)", 5, "5"},
    {u"0;;\"zero\"", -5, "-5"},
    {u"0;;\"zero\"", 0, "zero"},
    {u"0.00;-0.00;\"-\"", 0.001, "-"},
    {u"0.00;-0.00;", 0, "0,00"},

    // Literal text, quoted or not, where it is written.
    {u"\"R$ \"#,##0.00", -1234.5, "-R$ 1.234,50"},
    {u"0.0 'kg'", 12.34, "12,3 kg"},
    {u"0.0 kg", 12.34, "12,3 kg"},
    {u"'#;0.' 0", 5, "#;0. 5"},
    {u"000-000", 123456, "123-456"},

    {u"#,0.000", qQNaN(), "NAN"},
    {u"#,0.000", kInfinity, "INF"},
    {u"#,0.000", -kInfinity, "-INF"},
    {u"", 1.5, "1,5"},  // no format: as floatToStr
};
// clang-format on

// Another workstation's separators.
const Case kEnglishCases[] = {
    { u"#,0.000;-#,0.000", -1234567.5, "-1,234,567.500" },
    { u"#,0;-#,0", 1234, "1,234" },
    { u"0.00", 0.285, "0.29" },
};

// Only the two number separators are set; the other fields keep their default values.
sys::FormatSettings separators(char decimal, char thousand)
{
    sys::FormatSettings settings;
    settings.decimalSeparator = QLatin1Char(decimal);
    settings.thousandSeparator = QLatin1Char(thousand);
    return settings;
}

// Takes the array by reference so that N is the table's length; a failing case names its format
// and value.
template <std::size_t N> void expectFormats(const Case (&cases)[N], const sys::FormatSettings &settings)
{
    for (const Case &c : cases) {
        const QString format = QString::fromUtf16(c.format);
        EXPECT_EQ(sys::formatFloat(format, c.value, settings).toStdString(), c.expected)
            << '"' << format.toStdString() << "\" " << c.value;
    }
}

TEST(FormatFloat, WritesDisplayFormats)
{
    // With ',' as the decimal mark and '.' for grouping: 999.5 under #,0 rounds half away from
    // zero to 1000 and is regrouped as 1.000. 2.675 under 0.00 gives 2,68 even though the double
    // is a little below 2.675. Under 0;(0), -5 takes the second section, which writes its own
    // parentheses in place of the minus.
    expectFormats(kBrazilianCases, separators(',', '.'));
}

TEST(FormatFloat, UsesTheSettingsSeparators)
{
    // The same formats with the separators swapped, so grouping and decimals must come from the
    // settings and not be fixed characters.
    expectFormats(kEnglishCases, separators('.', ','));
}

TEST(FormatFloat, WritesTheLargestDouble)
{
    // The largest double is about 1.7976931348623157e308. The test checks only that the text
    // starts with the 15 significant digits 179769313486232 followed by zeros, and ends with a
    // zero group and three zero decimals.
    const QString text = sys::formatFloat(u"#,0.000", std::numeric_limits<double>::max(), separators(',', '.'));
    EXPECT_TRUE(text.startsWith(QStringLiteral("179.769.313.486.232.000."))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(".000,000"))) << text.toStdString();
}

TEST(FormatSettings, TakesTheThousandSeparatorFromTheLocale)
{
    EXPECT_EQ(sys::FormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany)).thousandSeparator,
        QLatin1Char('.'));
    EXPECT_EQ(sys::FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)).thousandSeparator,
        QLatin1Char(','));
}

TEST(FormatSettings, ReadsAWorkstationWithoutALocaleAsBrazilian)
{
    // QLocale::c() counts as no locale: every separator and the short date format fall back to the
    // Brazilian ones.
    const sys::FormatSettings none = sys::FormatSettings::forWorkstation(QLocale::c());
    EXPECT_EQ(none.decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(none.thousandSeparator, QLatin1Char('.'));
    EXPECT_EQ(none.dateSeparator, QLatin1Char('/'));
    EXPECT_EQ(none.timeSeparator, QLatin1Char(':'));
    EXPECT_EQ(none.shortDateFormat, QStringLiteral("dd/mm/yyyy"));

    // A real locale's own separators take the place of that fallback.
    const sys::FormatSettings american
        = sys::FormatSettings::forWorkstation(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(american.decimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(american.thousandSeparator, QLatin1Char(','));
}

} // namespace
