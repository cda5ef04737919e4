/*
 * Converts between Number (an int64 or a double), the digit form Decimal, and text. Integers enter
 * Decimal through std::to_string and doubles through printf's %e at 15 significant digits, parsed
 * back by fromScientific, and trimZeros normalizes every Decimal that of, rounded and truncated
 * build. rounded and truncated cut the digit string at exponent + places. toNumber returns an
 * int64 when the value is whole and has at most 18 digits, else a double from strtod, raising
 * ORA-01426 when that is infinite. parseNumberText checks the shape of the text by hand before
 * converting it, and numberText lays a Decimal out as digits with an optional point.
 */
#include "platform/oradb/dialect/numbertext.h"

#include "platform/oradb/oraerror.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace oradb::dialect {
namespace {

constexpr int kReliableDigits = 15;

// Each leading zero removed lowers the exponent by one, so the value stays the same: digits "0012"
// with exponent 4 become "12" with exponent 2. Trailing zeros need no exponent change, since the
// value is 0.digits x 10^exponent.
void trimZeros(Decimal &decimal)
{
    std::size_t leading = 0;
    while (leading < decimal.digits.size() && decimal.digits[leading] == '0')
        ++leading;
    decimal.digits.erase(0, leading);
    decimal.exponent -= int(leading);
    while (!decimal.digits.empty() && decimal.digits.back() == '0')
        decimal.digits.pop_back();
    // Zero always ends up positive with exponent 0, whatever sign or exponent it came in with.
    if (decimal.digits.empty()) {
        decimal.negative = false;
        decimal.exponent = 0;
    }
}

// pointAfter counts the digits before the point: "-1.2345e+03" gives digits "12345", pointAfter 1
// and exponent 1 + 3 = 4, that is 0.12345 x 10^4 = -1234.5.
Decimal fromScientific(const char *text)
{
    // text like "-1.2345e+03"
    Decimal decimal;
    const char *p = text;
    if (*p == '-') {
        decimal.negative = true;
        ++p;
    }
    int pointAfter = 0;
    bool seenPoint = false;
    for (; *p && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        decimal.digits += *p;
        if (!seenPoint)
            ++pointAfter;
    }
    // atoi reads the sign after 'e' as well; text without an 'e' has power 0.
    const int power = *p ? std::atoi(p + 1) : 0;
    decimal.exponent = pointAfter + power;
    trimZeros(decimal);
    return decimal;
}

} // namespace

void throwNumericOverflow()
{
    throw OraError(1426, QStringLiteral("numeric overflow"));
}

double finiteOrOverflow(double value)
{
    if (!std::isfinite(value))
        throwNumericOverflow();
    return value;
}

Decimal Decimal::of(const Number &number)
{
    if (const auto *whole = std::get_if<std::int64_t>(&number)) {
        Decimal decimal;
        // For -120, to_string gives "-120"; the sign is cut off, the exponent is the digit count
        // 3, and trimZeros leaves "12" with exponent 3.
        const std::string text = std::to_string(*whole);
        decimal.negative = *whole < 0;
        decimal.digits = decimal.negative ? text.substr(1) : text;
        decimal.exponent = int(decimal.digits.size());
        trimZeros(decimal);
        return decimal;
    }
    const double value = finiteOrOverflow(std::get<double>(number));
    char buffer[64];
    // Precision 14 prints 15 significant digits, so 0.1 + 0.2 prints as 3.00000000000000e-01 and
    // trims to digits "3" with exponent 0, which is 0.3.
    std::snprintf(buffer, sizeof buffer, "%.*e", kReliableDigits - 1, value);
    return fromScientific(buffer);
}

