/*
 * Implements Oracle number format models for TO_CHAR and TO_NUMBER. The NumberModel constructor
 * parses the upper-cased model once: unimplemented elements give ORA-03001 and invalid ones
 * ORA-01481. The result is integer and fraction patterns, sign, currency, hex, fill-mode and
 * scientific settings, and a fixed output width. format rounds a Decimal, lays its digits into the
 * patterns, swaps in NLS separators, adds currency and sign, then pads to the width. read reverses
 * this: it strips sign and currency with a TextCursor, checks the digits against the model and
 * passes normalized text to parseNumberText.
 */
#include "platform/oradb/dialect/numberformat.h"

#include "platform/oradb/oraerror.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace oradb::dialect {
namespace {

[[noreturn]] void invalidModel()
{
    throw OraError(1481, QStringLiteral("invalid number format model"));
}

[[noreturn]] void invalidNumber()
{
    throw OraError(1722, QStringLiteral("invalid number"));
}

// Elements of Oracle's table this engine does not implement. No element it
// implements contains these letters, so each is found wherever it starts.
constexpr const char *kUnimplementedElements[] = { "RN", "TM", "B", "C", "U", "V" };

// L writes NLS_CURRENCY in room for the longest one Oracle allows.
constexpr int kCurrencyRoom = 10;
// E, the exponent's sign and up to three digits.
constexpr int kExponentRoom = 5;

QString exponentText(int exponent)
{
    // Writes at least two exponent digits with an explicit sign: 5 gives E+05, -12 gives E-12 and
    // 123 gives E+123.
    const QString digits = QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
    return QStringLiteral("E") + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) + digits;
}

// The whole value of a decimal that is whole and not negative, when it fits.
std::optional<quint64> wholeValue(const Decimal &value)
{
    // The exponent is the count of digits before the point, so digits "12" with exponent 3 become
    // "120" once resized. Resizing also drops any digits past the point, which relies on the value
    // being whole. Exponents above 19 are refused before parsing, and strtoull's ERANGE catches
    // the rest that do not fit.
    if (value.isZero())
        return 0;
    if (value.exponent > 19)
        return std::nullopt;
    std::string text = value.digits;
    text.resize(std::size_t(value.exponent), '0');
    char *end = nullptr;
    errno = 0;
    const unsigned long long whole = std::strtoull(text.c_str(), &end, 10);
    if (errno == ERANGE)
        return std::nullopt;
    return whole;
}

// Reads a model's text from both ends, the way TO_NUMBER reads a value.
class TextCursor {
public:
    // Blanks around the text are trimmed first, so " 12 " reads as "12".
    explicit TextCursor(QStringView text)
        : m_text(text.trimmed())
    {
    }

    bool acceptFront(QStringView prefix)
    {
        // Matching ignores case. An empty prefix is never accepted, so expectFront with an empty
        // currency always gives ORA-01722.
        if (prefix.isEmpty() || !m_text.startsWith(prefix, Qt::CaseInsensitive))
            return false;
        m_text = m_text.sliced(prefix.size());
        return true;
    }
    bool acceptBack(QChar suffix)
    {
        // The suffix must match exactly, case included.
        if (!m_text.endsWith(suffix))
            return false;
        m_text.chop(1);
        return true;
    }
    void expectFront(QStringView prefix)
    {
        if (!acceptFront(prefix))
            invalidNumber();
    }
    QStringView rest() const { return m_text; }

private:
    QStringView m_text;
};

} // namespace

std::optional<QString> unimplementedNumberElement(QStringView model)
{
    const QString upper = model.toString().toUpper();
    // Every start position is tried on the upper-cased model, so an element is found anywhere:
    // "9b99" reports B and "rn" reports RN. The first position wins, and at one position the
    // table's order decides.
    for (qsizetype at = 0; at < upper.size(); ++at) {
        for (const char *element : kUnimplementedElements) {
            if (QStringView(upper).sliced(at).startsWith(QLatin1StringView(element)))
                return QStringLiteral("number format element %1").arg(QLatin1StringView(element));
        }
    }
    return std::nullopt;
}

