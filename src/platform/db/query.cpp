/*
 * Runs SQL through a Connection's backend in the shape of a dataset. The SQL lines and named binds
 * are collected first; open() or execSQL() then executes them. A result becomes a cursor that is
 * read one row ahead, with each value converted to its field's type. The query attaches itself to
 * its connection on construction and detaches on destruction.
 */
#include "platform/db/query.h"

#include "platform/db/backend.h"
#include "platform/db/connection.h"
#include "platform/oradb/oraerror.h"

#include <algorithm>

namespace db {

Query::Query(Connection &connection)
    : m_connection(connection)
{
    m_connection.attach(this);
}

Query::~Query()
{
    close();
    m_connection.detach(this);
}

QStringList &Query::sql()
{
    // Editing the SQL closes any open cursor first, so no cursor outlives the text it came from.
    close();
    return m_lines;
}

void Query::bind(const QString &name, oradb::Value value)
{
    // Names are compared ignoring case; binding a name again replaces its value and keeps its
    // position.
    const auto found = std::find_if(m_binds.begin(), m_binds.end(),
        [&](const auto &bind) { return bind.first.compare(name, Qt::CaseInsensitive) == 0; });
    if (found == m_binds.end())
        m_binds.emplace_back(name, std::move(value));
    else
        found->second = std::move(value);
}

void Query::setInteger(const QString &name, qint32 value)
{
    bind(name, std::int64_t { value });
}
void Query::setFloat(const QString &name, double value)
{
    bind(name, value);
}
void Query::setDate(const QString &name, const QDate &value)
{
    // A date is bound as the moment its day starts.
    bind(name, value.startOfDay());
}
void Query::setDateTime(const QString &name, const QDateTime &value)
{
    bind(name, value);
}
void Query::setText(const QString &name, const QString &value)
{
    bind(name, value);
}
void Query::setVariant(const QString &name, const Variant &value)
{
    bind(name, value.toValue());
}

void Query::open()
{
    // No cursor means the statement returned no columns, which open() reports as ORA-24338.
    if (!openOrExecute())
        throw oradb::OraError(24338, QStringLiteral("statement handle not executed"));
}

void Query::execSQL()
{
    // Either kind of statement is accepted, and any cursor is closed at once.
    openOrExecute();
    close();
}

bool Query::openOrExecute()
{
    // The old cursor is released before the new statement runs.
    close();
    Backend &backend = m_connection.backend();
    std::unique_ptr<Cursor> cursor = backend.execute(text(), m_binds);
    m_rowsAffected = backend.rowsAffected();
    if (!cursor)
        return false;
    start(std::move(cursor));
    return true;
}

void Query::start(std::unique_ptr<Cursor> cursor)
{
    std::vector<FieldDef> defs;
    for (const oradb::ColumnInfo &column : cursor->columns())
        defs.push_back({ column.name, mapFieldType(column.type) });
    setFieldDefs(std::move(defs));
    m_cursor = std::move(cursor);
    // The first row is fetched right away, so m_eof and the field values are ready as soon as
    // open() returns.
    fetch();
}

void Query::close()
{
    m_cursor.reset();
    m_row.clear();
    m_eof = true;
}

void Query::next()
{
    if (!m_eof)
        fetch();
}

void Query::first()
{
    // Re-runs the statement instead of rewinding the cursor.
    open();
}

void Query::fetch()
{
    m_eof = !m_cursor->next();
    m_row.clear();
    if (m_eof)
        return;
    for (std::size_t column = 0; column < fieldDefs().size(); ++column)
        m_row.push_back(toFieldValue(m_cursor->value(static_cast<int>(column)), fieldDefs()[column].type));
}

Field Query::field(const QString &name) const
{
    return field(requireField(fieldDefs(), name));
}

Field Query::field(int index) const
{
    // One shared empty value serves every field while there is no current row.
    static const oradb::Value kNoRow;
    const auto position = static_cast<std::size_t>(index);
    return Field(fieldDefs().at(position), m_eof ? kNoRow : m_row.at(position));
}

} // namespace db