Decimal Decimal::rounded(int places) const
{
    // kept is the count of leading digits that survive, held in int64 so that exponent + places
    // cannot overflow an int. For 0.125 (digits "125", exponent 0) and places 2, kept is 2 and the
    // dropped '5' rounds "12" up to "13": 0.13.
    const std::int64_t kept = std::int64_t { exponent } + places; // digits kept
    if (kept >= std::int64_t(digits.size()))
        return *this;
    Decimal result;
    result.negative = negative;
    if (kept < 0)
        return Decimal {};
    result.digits = digits.substr(0, std::size_t(kept));
    result.exponent = exponent;
    // With kept 0 the substring is empty and a first digit of 5 or more becomes "1" one place up:
    // 0.5 rounded to 0 places is 1.
    if (digits[std::size_t(kept)] >= '5') {
        auto i = std::ptrdiff_t(kept) - 1;
        // Trailing 9s carry: 0.995 to 2 places turns "99" into "00", and the carry out of the
        // first digit prepends '1' and raises the exponent, giving "100" with exponent 1, trimmed
        // to "1", which is 1.
        while (i >= 0 && result.digits[std::size_t(i)] == '9') {
            result.digits[std::size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++result.digits[std::size_t(i)];
        } else {
            result.digits.insert(result.digits.begin(), '1');
            ++result.exponent;
        }
    }
    trimZeros(result);
    return result;
}

Decimal Decimal::truncated(int places) const
{
    const std::int64_t kept = std::int64_t { exponent } + places;
    if (kept >= std::int64_t(digits.size()))
        return *this;
    // Unlike rounded, kept 0 gives zero here because nothing carries: 0.9 truncated to 0 places is
    // 0.
    if (kept <= 0)
        return Decimal {};
    Decimal result = *this;
    result.digits.resize(std::size_t(kept));
    trimZeros(result);
    return result;
}

Number Decimal::toNumber() const
{
    if (digits.empty())
        return std::int64_t(0);
    // A whole value of at most 18 digits is below 10^18 and fits an int64; the trailing zeros
    // trimmed off are put back, so "12" with exponent 4 becomes 1200.
    if (exponent >= int(digits.size()) && exponent <= 18) {
        std::string text = digits + std::string(std::size_t(exponent) - digits.size(), '0');
        std::int64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return negative ? -value : value;
    }
    // Any other value goes through a double parsed from text such as "-0.125e1" for -1.25.
    const std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent);
    return finiteOrOverflow(std::strtod(text.c_str(), nullptr));
}

std::optional<Number> parseNumberText(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QByteArray bytes = trimmed.toLatin1();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    const char *start = p;
    if (*p == '+' || *p == '-')
        ++p;
    const char *digitsStart = p;
    bool digits = false;
    bool fraction = false;
    while (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
        ++p;
        digits = true;
    }
    if (p < end && *p == '.') {
        fraction = true;
        ++p;
        while (p < end && std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    bool exponent = false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        exponent = true;
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        if (p >= end || !std::isdigit(static_cast<unsigned char>(*p)))
            return std::nullopt;
        while (p < end && std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
    }
    if (p != end || trimmed.size() != bytes.size())
        return std::nullopt;
    // Text with no point or exponent and at most 18 characters after the sign is read exactly as
    // an int64, leading zeros included ("007" is 7).
    if (!fraction && !exponent && (end - digitsStart) <= 18) {
        std::int64_t value = 0;
        std::from_chars(digitsStart, end, value);
        return *start == '-' ? -value : value;
    }
    // Other text passes through Decimal::of and toNumber, so a whole value written with a point or
    // exponent, like "1.0" or "1e3", comes back as the INTEGER 1 or 1000, and "1e400" raises
    // ORA-01426 inside Decimal::of.
    const Decimal decimal = Decimal::of(std::strtod(start, nullptr));
    return decimal.toNumber();
}

QString numberText(const Number &number)
{
    const Decimal decimal = Decimal::of(number);
    if (decimal.isZero())
        return QStringLiteral("0");
    std::string text = decimal.negative ? "-" : "";
    const int length = int(decimal.digits.size());
    // A value below 1 is written with no leading 0 and -exponent zeros after the point: digits "5"
    // with exponent -1 give ".05".
    if (decimal.exponent <= 0) {
        text += '.' + std::string(std::size_t(-decimal.exponent), '0') + decimal.digits;
    } else if (decimal.exponent >= length) {
        text += decimal.digits + std::string(std::size_t(decimal.exponent - length), '0');
    } else {
        // Otherwise the point falls inside the digits: "125" with exponent 1 gives "1.25".
        text += decimal.digits.substr(0, std::size_t(decimal.exponent)) + '.'
            + decimal.digits.substr(std::size_t(decimal.exponent));
    }
    return QString::fromLatin1(text);
}

} // namespace oradb::dialect
