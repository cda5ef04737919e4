#pragma once

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/variant.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace db {

class Connection;
class Cursor;

// A statement on a connection, kept as lines of text joined with line breaks,
// with :name parameters bound by name (any letter case; one value for every
// occurrence). Open() reads rows forward; the query is closed on destruction
// and whenever its connection closes. The connection must outlive it.
class Query : public DataSet {
public:
    explicit Query(Connection &connection);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // The statement's lines. Changing them closes the query.
    QStringList &sql();
    const QStringList &lines() const { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

    void setInteger(const QString &name, qint32 value);
    void setFloat(const QString &name, double value);
    void setDate(const QString &name, const QDate &value);
    void setDateTime(const QString &name, const QDateTime &value);
    void setText(const QString &name, const QString &value);
    // A tagged value in its own type: number, date-time or text.
    void setVariant(const QString &name, const Variant &value);

    // Runs a statement that returns rows and moves to the first row.
    void open();
    // Runs a statement that returns none.
    void execSQL();
    // Runs any statement: opened when it returns rows (true), executed otherwise.
    bool openOrExecute();
    void close();
    bool active() const { return m_cursor != nullptr; }
    qint64 rowsAffected() const { return m_rowsAffected; }

    bool eof() const { return m_eof; }
    void next();
    // Back to the first row; the statement runs again.
    void first();

    // A field of the current row; an unknown name raises an error.
    Field field(const QString &name) const;
    Field field(int index) const;
    const std::vector<oradb::Value> &row() const { return m_row; }

private:
    friend class Connection;
    void bind(const QString &name, oradb::Value value);
    void start(std::unique_ptr<Cursor> cursor);
    void fetch();

    Connection &m_connection;
    QStringList m_lines;
    std::vector<std::pair<QString, oradb::Value>> m_binds;
    std::unique_ptr<Cursor> m_cursor;
    std::vector<oradb::Value> m_row;
    bool m_eof = true;
    qint64 m_rowsAffected = 0;
};

} // namespace db