NumberModel::NumberModel(QStringView model)
{
    // Checked first, so a model with an unimplemented element gives ORA-03001 even when it is also
    // invalid.
    if (const std::optional<QString> element = unimplementedNumberElement(model))
        throw OraError(3001, QStringLiteral("unimplemented feature: %1").arg(*element));
    const QString upper = model.toString().toUpper();
    qsizetype at = 0;
    qsizetype end = upper.size();
    // FM is recognised only at the very start. Sign elements are then looked for in what follows
    // it.
    if (upper.startsWith(QLatin1String("FM"))) {
        m_fillMode = true;
        at = 2;
    }
    readSignElements(upper, at, end);
    while (at < end) {
        // EEEE must be the last element before any trailing sign, so anything after it gives
        // ORA-01481. It also needs a digit element before it.
        if (m_scientific)
            invalidModel(); // EEEE ends the digits
        if (QStringView(upper).sliced(at, end - at).startsWith(QLatin1String("EEEE"))) {
            if (m_integerPart.empty() && m_fractionPart.empty())
                invalidModel();
            m_scientific = true;
            at += 4;
            continue;
        }
        // An x's case is taken from the model as written, at the same position, because it decides
        // the case of the hex output.
        readElement(upper[at], at < model.size() && model[at] == QLatin1Char('x'));
        ++at;
    }
    checkElementsTogether();
    // Scientific notation writes one digit before the point whatever the
    // model has there, and keeps room for a three-digit exponent.
    const int integerRoom = m_scientific ? 1 : int(m_integerPart.size()) + m_hexDigits;
    const int signRoom = m_sign == Sign::Brackets ? 2 : 1;
    // For "999.99" the width is 3 + 2 + 1 for the point + 1 for the sign = 7. For "L9,999PR" it is
    // 5 (comma included) + 10 + 2 = 17.
    m_width = integerRoom + int(m_fractionPart.size()) + (m_hasPoint ? 1 : 0) + (m_dollar ? 1 : 0)
        + (m_localCurrency ? kCurrencyRoom : 0) + (m_scientific ? kExponentRoom : 0) + signRoom;
}

// The sign elements stand at either end of the model; `at` and `end` are
// moved past them.
void NumberModel::readSignElements(QStringView upper, qsizetype &at, qsizetype &end)
{
    const QStringView body = upper.sliced(at);
    // Trailing MI, PR or S are looked for first. A trailing S counts only when the body is longer
    // than one character, so a lone "S" is read as a leading S. A leading S together with any
    // trailing sign gives ORA-01481.
    if (body.endsWith(QLatin1String("MI"))) {
        m_sign = Sign::TrailingMinus;
        end -= 2;
    } else if (body.endsWith(QLatin1String("PR"))) {
        m_sign = Sign::Brackets;
        end -= 2;
    } else if (body.size() > 1 && body.endsWith(QLatin1Char('S'))) {
        m_sign = Sign::TrailingS;
        end -= 1;
    }
    if (at < end && upper[at] == QLatin1Char('S')) {
        if (m_sign != Sign::Floating)
            invalidModel();
        m_sign = Sign::LeadingS;
        ++at;
    }
}

// One element between the signs, upper case; `lowerX` when it is an x written in lower case.
void NumberModel::readElement(QChar c, bool lowerX)
{
    if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
        // Digits go to the integer pattern until a point is seen, then to the fraction pattern. A
        // 9 or 0 after an X gives ORA-01481.
        if (m_hexDigits > 0)
            invalidModel();
        (m_hasPoint ? m_fractionPart : m_integerPart) += char(c.unicode());
    } else if (c == QLatin1Char(',') || c == QLatin1Char('G')) {
        readSeparator(c == QLatin1Char('G'));
        // A group separator needs an integer digit before it and no point before it: "9,999" is
        // accepted but ",999" and "9.9,9" are not. It is stored as ',' whether it was written ','
        // or 'G'.
        if (m_integerPart.empty() || m_hasPoint)
            invalidModel();
        m_integerPart += ',';
    } else if (c == QLatin1Char('.') || c == QLatin1Char('D')) {
        readSeparator(c == QLatin1Char('D'));
        if (m_hasPoint)
            invalidModel();
        m_hasPoint = true;
    } else if (c == QLatin1Char('$') || c == QLatin1Char('L')) {
        // Only one currency element, $ or L, is allowed in a model.
        if (m_dollar || m_localCurrency)
            invalidModel();
        (c == QLatin1Char('$') ? m_dollar : m_localCurrency) = true;
    } else if (c == QLatin1Char('X')) {
        // The first X decides the case of all the hex digits.
        if (m_hexDigits == 0)
            m_lowerHex = lowerX;
        ++m_hexDigits;
    } else {
        invalidModel();
    }
}

