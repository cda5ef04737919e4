#include "platform/oradb/dialect/decimalnumber.h"

#include "platform/oradb/dialect/numbertext.h"
#include "platform/oradb/oraerror.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace oradb::dialect {
namespace {

using Magnitude = DecimalNumber::Magnitude;

// The powers of ten of a leading digit Oracle's NUMBER holds: 1E-130 to 9.9...E125.
constexpr int kLargestPower = 125;
constexpr int kSmallestPower = -130;

constexpr std::array<Magnitude, 39> kPowers = [] {
    std::array<Magnitude, 39> powers {};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

constexpr Magnitude kLow64 = std::numeric_limits<std::uint64_t>::max();

int digitCount(Magnitude value)
{
    int count = 1;
    while (count < int(kPowers.size()) && value >= kPowers[std::size_t(count)])
        ++count;
    return count;
}

// An unsigned 256-bit integer: room for the exact product of two 38-digit
// coefficients, and for a dividend scaled to give 39 quotient digits.
struct Wide {
    Magnitude high = 0;
    Magnitude low = 0;
};

Wide multiply(Magnitude a, Magnitude b)
{
    const Magnitude a0 = a & kLow64;
    const Magnitude a1 = a >> 64;
    const Magnitude b0 = b & kLow64;
    const Magnitude b1 = b >> 64;
    const Magnitude p00 = a0 * b0;
    const Magnitude p01 = a0 * b1;
    const Magnitude p10 = a1 * b0;
    const Magnitude middle = (p00 >> 64) + (p01 & kLow64) + (p10 & kLow64);
    return { a1 * b1 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | (p00 & kLow64) };
}

// Only for products known to fit in 256 bits.
Wide multiply(const Wide &a, Magnitude b)
{
    Wide product = multiply(a.low, b);
    product.high += a.high * b;
    return product;
}

// value x 10^power, for results below 10^77.
Wide scaled(Magnitude value, int power)
{
    if (power <= 38)
        return multiply(value, kPowers[std::size_t(power)]);
    return multiply(multiply(value, kPowers[38]), kPowers[std::size_t(power - 38)]);
}

bool operator<(const Wide &a, const Wide &b)
{
    return a.high != b.high ? a.high < b.high : a.low < b.low;
}

Wide operator+(const Wide &a, const Wide &b)
{
    const Magnitude low = a.low + b.low;
    return { a.high + b.high + (low < a.low ? 1 : 0), low };
}

// a - b for a >= b.
Wide operator-(const Wide &a, const Wide &b)
{
    return { a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low };
}

struct Division {
    Wide quotient;
    Magnitude remainder;
};

// Schoolbook division by a divisor of one 64-bit digit: each step divides a
// 128-bit value whose high half, the remainder so far, is below the divisor.
Division divideByDigit(const Wide &dividend, std::uint64_t divisor)
{
    const std::array<std::uint64_t, 4> digits = { std::uint64_t(dividend.high >> 64), std::uint64_t(dividend.high),
        std::uint64_t(dividend.low >> 64), std::uint64_t(dividend.low) };
    std::array<std::uint64_t, 4> quotient {};
    Magnitude rest = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const Magnitude current = (rest << 64) | digits[i];
        quotient[i] = std::uint64_t(current / divisor);
        rest = current % divisor;
    }
    return { { (Magnitude(quotient[0]) << 64) | quotient[1], (Magnitude(quotient[2]) << 64) | quotient[3] }, rest };
}

// Averages and powers of ten divide by one 64-bit digit; wider divisors go
// a bit at a time. The remainder stays below the divisor, so a remainder
// that shifts past 128 bits is one the divisor goes into.
Division divide(const Wide &dividend, Magnitude divisor)
{
    if (dividend.high == 0)
        return { { 0, dividend.low / divisor }, dividend.low % divisor };
    if (divisor <= kLow64)
        return divideByDigit(dividend, std::uint64_t(divisor));
    Wide quotient;
    Magnitude rest = 0;
    for (int bit = 255; bit >= 0; --bit) {
        const bool carry = (rest >> 127) != 0;
        const Magnitude next = bit >= 128 ? (dividend.high >> (bit - 128)) & 1 : (dividend.low >> bit) & 1;
        rest = (rest << 1) | next;
        if (carry || rest >= divisor) {
            rest -= divisor;
            if (bit >= 128)
                quotient.high |= Magnitude { 1 } << (bit - 128);
            else
                quotient.low |= Magnitude { 1 } << bit;
        }
    }
    return { quotient, rest };
}

int digitCount(const Wide &value)
{
    if (value.high == 0)
        return digitCount(value.low);
    int count = 39;
    while (!(value < scaled(1, count)))
        ++count;
    return count;
}

std::string digitsOf(Magnitude value)
{
    constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000ULL; // 10^19
    char buffer[48];
    if (value <= kLow64) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::uint64_t(value)).ptr;
        return std::string(buffer, end);
    }
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::uint64_t(value / kChunk)).ptr;
    std::string low = std::to_string(std::uint64_t(value % kChunk));
    return std::string(buffer, end) + std::string(19 - low.size(), '0') + low;
}

} // namespace

