#pragma once

#include "platform/db/fieldtype.h"
#include "platform/db/variant.h"
#include "platform/oradb/value.h"

#include <QByteArray>
#include <QDateTime>
#include <QFlags>
#include <QString>

#include <stdexcept>
#include <vector>

namespace db {

// How a provider treats a field when it saves changes: whether it writes the
// field, uses it to find the row again, counts it as part of the key, or
// keeps it from the client.
enum ProviderFlag {
    pfInUpdate = 0x1,
    pfInWhere = 0x2,
    pfInKey = 0x4,
    pfHidden = 0x8,
};
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

struct FieldDef {
    QString name;
    FieldType type;
    // A new field is written and locates its row, as every field does until a
    // window says otherwise.
    ProviderFlags providerFlags { pfInUpdate, pfInWhere };
    // The data set demands a value for the field.
    bool required = false;
};

// The value that a column of the current row holds, converted to the
// column's field type when the row is read.
class Field {
public:
    Field(const FieldDef &def, const oradb::Value &value);

    const QString &name() const { return m_def->name; }
    FieldType type() const { return m_def->type; }
    bool isNull() const { return oradb::isNull(*m_value); }
    const oradb::Value &value() const { return *m_value; }

    // Conversions as the run time does them; a value that cannot become the
    // asked type raises sys::ConvertError. NULL reads as 0, an invalid date
    // or an empty text.
    qint32 asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    QString asString() const;
    QByteArray asBytes() const;
    // The value in its own type (null for NULL).
    Variant asVariant() const;

private:
    const FieldDef *m_def;
    const oradb::Value *m_value;
};

// Raised for a field name that the data set does not have, with the run
// time's wording.
class FieldNotFound : public std::runtime_error {
public:
    explicit FieldNotFound(const QString &name);
};

// Position of `name` among `defs` (any letter case), or -1.
int indexOfField(const std::vector<FieldDef> &defs, const QString &name);
// The same, raising FieldNotFound for a name that is not there.
int requireField(const std::vector<FieldDef> &defs, const QString &name);

// Converts a value read from the database to the field type of its column.
oradb::Value toFieldValue(const oradb::Value &value, FieldType type);

} // namespace db