// G and D are not mixed with ',' and '.'.
void NumberModel::readSeparator(bool nls)
{
    // The first separator fixes the style, so '.' after "9G9", or D after ',', gives ORA-01481.
    // m_nlsSeparators stays unset in a model with no separators.
    if (m_nlsSeparators && *m_nlsSeparators != nls)
        invalidModel();
    m_nlsSeparators = nls;
}

void NumberModel::checkElementsTogether() const
{
    const bool digits = !m_integerPart.empty() || !m_fractionPart.empty();
    const bool groups = m_integerPart.find(',') != std::string::npos;
    // With X, only 0s may come before it, so "00XX" is accepted but "9XX" and "0,XX" are not.
    // Without X, the model needs a digit, and a scientific model may not have group separators.
    if (m_hexDigits > 0) {
        // X takes only leading zeros before it, and no sign or currency.
        const bool onlyZeros = m_integerPart.find_first_not_of('0') == std::string::npos;
        if (!onlyZeros || m_hasPoint || m_dollar || m_localCurrency || m_sign != Sign::Floating)
            invalidModel();
    } else if (!digits || (m_scientific && groups)) {
        invalidModel();
    }
}

int NumberModel::integerPositions() const
{
    // Counts digit positions before the point, leaving commas out: "9,999" gives 4.
    int count = 0;
    for (char c : m_integerPart)
        count += c != ',';
    return count;
}

// Integer digits written even when they are leading zeros: from the first 0 on.
int NumberModel::forcedIntegerDigits() const
{
    // "9,099" gives 3, so 5 prints as "005". "999" gives 0.
    int count = 0;
    bool forced = false;
    for (char c : m_integerPart) {
        forced = forced || c == '0';
        if (forced && c != ',')
            ++count;
    }
    return count;
}

QString NumberModel::padded(const QString &text) const
{
    // Fill mode leaves the text as it is. Otherwise it is right-justified to m_width with blanks,
    // and longer text is not truncated.
    return m_fillMode ? text : text.rightJustified(m_width, QLatin1Char(' '));
}

QString NumberModel::format(const Decimal &value, const NumberSymbols &symbols) const
{
    // Hex models use their own layout on the whole value. Other models round to the model's places
    // first, except scientific ones, which round inside formatScientific.
    if (m_hexDigits > 0)
        return padded(formatHex(value));
    const Decimal shown = m_scientific ? value : value.rounded(int(m_fractionPart.size()));
    QString digits = m_scientific ? formatScientific(value) : formatDigits(shown);
    // An empty result means the integer part did not fit, and overflow's text is returned instead.
    if (digits.isEmpty())
        return overflow();
    // Separators are laid out as ',' and '.' and replaced with the NLS symbols only when the model
    // used G or D. A model written with ',' and '.' keeps them whatever the session's symbols are.
    if (m_nlsSeparators.value_or(false)) {
        for (QChar &c : digits) {
            if (c == QLatin1Char('.'))
                c = symbols.decimal;
            else if (c == QLatin1Char(','))
                c = symbols.group;
        }
    }
    // The sign is judged after rounding, so a negative value that rounds to zero shows no minus
    // sign.
    return padded(withSign(digits, shown.negative && !shown.isZero(), symbols));
}