// Builds values in their one form: at most 38 digits, no trailing zero,
// zero positive, within Oracle's range.
class DecimalBuilder {
public:
    static DecimalNumber make(bool negative, Magnitude coefficient, int exponent)
    {
        if (coefficient == 0)
            return {};
        while (coefficient > kLow64 && coefficient % 10 == 0) {
            coefficient /= 10;
            ++exponent;
        }
        if (coefficient <= kLow64) {
            auto small = std::uint64_t(coefficient);
            while (small % 10 == 0) {
                small /= 10;
                ++exponent;
            }
            coefficient = small;
        }
        const int leadingPower = exponent + digitCount(coefficient) - 1;
        if (leadingPower > kLargestPower)
            throwNumericOverflow();
        if (leadingPower < kSmallestPower)
            return {};
        return { negative, coefficient, exponent };
    }

    // Half away from zero to 38 digits: the first digit dropped decides.
    static DecimalNumber rounded(bool negative, const Wide &magnitude, int exponent)
    {
        const int dropped = digitCount(magnitude) - DecimalNumber::kDigits;
        if (dropped <= 0)
            return make(negative, magnitude.low, exponent);
        Wide kept = magnitude;
        if (dropped > 1)
            kept = divide(kept, kPowers[std::size_t(dropped - 1)]).quotient;
        const Division last = divide(kept, 10);
        return make(negative, last.quotient.low + (last.remainder >= 5 ? 1 : 0), exponent + dropped);
    }

    static Magnitude coefficient(const DecimalNumber &value) { return value.m_coefficient; }
    static int exponent(const DecimalNumber &value) { return value.m_exponent; }
    // The power of ten just above the leading digit.
    static int top(const DecimalNumber &value) { return value.m_exponent + digitCount(value.m_coefficient); }

    static DecimalNumber sum(const DecimalNumber &a, const DecimalNumber &b)
    {
        if (a.isZero())
            return b;
        if (b.isZero())
            return a;
        const DecimalNumber &coarse = a.m_exponent >= b.m_exponent ? a : b;
        const DecimalNumber &fine = a.m_exponent >= b.m_exponent ? b : a;
        const int shift = coarse.m_exponent - fine.m_exponent;
        if (shift <= DecimalNumber::kDigits
            && coarse.m_coefficient < kPowers[std::size_t(DecimalNumber::kDigits - shift)])
            return combined(coarse, Wide { 0, coarse.m_coefficient * kPowers[std::size_t(shift)] }, fine,
                Wide { 0, fine.m_coefficient }, fine.m_exponent);
        return alignedSum(a, b);
    }

private:
    // Two terms whose digits span more than 38 places.
    static DecimalNumber alignedSum(const DecimalNumber &a, const DecimalNumber &b)
    {
        const DecimalNumber &large = top(a) >= top(b) ? a : b;
        const DecimalNumber &small = top(a) >= top(b) ? b : a;
        const int highest = top(large);
        // Below a hundredth of the large term's 38th digit, the small one cannot move it.
        if (top(small) < highest - 40)
            return large;
        // The large term has 38 digits at most, so only the small one reaches
        // below 76 places; its digits there are cut to a single nonzero one,
        // which leaves every digit of the sum above them as it was.
        Magnitude smallCoefficient = small.m_coefficient;
        int smallExponent = small.m_exponent;
        if (highest - smallExponent > 76) {
            const int floor = highest - 75;
            const Magnitude unit = kPowers[std::size_t(floor - smallExponent)];
            smallCoefficient = smallCoefficient / unit * 10 + (smallCoefficient % unit != 0 ? 1 : 0);
            smallExponent = floor - 1;
        }
        const int bottom = std::min(smallExponent, large.m_exponent);
        return combined(large, scaled(large.m_coefficient, large.m_exponent - bottom), small,
            scaled(smallCoefficient, smallExponent - bottom), bottom);
    }

