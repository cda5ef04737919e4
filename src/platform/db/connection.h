#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace db {

class Backend;
class Query;

// A database connection configured by a parameter list. The driver "Ora"
// reaches an Oracle-dialect database: `Database` (the host's SERVER NAME)
// is an ODBC connection string ("DSN=...;" or "Driver=...;"), which goes
// through unixODBC, or else the embedded database's file; `User_Name` and
// `Password` are the account. Other entries (such as "DEFAULT COMPANY") are
// kept for the after-connect hook to read.
//
// It never asks anybody for credentials. Every statement commits on its own.
// A query used while the connection is closed opens it first.
class Connection {
public:
    using AfterConnect = std::function<void(Connection &)>;

    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Parameter names compare without regard to case. Changing `Database`,
    // `User_Name` or `Password` while connected closes the connection.
    QString param(const QString &name) const;
    void setParam(const QString &name, const QString &value);
    void removeParam(const QString &name);

    // Runs on the new session after every connect; when it fails the
    // connection is closed again and its error reaches whoever opened it.
    void setAfterConnect(AfterConnect hook) { m_afterConnect = std::move(hook); }

    void open();
    void close();
    bool connected() const { return m_backend != nullptr; }

private:
    friend class Query;
    // The open session, connecting first when needed.
    Backend &backend();
    // Open queries read through the session; they are closed before it goes.
    void attach(Query *query) { m_queries.push_back(query); }
    void detach(Query *query) { std::erase(m_queries, query); }

    std::vector<Query *> m_queries;

    std::vector<std::pair<QString, QString>> m_params;
    AfterConnect m_afterConnect;
    std::unique_ptr<Backend> m_backend;
};

} // namespace db
