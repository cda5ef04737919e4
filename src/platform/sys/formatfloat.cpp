#include "platform/sys/formatfloat.h"

#include "platform/sys/convert.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cmath>

namespace sys {
namespace {

// The run time keeps 15 significant digits of a double. Rounding on them makes
// 1.0005 and 0.285 round up as written, where their binary values would not.
constexpr int kSignificantDigits = 15;

// A magnitude as decimal digits: 0.d1d2d3... times 10^pointPosition.
struct DecimalDigits {
    QByteArray digits;
    int pointPosition = 0;

    bool isZero() const
    {
        return std::all_of(digits.cbegin(), digits.cend(), [](char digit) { return digit == '0'; });
    }

    // The digit worth 10^power.
    char digitAt(qsizetype power) const
    {
        const qsizetype index = pointPosition - 1 - power;
        return index >= 0 && index < digits.size() ? digits[index] : '0';
    }
};

DecimalDigits toDecimal(double magnitude)
{
    // "d.dddddddddddddde+x": the exponent places the first digit.
    const QByteArray text = QByteArray::number(magnitude, 'e', kSignificantDigits - 1);
    const qsizetype exponent = text.indexOf('e');
    QByteArray digits = text.left(exponent);
    digits.remove(1, 1);
    return { digits, text.mid(exponent + 1).toInt() + 1 };
}

// Rounds half away from zero to the given number of decimal places.
void roundTo(DecimalDigits &number, qsizetype decimals)
{
    const qsizetype kept = number.pointPosition + decimals;
    if (kept >= number.digits.size())
        return;
    const bool up = kept >= 0 && number.digits[kept] >= '5';
    number.digits.truncate(std::max<qsizetype>(kept, 0));
    if (!up)
        return;
    qsizetype i = number.digits.size() - 1;
    for (; i >= 0 && number.digits[i] == '9'; --i)
        number.digits[i] = '0';
    if (i >= 0) {
        ++number.digits[i];
    } else {
        number.digits.prepend('1');
        ++number.pointPosition;
    }
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// The format's sections, split at the semicolons outside quoted text.
QList<QStringView> splitSections(QStringView format)
{
    QList<QStringView> sections;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(format.sliced(start, i - start));
            start = i + 1;
        }
    }
    sections.append(format.sliced(start));
    return sections;
}

// A piece of a section as written: a placeholder or separator character
// ('0', '#', '.', ','), or literal text.
struct Token {
    QChar symbol;
    QString literal;

    bool isPlaceholder() const { return symbol == QLatin1Char('0') || symbol == QLatin1Char('#'); }
    QString text() const { return symbol.isNull() ? literal : QString(symbol); }
};

QList<Token> tokenize(QStringView section)
{
    static const QString symbols = QStringLiteral("0#.,");
    QList<Token> tokens;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (isQuote(c)) {
            const qsizetype end = section.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            tokens.append({ QChar(), section.sliced(i + 1, stop - i - 1).toString() });
            i = stop;
        } else if (symbols.contains(c)) {
            tokens.append({ c, QString() });
        } else {
            tokens.append({ QChar(), QString(c) });
        }
    }
    return tokens;
}

// A section ready to write a number: its items in order and what its
// placeholders ask for.
struct Section {
    enum Kind { Literal, IntegerDigit, DecimalPoint, FractionDigit };
    struct Item {
        Kind kind;
        QString literal;
    };

    QList<Item> items;
    qsizetype integerPlaceholders = 0;
    qsizetype minIntegerDigits = 0; // the placeholders from the first '0' on
    qsizetype decimals = 0;
    qsizetype minDecimals = 0; // the placeholders up to the last '0'
    bool grouping = false;
};

Section parseSection(QStringView text)
{
    const QList<Token> tokens = tokenize(text);
    Section section;
    const bool hasNumber
        = std::any_of(tokens.cbegin(), tokens.cend(), [](const Token &token) { return token.isPlaceholder(); });
    if (!hasNumber) {
        for (const Token &token : tokens)
            section.items.append({ Section::Literal, token.text() });
        return section;
    }

    qsizetype point = 0;
    while (point < tokens.size() && tokens[point].symbol != QLatin1Char('.'))
        ++point;
    qsizetype firstInteger = -1;
    qsizetype lastInteger = -1;
    for (qsizetype i = 0; i < point; ++i) {
        if (tokens[i].isPlaceholder()) {
            firstInteger = firstInteger < 0 ? i : firstInteger;
            lastInteger = i;
        }
    }

    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (token.isPlaceholder() && i < point) {
            section.items.append({ Section::IntegerDigit, QString() });
            ++section.integerPlaceholders;
            if (token.symbol == QLatin1Char('0') || section.minIntegerDigits > 0)
                ++section.minIntegerDigits;
        } else if (token.isPlaceholder()) {
            section.items.append({ Section::FractionDigit, QString() });
            ++section.decimals;
            if (token.symbol == QLatin1Char('0'))
                section.minDecimals = section.decimals;
        } else if (i == point) {
            section.items.append({ Section::DecimalPoint, QString() });
        } else if (token.symbol == QLatin1Char(',') && i > firstInteger && i < lastInteger) {
            section.grouping = true;
        } else {
            section.items.append({ Section::Literal, token.text() });
        }
    }
    return section;
}