    // x + y where x and y are the terms' magnitudes at 10^exponent.
    static DecimalNumber combined(
        const DecimalNumber &xTerm, const Wide &x, const DecimalNumber &yTerm, const Wide &y, int exponent)
    {
        if (xTerm.m_negative == yTerm.m_negative)
            return rounded(xTerm.m_negative, x + y, exponent);
        if (y < x)
            return rounded(xTerm.m_negative, x - y, exponent);
        return rounded(yTerm.m_negative, y - x, exponent);
    }
};

DecimalNumber::DecimalNumber(bool negative, Magnitude coefficient, int exponent)
    : m_negative(negative)
    , m_coefficient(coefficient)
    , m_exponent(exponent)
{
}

DecimalNumber DecimalNumber::fromInteger(std::int64_t value)
{
    return fromScaled(value, 0);
}

DecimalNumber DecimalNumber::fromScaled(std::int64_t digits, int places)
{
    const bool negative = digits < 0;
    const auto magnitude = negative ? 0 - std::uint64_t(digits) : std::uint64_t(digits);
    return DecimalBuilder::make(negative, magnitude, -places);
}

std::optional<DecimalNumber::Scaled> DecimalNumber::fewPlaces(double value)
{
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    if (std::trunc(value) == value && std::fabs(value) < kExactIntegers)
        return Scaled { std::int64_t(value), 0 };
    // No two decimals of at most 15 digits share a double, so the one that
    // reads back as the double is the shortest decimal that does.
    constexpr double kFifteenDigits = 1e15;
    for (int places = 1; places <= kFewPlaces; ++places) {
        const double power = double(kPowers[std::size_t(places)]);
        const double scaledValue = std::nearbyint(value * power);
        if (std::fabs(scaledValue) >= kFifteenDigits)
            break;
        if (scaledValue / power == value)
            return Scaled { std::int64_t(scaledValue), places };
    }
    return std::nullopt;
}

DecimalNumber DecimalNumber::fromDouble(double value)
{
    finiteOrOverflow(value);
    if (const std::optional<Scaled> scaled = fewPlaces(value))
        return fromScaled(scaled->digits, scaled->places);
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return *parse(std::string_view(buffer, std::size_t(end - buffer)));
}

std::optional<DecimalNumber> DecimalNumber::parse(std::string_view text)
{
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    Magnitude coefficient = 0;
    int kept = 0;
    int exponent = 0;
    bool anyDigit = false;
    int firstDropped = -1;
    bool afterPoint = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        anyDigit = true;
        if (kept == kDigits) {
            // Past 38 digits only the first one dropped counts, for rounding.
            if (!afterPoint)
                ++exponent;
            if (firstDropped < 0)
                firstDropped = c - '0';
            continue;
        }
        if (afterPoint)
            --exponent;
        if (coefficient == 0 && c == '0')
            continue;
        coefficient = coefficient * 10 + Magnitude(c - '0');
        ++kept;
    }
    if (!anyDigit)
        return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativePower = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        if (at == text.size())
            return std::nullopt;
        constexpr int kBeyondAnyRange = 1'000'000;
        int power = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            power = std::min(kBeyondAnyRange, power * 10 + (text[at] - '0'));
        exponent += negativePower ? -power : power;
    }
    if (at != text.size())
        return std::nullopt;
    return DecimalBuilder::make(negative, coefficient + (firstDropped >= 5 ? 1 : 0), exponent);
}

DecimalNumber DecimalNumber::operator-() const
{
    DecimalNumber negated = *this;
    negated.m_negative = !m_negative && !isZero();
    return negated;
}

DecimalNumber operator+(const DecimalNumber &a, const DecimalNumber &b)
{
    return DecimalBuilder::sum(a, b);
}

DecimalNumber operator-(const DecimalNumber &a, const DecimalNumber &b)
{
    return DecimalBuilder::sum(a, -b);
}

DecimalNumber operator*(const DecimalNumber &a, const DecimalNumber &b)
{
    if (a.isZero() || b.isZero())
        return {};
    return DecimalBuilder::rounded(
        a.m_negative != b.m_negative, multiply(a.m_coefficient, b.m_coefficient), a.m_exponent + b.m_exponent);
}

