#include "platform/oradb/dialect/decimalsum.h"

#include <array>
#include <limits>

namespace oradb::dialect {
namespace {

constexpr std::array<std::int64_t, DecimalNumber::kFewPlaces + 1> kPowers = { 1, 10, 100, 1000, 10000 };

} // namespace

void DecimalSum::add(std::int64_t value)
{
    addScaled(value, 0);
}

void DecimalSum::add(double value)
{
    if (const std::optional<DecimalNumber::Scaled> scaled = DecimalNumber::fewPlaces(value))
        addScaled(scaled->digits, scaled->places);
    else
        add(DecimalNumber::fromDouble(value));
}

void DecimalSum::add(const DecimalNumber &value)
{
    m_rest = m_rest + value;
}

void DecimalSum::subtract(std::int64_t value)
{
    if (value == std::numeric_limits<std::int64_t>::min())
        subtract(DecimalNumber::fromInteger(value));
    else
        add(-value);
}

void DecimalSum::subtract(double value)
{
    add(-value);
}

void DecimalSum::subtract(const DecimalNumber &value)
{
    m_rest = m_rest - value;
}

DecimalNumber DecimalSum::value() const
{
    return m_rest + DecimalNumber::fromScaled(m_counted, m_places);
}

// A value with more places than the count so far rescales the count; one
// that would overflow it moves the count into the decimal rest first, and
// goes there itself if even an empty count cannot take it.
void DecimalSum::addScaled(std::int64_t digits, int places)
{
    if (places > m_places) {
        std::int64_t rescaled = 0;
        if (__builtin_mul_overflow(m_counted, kPowers[std::size_t(places - m_places)], &rescaled))
            foldCountedIntoRest();
        else
            m_counted = rescaled;
        m_places = places;
    }
    std::int64_t term = 0;
    std::int64_t total = 0;
    if (__builtin_mul_overflow(digits, kPowers[std::size_t(m_places - places)], &term)) {
        add(DecimalNumber::fromScaled(digits, places));
        return;
    }
    if (__builtin_add_overflow(m_counted, term, &total)) {
        foldCountedIntoRest();
        total = term;
    }
    m_counted = total;
}

void DecimalSum::foldCountedIntoRest()
{
    m_rest = m_rest + DecimalNumber::fromScaled(m_counted, m_places);
    m_counted = 0;
}

} // namespace oradb::dialect
