/*
 * Opens a read-only SQLite connection on a file, creates the temp IN-list table on it, and runs
 * queries through read, which binds named parameters and steps through every row. The helpers in
 * the anonymous namespace prepare, bind, convert cells and step, and they report each SQLite
 * failure as std::runtime_error carrying sqlite3_errmsg. Statements that join temp.clausula_in
 * need copyInList to have run first, because the table starts empty.
 */
#include "nativedatabase.h"

#include "nativestatements.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Lets unique_ptr finalize a prepared statement on every exit, including when fail throws halfway
// through a loop.
struct StatementFinalizer {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

[[noreturn]] void fail(sqlite3 *db, const QString &what)
{
    throw std::runtime_error((what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

Statement prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &raw, nullptr) != SQLITE_OK)
        fail(db, QStringLiteral("prepare"));
    return Statement(raw);
}

void bindValue(sqlite3_stmt *statement, int index, const oradb::Value &value)
{
    // Each variant alternative maps to one storage class. Dates become text in the year-first
    // form, so BETWEEN compares them as strings in date order. Any other alternative binds NULL.
    if (const auto *whole = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement, index, *whole);
    } else if (const auto *number = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement, index, *number);
    } else if (const auto *text = std::get_if<QString>(&value)) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, because the UTF-8 buffer
        // is a temporary that ends with the statement.
        sqlite3_bind_text(statement, index, text->toUtf8().constData(), -1, SQLITE_TRANSIENT);
    } else if (const auto *date = std::get_if<QDateTime>(&value)) {
        const QByteArray stored = date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(statement, index, stored.constData(), -1, SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

// Binds every parameter of the statement by name, in any letter case.
void bindAll(sqlite3 *db, sqlite3_stmt *statement, const oradb::Binds &binds)
{
    for (int index = 1; index <= sqlite3_bind_parameter_count(statement); ++index) {
        // SQLite lists each distinct name once, with its prefix character. mid(1) turns
        // ':DATA_INICIAL' into 'DATA_INICIAL', and a name used twice in the text is bound once.
        // The first matching bind wins, and a parameter with no bind throws.
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(statement, index)).mid(1);
        const auto bound = std::find_if(binds.begin(), binds.end(),
            [&](const auto &bind) { return bind.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (bound == binds.end())
            fail(db, QStringLiteral("no value for :") + name);
        bindValue(statement, index, bound->second);
    }
}

// Integers come back as double, so an integer column and a float column holding the same number
// give equal cells. Blobs and NULL both give the empty state.
Cell cellOf(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column));
    default:
        return std::monostate {};
    }
}

// Reads a value the way a program reads it when it wants it: numbers as
// numbers, text as its bytes.
void touch(sqlite3_stmt *statement, int column)
{
    // Fetches each value in its own storage type and keeps nothing, so the path without a result
    // set still pays the read cost of every cell.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        sqlite3_column_blob(statement, column);
        sqlite3_column_bytes(statement, column);
        break;
    default:
        break;
    }
}

void stepToEnd(sqlite3 *db, sqlite3_stmt *statement)
{
    if (sqlite3_step(statement) != SQLITE_DONE)
        fail(db, QStringLiteral("step"));
}

} // namespace

NativeDatabase::NativeDatabase(const QString &file)
{
    sqlite3 *raw = nullptr;
    const int result = sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The handle is kept before the result is checked, because a failed open can still return one.
    // The unique_ptr then closes it, and sqlite3_errmsg can read its message.
    m_db.reset(raw);
    if (result != SQLITE_OK)
        fail(m_db.get(), QStringLiteral("open ") + file);
    char *error = nullptr;
    // sqlite3_exec runs both DDL statements in one call. Its message buffer is copied and freed
    // before the throw.
    if (sqlite3_exec(m_db.get(), nativeInListDdl().toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        throw std::runtime_error(message.toStdString());
    }
}

void NativeDatabase::copyInList(const std::vector<InListRow> &rows)
{
    const Statement insert = prepare(m_db.get(),
        QStringLiteral("INSERT INTO temp.clausula_in (CHAVE, NUMERO, DATA, CARACTER) VALUES (?1, ?2, ?3, ?4)"));
    // One prepared insert serves all rows. Each row replaces all four bindings, and sqlite3_reset
    // after the step readies the insert for the next row.
    for (const InListRow &row : rows) {
        sqlite3_bind_int64(insert.get(), 1, row.chave);
        bindValue(insert.get(), 2, row.numero);
        bindValue(insert.get(), 3, row.data);
        bindValue(insert.get(), 4, row.caracter);
        stepToEnd(m_db.get(), insert.get());
        sqlite3_reset(insert.get());
    }
}

qint64 NativeDatabase::read(const QString &sql, const oradb::Binds &binds, ResultSet *into)
{
    const oradb::SqliteStatement statement = m_statements->statement(m_db.get(), sql);
    bindAll(m_db.get(), statement.handle(), binds);
    const int width = sqlite3_column_count(statement.handle());
    // Both the names and the rows are cleared first, so a query that yields no rows still leaves
    // the column names and an empty row list.
    if (into != nullptr) {
        into->columns.clear();
        into->rows.clear();
        for (int column = 0; column < width; ++column)
            into->columns << QString::fromUtf8(sqlite3_column_name(statement.handle(), column));
    }
    qint64 rows = 0;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement.handle())) == SQLITE_ROW) {
        ++rows;
        if (into == nullptr) {
            for (int column = 0; column < width; ++column)
                touch(statement.handle(), column);
            continue;
        }
        Row row;
        for (int column = 0; column < width; ++column)
            row.push_back(cellOf(statement.handle(), column));
        into->rows.push_back(std::move(row));
    }
    // Only SQLITE_DONE means every row was read. Any other code ends the loop and throws.
    if (result != SQLITE_DONE)
        fail(m_db.get(), QStringLiteral("step"));
    return rows;
}
