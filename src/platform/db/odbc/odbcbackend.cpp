/*
 * Implements the Backend interface over unixODBC. connect() adds the login to the connection
 * string and builds an OdbcBackend, which owns one Environment and one Link and turns autocommit
 * on. Each execute() rewrites :name parameters into ? markers, allocates a fresh Statement, binds
 * the values and runs the text directly. A statement with result columns becomes an OdbcCursor
 * that owns the statement and its bound buffers; otherwise the row count is stored and no cursor
 * is returned. The cursor fetches one row at a time and reads every column of it into memory.
 */
#include "platform/db/odbc/odbcbackend.h"

#include "platform/db/odbc/columnreader.h"
#include "platform/db/odbc/columntype.h"
#include "platform/db/odbc/connectionstring.h"
#include "platform/db/odbc/diagnostics.h"
#include "platform/db/odbc/handles.h"
#include "platform/db/odbc/parameterbinder.h"
#include "platform/db/odbc/positionalstatement.h"
#include "platform/db/odbc/wide.h"

#include <sqlext.h>

namespace db::odbc {
namespace {

oradb::ColumnInfo describeColumn(SQLHSTMT statement, SQLUSMALLINT column)
{
    // Names start with room for 256 units; nameLength excludes the terminator, so a longer name
    // resizes the buffer to nameLength + 1 and the column is described again.
    std::vector<SQLWCHAR> name(256);
    SQLSMALLINT nameLength = 0;
    ColumnDescription description;
    SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
    auto describe = [&] {
        return SQLDescribeColW(statement, column, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLength,
            &description.dataType, &description.size, &description.decimalDigits, &nullable);
    };
    check(describe(), SQL_HANDLE_STMT, statement);
    if (static_cast<std::size_t>(nameLength) >= name.size()) {
        name.resize(static_cast<std::size_t>(nameLength) + 1);
        check(describe(), SQL_HANDLE_STMT, statement);
    }
    // A column whose nullability is unknown counts as nullable; only SQL_NO_NULLS marks it not
    // null.
    return { fromWide(name.data(), nameLength), oracleType(description), nullable != SQL_NO_NULLS };
}

std::vector<oradb::ColumnInfo> describeColumns(SQLHSTMT statement, SQLSMALLINT count)
{
    std::vector<oradb::ColumnInfo> columns;
    // ODBC numbers columns from 1.
    for (SQLSMALLINT column = 1; column <= count; ++column)
        columns.push_back(describeColumn(statement, static_cast<SQLUSMALLINT>(column)));
    return columns;
}

class OdbcCursor : public Cursor {
public:
    // The cursor takes both the statement and the parameters by move, so the buffers its markers
    // point into live as long as the statement does.
    OdbcCursor(Statement statement, BoundParameters parameters, std::vector<oradb::ColumnInfo> columns)
        : m_parameters(std::move(parameters))
        , m_statement(std::move(statement))
        , m_columns(std::move(columns))
    {
    }

    const std::vector<oradb::ColumnInfo> &columns() const override { return m_columns; }

    bool next() override
    {
        // The row is cleared first, so after the last row or a failed fetch, value() finds no
        // stale values.
        m_row.clear();
        const SQLRETURN result = SQLFetch(m_statement.get());
        if (result == SQL_NO_DATA)
            return false;
        check(result, SQL_HANDLE_STMT, m_statement.get());
        // Each column is read in order with the type worked out when it was described.
        for (std::size_t column = 0; column < m_columns.size(); ++column)
            m_row.push_back(
                readColumn(m_statement.get(), static_cast<SQLUSMALLINT>(column + 1), m_columns[column].type));
        return true;
    }

    // at() throws for a column past the row, and so for every column once next() has returned
    // false.
    oradb::Value value(int column) const override { return m_row.at(static_cast<std::size_t>(column)); }

private:
    // The statement goes before the buffers that its markers point into.
    BoundParameters m_parameters;
    Statement m_statement;
    std::vector<oradb::ColumnInfo> m_columns;
    std::vector<oradb::Value> m_row;
};

class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(const QString &connectionString)
        : m_link(m_environment, connectionString)
    {
        // Autocommit is ODBC's default; it is asked for all the same, since
        // the session contract depends on it.
        check(SQLSetConnectAttr(
                  m_link.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER),
            SQL_HANDLE_DBC, m_link.get());
    }

    std::unique_ptr<Cursor> execute(const QString &text, const oradb::Binds &binds) override
    {
        // Reset first, so a statement that fails reports 0 rather than the previous count.
        m_rowsAffected = 0;
        const PositionalStatement statement = toPositional(text);
        Statement handle(m_link);
        // Values are bound before execution, so a name without a value raises ORA-01008 before
        // anything reaches the server.
        BoundParameters parameters(handle.get(), statement.parameters, binds);
        // The length is the rewritten text's count of UTF-16 units.
        const SQLRETURN result = SQLExecDirectW(handle.get(), const_cast<SQLWCHAR *>(toWide(statement.text)),
            static_cast<SQLINTEGER>(statement.text.size()));
        // A searched UPDATE or DELETE that finds no row answers SQL_NO_DATA.
        if (result != SQL_NO_DATA)
            check(result, SQL_HANDLE_STMT, handle.get());
        SQLSMALLINT columnCount = 0;
        check(SQLNumResultCols(handle.get(), &columnCount), SQL_HANDLE_STMT, handle.get());
        // More than zero columns, as in a SELECT, makes a cursor; zero means the statement changes
        // rows or schema.
        if (columnCount > 0) {
            std::vector<oradb::ColumnInfo> columns = describeColumns(handle.get(), columnCount);
            return std::make_unique<OdbcCursor>(std::move(handle), std::move(parameters), std::move(columns));
        }
        SQLLEN rowCount = 0;
        check(SQLRowCount(handle.get(), &rowCount), SQL_HANDLE_STMT, handle.get());
        // A driver with no count answers -1, which is stored as 0.
        m_rowsAffected = std::max<SQLLEN>(rowCount, 0);
        return nullptr;
    }

    qint64 rowsAffected() const override { return m_rowsAffected; }

private:
    // In this order, so that the connection goes before its environment.
    Environment m_environment;
    Link m_link;
    qint64 m_rowsAffected = 0;
};

} // namespace

std::unique_ptr<Backend> connect(const Login &login)
{
    // withLogin may refuse the server name before any ODBC handle is allocated.
    return std::make_unique<OdbcBackend>(withLogin(login));
}

} // namespace db::odbc