DecimalNumber operator/(const DecimalNumber &a, const DecimalNumber &b)
{
    if (b.isZero())
        throw OraError(1476, QStringLiteral("divisor is equal to zero"));
    if (a.isZero())
        return {};
    // The dividend scaled so that the quotient has 39 or 40 digits: one
    // more than is kept decides the rounding.
    const int power = DecimalNumber::kDigits + 1 + digitCount(b.m_coefficient) - digitCount(a.m_coefficient);
    const Division division = divide(scaled(a.m_coefficient, power), b.m_coefficient);
    return DecimalBuilder::rounded(
        a.m_negative != b.m_negative, division.quotient, a.m_exponent - power - b.m_exponent);
}

std::strong_ordering operator<=>(const DecimalNumber &a, const DecimalNumber &b)
{
    const int signA = a.isZero() ? 0 : a.m_negative ? -1 : 1;
    const int signB = b.isZero() ? 0 : b.m_negative ? -1 : 1;
    if (signA != signB || signA == 0)
        return signA <=> signB;
    std::strong_ordering magnitude = DecimalBuilder::top(a) <=> DecimalBuilder::top(b);
    if (magnitude == 0) {
        const int digitsA = digitCount(a.m_coefficient);
        const int digitsB = digitCount(b.m_coefficient);
        const int digits = std::max(digitsA, digitsB);
        magnitude = a.m_coefficient * kPowers[std::size_t(digits - digitsA)]
            <=> b.m_coefficient * kPowers[std::size_t(digits - digitsB)];
    }
    return signA < 0 ? 0 <=> magnitude : magnitude;
}

std::optional<std::int64_t> DecimalNumber::toInteger() const
{
    if (m_exponent < 0 || m_exponent + digitCount(m_coefficient) > 19)
        return std::nullopt;
    const Magnitude magnitude = m_coefficient * kPowers[std::size_t(m_exponent)];
    const Magnitude limit = Magnitude(std::numeric_limits<std::int64_t>::max()) + (m_negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    const auto bits = std::uint64_t(magnitude);
    return m_negative ? std::int64_t(0 - bits) : std::int64_t(bits);
}

bool DecimalNumber::roundTripsThroughDouble() const
{
    return digitCount(m_coefficient) <= 15;
}

double DecimalNumber::toDouble() const
{
    constexpr Magnitude kExactIntegers = Magnitude { 1 } << 53;
    constexpr int kExactPowers = 22; // 10^22 is the largest power of ten a double holds exactly
    double value = 0;
    if (m_coefficient < kExactIntegers && std::abs(m_exponent) <= kExactPowers) {
        // One correctly rounded operation on two exact doubles.
        const auto power = double(kPowers[std::size_t(std::abs(m_exponent))]);
        value = m_exponent >= 0 ? double(m_coefficient) * power : double(m_coefficient) / power;
    } else {
        const std::string scientific = digitsOf(m_coefficient) + 'e' + std::to_string(m_exponent);
        std::from_chars(scientific.data(), scientific.data() + scientific.size(), value);
    }
    return m_negative ? -value : value;
}

std::string DecimalNumber::text() const
{
    if (isZero())
        return "0";
    const std::string digits = digitsOf(m_coefficient);
    std::string text = m_negative ? "-" : "";
    const auto length = int(digits.size());
    if (m_exponent >= 0)
        return text + digits + std::string(std::size_t(m_exponent), '0');
    const int point = length + m_exponent;
    if (point > 0)
        return text + digits.substr(0, std::size_t(point)) + '.' + digits.substr(std::size_t(point));
    return text + '.' + std::string(std::size_t(-point), '0') + digits;
}

// A class byte (negative, zero, positive), then the power of the leading
// digit and the digits, ended by a byte below every digit's; a negative
// number's bytes are inverted, so a larger magnitude sorts first.
std::string DecimalNumber::sortKey() const
{
    if (isZero())
        return std::string(1, '\x02');
    constexpr int kPowerBias = 200;
    const std::string digits = digitsOf(m_coefficient);
    const int power = m_exponent + int(digits.size()) - 1 + kPowerBias;
    std::string key { char(power >> 8), char(power & 0xFF) };
    for (const char digit : digits)
        key += char(digit - '0' + 1);
    key += '\0';
    if (m_negative) {
        for (char &byte : key)
            byte = char(0xFF - static_cast<unsigned char>(byte));
    }
    return (m_negative ? '\x01' : '\x03') + key;
}

} // namespace oradb::dialect
