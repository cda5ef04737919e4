#include "platform/db/odbc/handles.h"

#include "platform/db/odbc/diagnostics.h"
#include "platform/db/odbc/odbcerror.h"
#include "platform/db/odbc/wide.h"

#include <sqlext.h>

#include <dlfcn.h>

namespace db::odbc {
namespace {

template <SQLSMALLINT kType> Handle<kType> allocate(SQLSMALLINT parentType, SQLHANDLE parent)
{
    SQLHANDLE handle = SQL_NULL_HANDLE;
    const SQLRETURN result = SQLAllocHandle(kType, parent, &handle);
    if (!SQL_SUCCEEDED(result))
        throwDiagnostics(parentType, parent, result);
    return Handle<kType>(handle);
}

// A driver that loads unixODBC's installer library itself to read its data
// source (Debian's SQLite driver does) unloads it again when it goes, and
// with it the library's cache of the ini files, lost memory at every
// disconnect. Loaded once for the process, as a driver manager that links
// it would, the library stays; without it there is nothing to keep.
void keepInstallerLibraryLoaded()
{
    static void *const installer = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    static_cast<void>(installer);
}

} // namespace

Environment::Environment()
{
    keepInstallerLibraryLoaded();
    SQLHANDLE handle = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle)))
        throw OdbcError(QStringLiteral("HY001"),
            QStringLiteral("O gerenciador de drivers ODBC (unixODBC) não conseguiu criar um ambiente."));
    m_handle.reset(handle);
    check(SQLSetEnvAttr(get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0), SQL_HANDLE_ENV,
        get());
}

Link::Link(const Environment &environment, const QString &connectionString)
    : m_handle(allocate<SQL_HANDLE_DBC>(SQL_HANDLE_ENV, environment.get()))
{
    // No completed connection string is asked back: it would hold the password.
    const SQLRETURN result = SQLDriverConnectW(get(), nullptr, const_cast<SQLWCHAR *>(toWide(connectionString)),
        SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(result))
        throwConnectFailure(get(), result, connectionString);
}

Link::~Link()
{
    SQLDisconnect(get());
}

Statement::Statement(const Link &link)
    : m_handle(allocate<SQL_HANDLE_STMT>(SQL_HANDLE_DBC, link.get()))
{
}

} // namespace db::odbc
