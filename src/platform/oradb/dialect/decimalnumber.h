#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oradb::dialect {

// A NUMBER value as Oracle computes with it: decimal, exact while it has at
// most 38 significant digits, rounded half away from zero to 38 past that,
// from 1E-130 up to (not including) 1E126. Sums, differences and products of
// such values are exact whenever the exact result has 38 digits or fewer,
// so 0.1 + 0.2 is 0.3 and a sum of weights in grams loses no gram.
class DecimalNumber {
public:
    static constexpr int kDigits = 38;

    DecimalNumber() = default; // zero

    static DecimalNumber fromInteger(std::int64_t value);
    // digits x 10^-places, for digits counted in a value's smallest place.
    static DecimalNumber fromScaled(std::int64_t digits, int places);
    // The shortest decimal that reads back as the same double, so a stored
    // 0.1 is the decimal 0.1. ORA-01426 for an infinite or undefined double.
    static DecimalNumber fromDouble(double value);
    // A number as SQL writes it: optional sign, digits with an optional
    // point, an optional exponent; no blanks. Nothing when the text is no
    // number; ORA-01426 past the range.
    static std::optional<DecimalNumber> parse(std::string_view text);

    // A double that stands for a whole number below 2^53 or for a decimal
    // of at most 15 digits and 4 places, as its digits in the smallest
    // place: 2.125 is { 2125, 3 }. Weights and prices read this way.
    struct Scaled {
        std::int64_t digits;
        int places;
    };
    static std::optional<Scaled> fewPlaces(double value);
    // The most places fewPlaces() gives.
    static constexpr int kFewPlaces = 4;

    bool isZero() const { return m_coefficient == 0; }
    bool isNegative() const { return m_negative; }

    DecimalNumber operator-() const;
    friend DecimalNumber operator+(const DecimalNumber &a, const DecimalNumber &b);
    friend DecimalNumber operator-(const DecimalNumber &a, const DecimalNumber &b);
    friend DecimalNumber operator*(const DecimalNumber &a, const DecimalNumber &b);
    // ORA-01476 for a zero divisor.
    friend DecimalNumber operator/(const DecimalNumber &a, const DecimalNumber &b);

    friend std::strong_ordering operator<=>(const DecimalNumber &a, const DecimalNumber &b);
    // Values are kept in one form each (no trailing zeros in the
    // coefficient), so equal values have equal members.
    friend bool operator==(const DecimalNumber &a, const DecimalNumber &b) = default;

    // The value as an int64 when it is whole and in range.
    std::optional<std::int64_t> toInteger() const;
    // At most 15 significant digits: a double holds the value and gives it back.
    bool roundTripsThroughDouble() const;
    double toDouble() const; // the nearest double
    // Oracle's TO_CHAR without a format: 5, .5, -1.25, 12345678901234567891.
    std::string text() const;
    // Bytes that memcmp orders as the numbers they stand for.
    std::string sortKey() const;

    // The coefficient: GCC's and Clang's 128-bit integer, an extension that
    // -Wpedantic would otherwise flag.
    __extension__ typedef unsigned __int128 Magnitude;

private:
    DecimalNumber(bool negative, Magnitude coefficient, int exponent);
    friend class DecimalBuilder;

    bool m_negative = false;
    Magnitude m_coefficient = 0; // at most 38 digits, no trailing zero
    int m_exponent = 0; // value = coefficient x 10^exponent
};

} // namespace oradb::dialect
