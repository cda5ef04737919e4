/*
 * Adapts an embedded database session to the Backend and Cursor interfaces by forwarding each call
 * to the wrapped oradb object, which each adapter owns.
 */
#include "platform/db/embeddedbackend.h"

namespace db {
namespace {

class EmbeddedCursor : public Cursor {
public:
    explicit EmbeddedCursor(std::unique_ptr<oradb::Cursor> cursor)
        : m_cursor(std::move(cursor))
    {
    }

    const std::vector<oradb::ColumnInfo> &columns() const override { return m_cursor->columns(); }
    bool next() override { return m_cursor->next(); }
    oradb::Value value(int column) const override { return m_cursor->value(column); }

private:
    std::unique_ptr<oradb::Cursor> m_cursor;
};

class EmbeddedBackend : public Backend {
public:
    explicit EmbeddedBackend(std::unique_ptr<oradb::Session> session)
        : m_session(std::move(session))
    {
    }

    std::unique_ptr<Cursor> execute(const QString &statement, const oradb::Binds &binds) override
    {
        std::unique_ptr<oradb::Cursor> cursor = m_session->execute(statement, binds);
        // A statement that is not a query gives no cursor, and that is passed on as null, as
        // Backend::execute promises.
        if (!cursor)
            return nullptr;
        return std::make_unique<EmbeddedCursor>(std::move(cursor));
    }

    qint64 rowsAffected() const override { return m_session->rowsAffected(); }

private:
    std::unique_ptr<oradb::Session> m_session;
};

} // namespace

std::unique_ptr<Backend> connectEmbedded(const Login &login)
{
    // The server name is handed over as the database file, and the user and password go straight
    // to the session.
    return std::make_unique<EmbeddedBackend>(oradb::Session::connect(login.serverName, login.user, login.password));
}

} // namespace db