// The integer digits to write: no leading zeros but those the '0' placeholders ask for.
QString integerDigits(const DecimalDigits &number, qsizetype minDigits)
{
    QString digits;
    for (qsizetype power = number.pointPosition - 1; power >= 0; --power) {
        const char digit = number.digitAt(power);
        if (!digits.isEmpty() || digit != '0')
            digits += QLatin1Char(digit);
    }
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), QLatin1Char('0')));
    return digits;
}

// The decimal digits to write: the '#' placeholders drop trailing zeros.
QString fractionDigits(const DecimalDigits &number, qsizetype decimals, qsizetype minDecimals)
{
    QString digits;
    for (qsizetype place = 1; place <= decimals; ++place)
        digits += QLatin1Char(number.digitAt(-place));
    while (digits.size() > minDecimals && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return digits;
}

class Writer {
public:
    Writer(const Section &section, const DecimalDigits &number, const FormatSettings &settings)
        : m_section(section)
        , m_integer(integerDigits(number, section.minIntegerDigits))
        , m_fraction(fractionDigits(number, section.decimals, section.minDecimals))
        , m_settings(settings)
    {
    }

    QString write()
    {
        for (const Section::Item &item : m_section.items) {
            switch (item.kind) {
            case Section::Literal:
                m_text += item.literal;
                break;
            case Section::IntegerDigit:
                writeIntegerPlaceholder();
                break;
            case Section::DecimalPoint:
                writeDecimalPoint();
                break;
            case Section::FractionDigit:
                if (m_fractionPlaces < m_fraction.size())
                    m_text += m_fraction[m_fractionPlaces];
                ++m_fractionPlaces;
                break;
            }
        }
        return m_text;
    }

private:
    // The integer digits fill the placeholders from the right; the first
    // placeholder takes all the digits left over.
    void writeIntegerPlaceholder()
    {
        const qsizetype power = m_section.integerPlaceholders - 1 - m_integerPlaces;
        const qsizetype highest = m_integerPlaces == 0 ? m_integer.size() - 1 : power;
        writeIntegerDigits(highest, power);
        ++m_integerPlaces;
    }

    // A section with decimal placeholders only writes the integer digits before the point.
    void writeDecimalPoint()
    {
        if (m_section.integerPlaceholders == 0)
            writeIntegerDigits(m_integer.size() - 1, 0);
        if (!m_fraction.isEmpty())
            m_text += m_settings.decimalSeparator;
    }

    void writeIntegerDigits(qsizetype highest, qsizetype lowest)
    {
        for (qsizetype power = std::min(highest, m_integer.size() - 1); power >= lowest; --power) {
            m_text += m_integer[m_integer.size() - 1 - power];
            if (m_section.grouping && power > 0 && power % 3 == 0)
                m_text += m_settings.thousandSeparator;
        }
    }

    const Section &m_section;
    const QString m_integer;
    const QString m_fraction;
    const FormatSettings &m_settings;
    QString m_text;
    qsizetype m_integerPlaces = 0;
    qsizetype m_fractionPlaces = 0;
};

} // namespace

QString formatFloat(QStringView format, double value, const FormatSettings &settings)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        value = 0.0; // a negative zero is written as zero
    if (format.isEmpty())
        return floatToStr(value, settings);

    const QList<QStringView> sections = splitSections(format);
    const QStringView positive = sections.value(0);
    const QStringView negative = sections.value(1);
    if (value != 0) {
        const bool signedSection = value < 0 && !negative.isEmpty();
        const Section section = parseSection(signedSection ? negative : positive);
        DecimalDigits number = toDecimal(std::abs(value));
        roundTo(number, section.decimals);
        if (!number.isZero()) {
            const QString sign = value < 0 && !signedSection ? QStringLiteral("-") : QString();
            return sign + Writer(section, number, settings).write();
        }
    }
    // A value too small for its section's decimals is written as zero: a total
    // of "-0,000" on a signed paper would read as a loss.
    const QStringView zero = sections.value(2);
    return Writer(parseSection(zero.isEmpty() ? positive : zero), DecimalDigits(), settings).write();
}

} // namespace sys
