/*
 * Converts a column value held in an oradb::Value variant into the types callers ask for, looks
 * fields up by name, and narrows values read from the database to their column's field type. A
 * Field holds only pointers to its definition and its value, so it stays valid only while the data
 * set keeps that row and its definitions unchanged.
 */
#include "platform/db/field.h"

#include "platform/sys/convert.h"
#include "platform/sys/datetimeformat.h"
#include "platform/sys/datetimeserial.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace db {
namespace {

QString typeMismatch(const Field &field, const char *target)
{
    return QStringLiteral("Could not convert variant of field '%1' into type (%2)")
        .arg(field.name(), QLatin1String(target));
}

} // namespace

FieldNotFound::FieldNotFound(const QString &name)
    : std::runtime_error(QStringLiteral("Field '%1' not found").arg(name).toStdString())
{
}

int indexOfField(const std::vector<FieldDef> &defs, const QString &name)
{
    const auto found = std::find_if(defs.begin(), defs.end(),
        [&](const FieldDef &def) { return def.name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == defs.end() ? -1 : static_cast<int>(found - defs.begin());
}

int requireField(const std::vector<FieldDef> &defs, const QString &name)
{
    const int index = indexOfField(defs, name);
    if (index < 0)
        throw FieldNotFound(name);
    return index;
}

Field::Field(const FieldDef &def, const oradb::Value &value)
    : m_def(&def)
    , m_value(&value)
{
}

qint32 Field::asInteger() const
{
    if (const auto *whole = std::get_if<std::int64_t>(m_value)) {
        // A whole number outside the 32-bit range is refused rather than wrapped, so 3000000000
        // raises ConvertError.
        if (*whole < std::numeric_limits<qint32>::min() || *whole > std::numeric_limits<qint32>::max())
            throw sys::ConvertError(typeMismatch(*this, "Integer"));
        return static_cast<qint32>(*whole);
    }
    if (const auto *number = std::get_if<double>(m_value))
        return static_cast<qint32>(std::llround(*number));
    if (const auto *text = std::get_if<QString>(m_value))
        return sys::strToInt(*text);
    if (isNull())
        return 0;
    throw sys::ConvertError(typeMismatch(*this, "Integer"));
}

double Field::asFloat() const
{
    if (const auto *whole = std::get_if<std::int64_t>(m_value))
        return static_cast<double>(*whole);
    if (const auto *number = std::get_if<double>(m_value))
        return *number;
    // A date becomes a serial number from sys::toDateTimeSerial, so a date field can also be read
    // as a number.
    if (const auto *date = std::get_if<QDateTime>(m_value))
        return sys::toDateTimeSerial(*date);
    if (const auto *text = std::get_if<QString>(m_value))
        return sys::strToFloat(*text, sys::libraryFormatSettings());
    if (isNull())
        return 0;
    throw sys::ConvertError(typeMismatch(*this, "Double"));
}

QDateTime Field::asDateTime() const
{
    if (const auto *date = std::get_if<QDateTime>(m_value))
        return *date;
    if (isNull())
        return QDateTime();
    throw sys::ConvertError(typeMismatch(*this, "Date"));
}

QString Field::asString() const
{
    const sys::FormatSettings &settings = sys::libraryFormatSettings();
    if (const auto *text = std::get_if<QString>(m_value))
        return *text;
    if (const auto *whole = std::get_if<std::int64_t>(m_value))
        return QString::number(*whole);
    if (const auto *number = std::get_if<double>(m_value))
        return sys::floatToStr(*number, settings);
    if (const auto *date = std::get_if<QDateTime>(m_value)) {
        // The run time leaves the time of day out when it is midnight.
        const bool midnight = date->time() == QTime(0, 0);
        // Only a date whose time is exactly midnight prints as the short date alone; any other
        // time, even one second past midnight, gets the time appended.
        const QString pattern
            = midnight ? settings.shortDateFormat : settings.shortDateFormat + QStringLiteral(" hh:nn:ss");
        return sys::formatDateTime(pattern, *date, settings);
    }
    if (const auto *bytes = std::get_if<QByteArray>(m_value))
        return QString::fromLatin1(*bytes);
    return QString();
}

QByteArray Field::asBytes() const
{
    if (const auto *bytes = std::get_if<QByteArray>(m_value))
        return *bytes;
    // Any value that is not binary goes through its text form and is encoded as UTF-8.
    return asString().toUtf8();
}

Variant Field::asVariant() const
{
    if (isNull())
        return Variant::null();
    // The small integer field types take their value through asInteger, so a double is rounded and
    // a text is parsed. Every other type keeps the variant's own alternative, with text as the
    // fallback.
    switch (type()) {
    case FieldType::SByte:
        return Variant::shortInt(static_cast<std::int8_t>(asInteger()));
    case FieldType::Int16:
        return Variant::smallint(static_cast<std::int16_t>(asInteger()));
    case FieldType::Int32:
        return Variant::integer(asInteger());
    default:
        break;
    }
    if (const auto *whole = std::get_if<std::int64_t>(m_value))
        return Variant::int64(*whole);
    if (const auto *number = std::get_if<double>(m_value))
        return Variant::real(*number);
    if (const auto *date = std::get_if<QDateTime>(m_value))
        return Variant::date(*date);
    return Variant::string(asString());
}

oradb::Value toFieldValue(const oradb::Value &value, FieldType type)
{
    // Only numeric field types are adjusted. A whole int64 in a Double column becomes a double, so
    // 5 gives 5.0. A double with no fraction in an integer column becomes an int64, so 3.0 gives
    // 3, while 3.5 stays a double. Every other pair is returned as given.
    switch (type) {
    case FieldType::Double:
        if (const auto *whole = std::get_if<std::int64_t>(&value))
            return static_cast<double>(*whole);
        break;
    case FieldType::SByte:
    case FieldType::Int16:
    case FieldType::Int32:
        if (const auto *number = std::get_if<double>(&value); number && std::trunc(*number) == *number)
            return static_cast<std::int64_t>(*number);
        break;
    default:
        break;
    }
    return value;
}

} // namespace db