// The digits and separators of a value already rounded to the model's
// places; empty when its integer part has more digits than the model.
QString NumberModel::formatDigits(const Decimal &value) const
{
    // 123.4 under "9,999.9" has digits "1234" and exponent 3. Three integer digits fit four
    // positions. The loop lays '3', '2', '1' from the right and stops before the comma, and the
    // fraction takes digits[3], giving "123.4".
    const int integerLength = std::max(0, value.exponent);
    if (integerLength > integerPositions())
        return QString();

    std::string integerDigits = value.exponent > 0 ? value.digits.substr(0, std::size_t(integerLength)) : "";
    integerDigits.resize(std::size_t(integerLength), '0');
    int printed = std::max(integerLength, forcedIntegerDigits());
    // This way a value with no integer digits still prints one 0 under a model without a point.
    // With a point nothing is forced, so 0.5 under "9.9" prints ".5".
    if (printed == 0 && !m_hasPoint)
        printed = 1; // zero still shows a digit
    integerDigits.insert(0, std::size_t(printed - integerLength), '0');

    std::string integerText;
    int remaining = printed;
    // Digits are laid into the pattern from the right. A comma is written only while digits
    // remain, so 5 under "9,999" is "5", not ",5".
    for (auto it = m_integerPart.rbegin(); it != m_integerPart.rend() && remaining > 0; ++it) {
        if (*it == ',')
            integerText.insert(integerText.begin(), ',');
        else
            integerText.insert(integerText.begin(), integerDigits[std::size_t(--remaining)]);
    }

    std::string fraction;
    // Places past the value's digits are zeros, and so are places before its first digit: 0.05 has
    // exponent -1, so its first place is 0 and its second '5'.
    for (int i = 0; i < int(m_fractionPart.size()); ++i) {
        const int digitIndex = value.exponent + i; // the digit worth 10^-(i+1)
        fraction
            += digitIndex >= 0 && digitIndex < int(value.digits.size()) ? value.digits[std::size_t(digitIndex)] : '0';
    }
    // Trailing fraction zeros are dropped only past the model's last 0. 1.5 under "FM9.999" gives
    // "1.5", and under "FM9.909" gives "1.50".
    if (m_fillMode) {
        const std::size_t lastZero = m_fractionPart.rfind('0');
        const std::size_t keep = lastZero == std::string::npos ? 0 : lastZero + 1;
        while (fraction.size() > keep && fraction.back() == '0')
            fraction.pop_back();
    }
    std::string text = integerText;
    if (m_hasPoint)
        text += '.' + fraction;
    return QString::fromLatin1(text);
}

// One digit before the point and as many after it as the model has.
QString NumberModel::formatScientific(const Decimal &value) const
{
    const int places = int(m_fractionPart.size());
    Decimal mantissa = value;
    int exponent = 0;
    if (!value.isZero()) {
        // Rounds to places + 1 significant digits: rounded counts places after the point, and
        // exponent digits stand before it. 12345 under "9.99EEEE" rounds at 3 - 5 = -2 places to
        // 12300, with exponent 5 - 1 = 4, giving "1.23E+04". The exponent is read after rounding,
        // so a carry from 99999 to 100000 lands in it. Zero keeps exponent 0.
        mantissa = value.rounded(places + 1 - value.exponent);
        exponent = mantissa.exponent - 1;
    }
    std::string digits = mantissa.digits;
    digits.resize(std::size_t(places) + 1, '0');
    QString text = QChar(QLatin1Char(digits[0]));
    if (m_hasPoint)
        text += QLatin1Char('.') + QString::fromLatin1(digits.substr(1));
    return text + exponentText(exponent);
}

QString NumberModel::formatHex(const Decimal &value) const
{
    const Decimal whole = value.rounded(0);
    // Negative values and those past quint64 overflow. 255 under "XX" is "FF", 256 needs three
    // positions and overflows, and "0XXX" zero-pads 255 to "00FF".
    const std::optional<quint64> number = whole.negative ? std::nullopt : wholeValue(whole);
    const int positions = int(m_integerPart.size()) + m_hexDigits;
    if (!number)
        return overflow();
    QString text = QString::number(*number, 16);
    if (text.size() > positions)
        return overflow();
    if (!m_integerPart.empty())
        text = text.rightJustified(positions, QLatin1Char('0'));
    return m_lowerHex ? text : text.toUpper();
}

QString NumberModel::withSign(const QString &digits, bool negative, const NumberSymbols &symbols) const
{
    // Currency goes between the sign and the digits. -12 under "99MI" gives "12-" and 12 gives "12
    // ". With PR, -5 is "<5>" and a positive value gets a blank on each side, except in fill mode.
    const QString currency = m_dollar ? QStringLiteral("$") : m_localCurrency ? symbols.currency : QString();
    QString body = currency + digits;
    const QString blank = m_fillMode ? QString() : QStringLiteral(" ");
    switch (m_sign) {
    case Sign::Floating:
        return (negative ? QStringLiteral("-") : QString()) + body;
    case Sign::LeadingS:
        return (negative ? QLatin1Char('-') : QLatin1Char('+')) + body;
    case Sign::TrailingS:
        return body + (negative ? QLatin1Char('-') : QLatin1Char('+'));
    case Sign::TrailingMinus:
        return body + (negative ? QStringLiteral("-") : blank);
    case Sign::Brackets:
        return negative ? QLatin1Char('<') + body + QLatin1Char('>') : blank + body + blank;
    }
    return body;
}

