#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace oradb::dialect {

// A NUMBER as SQLite holds it: INTEGER when whole, else REAL.
using Number = std::variant<std::int64_t, double>;

// A number as decimal digits: value = 0.digits x 10^exponent, digits without
// leading or trailing zeros (empty for zero). Doubles are read to 15
// significant digits, as many as they carry reliably, so 0.1 + 0.2 is 0.3
// here as it is in Oracle's decimal arithmetic.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    static Decimal of(const Number &number); // ORA-01426 for an infinite double
    bool isZero() const { return digits.empty(); }
    // Half away from zero, to `places` digits after the point (negative: before it).
    Decimal rounded(int places) const;
    Decimal truncated(int places) const;
    Number toNumber() const; // ORA-01426 past a double's range
};

// ORA-01426. A NUMBER is held as a double here: a value past a double's
// range (1e400, a literal of 5,000 digits, 1e300 * 1e300) overflows.
[[noreturn]] void throwNumericOverflow();
// The value when it is finite, else ORA-01426.
double finiteOrOverflow(double value);

// Reads text the way Oracle's TO_NUMBER does without a format: blanks around,
// an optional sign, digits with an optional point, an optional exponent.
// Nothing when the text is no number; ORA-01426 when it is one too large.
std::optional<Number> parseNumberText(QStringView text);

// TO_CHAR(n) without a format: 5, .5, -1.25.
QString numberText(const Number &number);

} // namespace oradb::dialect
