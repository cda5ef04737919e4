#pragma once

#include <sql.h>

#include <QString>

#include <memory>

namespace db::odbc {

template <SQLSMALLINT kType> struct HandleRelease {
    void operator()(SQLHANDLE handle) const noexcept { SQLFreeHandle(kType, handle); }
};

// One ODBC handle, freed once when its owner goes.
template <SQLSMALLINT kType> using Handle = std::unique_ptr<void, HandleRelease<kType>>;

// The driver manager's environment, asking for ODBC 3 behaviour. Each
// connection has its own, so no handle outlives the one it was made under,
// whatever order a process ends in.
class Environment {
public:
    Environment();
    SQLHENV get() const { return m_handle.get(); }

private:
    Handle<SQL_HANDLE_ENV> m_handle;
};

// A connection made through the driver manager without prompting anybody;
// it disconnects before its handle is freed. Its statements must go first.
class Link {
public:
    Link(const Environment &environment, const QString &connectionString);
    ~Link();
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;

    SQLHDBC get() const { return m_handle.get(); }

private:
    Handle<SQL_HANDLE_DBC> m_handle;
};

class Statement {
public:
    explicit Statement(const Link &link);
    SQLHSTMT get() const { return m_handle.get(); }

private:
    Handle<SQL_HANDLE_STMT> m_handle;
};

} // namespace db::odbc