Number NumberModel::read(QStringView text, const NumberSymbols &symbols) const
{
    TextCursor cursor(text);
    bool negative = false;
    // The sign is taken off where the model puts it. A leading S needs '+' or '-', a trailing S
    // needs one at the back, MI takes an optional trailing '-', and PR an optional '<' that then
    // needs a closing '>'. The default takes an optional leading '-' or '+'.
    switch (m_sign) {
    case Sign::Floating:
        negative = cursor.acceptFront(u"-");
        if (!negative)
            cursor.acceptFront(u"+");
        break;
    case Sign::LeadingS:
        negative = cursor.acceptFront(u"-");
        if (!negative)
            cursor.expectFront(u"+");
        break;
    case Sign::TrailingS:
        negative = cursor.acceptBack(QLatin1Char('-'));
        if (!negative && !cursor.acceptBack(QLatin1Char('+')))
            invalidNumber();
        break;
    case Sign::TrailingMinus:
        negative = cursor.acceptBack(QLatin1Char('-'));
        break;
    case Sign::Brackets:
        negative = cursor.acceptFront(u"<");
        if (negative && !cursor.acceptBack(QLatin1Char('>')))
            invalidNumber();
        break;
    }
    // Currency must follow a leading sign and come before the digits. L matches NLS_CURRENCY from
    // the symbols passed in, ignoring case.
    if (m_dollar)
        cursor.expectFront(u"$");
    if (m_localCurrency)
        cursor.expectFront(symbols.currency);
    const QStringView rest = cursor.rest();

    if (m_hexDigits > 0) {
        bool ok = false;
        const qulonglong value = rest.toULongLong(&ok, 16);
        // Hex text may be in either case. It may be no longer than the model's positions, and a
        // leading '+' that toULongLong would accept is refused. Empty text fails ok. Values above
        // int64's maximum are returned as a double.
        if (!ok || rest.size() > qsizetype(m_integerPart.size()) + m_hexDigits || rest.startsWith(QLatin1Char('+')))
            invalidNumber();
        return value > quint64(std::numeric_limits<std::int64_t>::max()) ? Number(double(value))
                                                                         : Number(std::int64_t(value));
    }

    const bool nls = m_nlsSeparators.value_or(false);
    // Group and point characters follow the model's style, as in format.
    const QChar group = nls ? symbols.group : QLatin1Char(',');
    const QChar point = nls ? symbols.decimal : QLatin1Char('.');
    const bool groups = m_integerPart.find(',') != std::string::npos;
    QString integerDigits;
    QString fraction;
    QString exponent;
    qsizetype at = 0;
    for (; at < rest.size(); ++at) {
        // Only ASCII digits count. A group character is skipped only when the model has groups and
        // a digit came before it, so "1,234" reads as 1234 under "9,999" and ",123" gives
        // ORA-01722.
        if (rest[at].isDigit() && rest[at].unicode() < 128)
            integerDigits += rest[at];
        else if (rest[at] == group && groups && !integerDigits.isEmpty())
            continue;
        else
            break;
    }
    if (at < rest.size() && rest[at] == point && m_hasPoint) {
        for (++at; at < rest.size() && rest[at].isDigit() && rest[at].unicode() < 128; ++at)
            fraction += rest[at];
    }
    // In a scientific model, everything after the E is taken as the exponent text and left to
    // parseNumberText.
    if (m_scientific && at < rest.size() && rest[at].toUpper() == QLatin1Char('E')) {
        exponent = rest.sliced(at + 1).toString();
        at = rest.size();
    }
    // The text must be fully consumed and have at least one digit. Integer digits must fit the
    // model's positions, except in scientific models, and fraction digits may not exceed the
    // model's. "12345" under "9,999" has five digits for four positions and gives ORA-01722.
    const bool fits = m_scientific || integerDigits.size() <= integerPositions();
    if (at != rest.size() || (integerDigits.isEmpty() && fraction.isEmpty()) || !fits
        || fraction.size() > qsizetype(m_fractionPart.size()))
        invalidNumber();
    // The parts are rebuilt with '.' and 'e', such as "-1.5e3", whatever separators the input
    // used. Text that parseNumberText cannot read is also ORA-01722.
    QString normalized = (negative ? QStringLiteral("-") : QString()) + integerDigits;
    if (!fraction.isEmpty())
        normalized += QLatin1Char('.') + fraction;
    if (m_scientific)
        normalized += QLatin1Char('e') + exponent;
    const std::optional<Number> number = parseNumberText(normalized);
    if (!number)
        invalidNumber();
    return *number;
}

} // namespace oradb::dialect
