#include "demodatabase.h"

#include "sqlitedemosink.h"
#include "usageerror.h"

#include "platform/oradb/administration.h"
#include "session/databasecontract.h"
#include "session/sessionsetup.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Removes the unfinished file (and SQLite's companions) unless released.
class PartialFile {
public:
    explicit PartialFile(const QString &path)
        : m_path(path)
    {
        remove();
    }
    ~PartialFile()
    {
        if (!m_released)
            remove();
    }
    PartialFile(const PartialFile &) = delete;
    PartialFile &operator=(const PartialFile &) = delete;

    void moveTo(const QString &target)
    {
        if (!QFile::rename(m_path, target))
            throw std::runtime_error("Não foi possível gravar " + target.toStdString());
        m_released = true;
    }

private:
    void remove() const
    {
        for (const char *suffix : { "", "-wal", "-shm", "-journal" })
            QFile::remove(m_path + QLatin1String(suffix));
    }

    QString m_path;
    bool m_released = false;
};

} // namespace

demodata::DemoSummary createDemoDatabase(const DemoDatabaseRequest &request)
{
    if (QFileInfo::exists(request.path))
        throw UsageError("O arquivo " + request.path.toStdString() + " já existe; escolha outro nome ou apague-o.");

    PartialFile partial(request.path + QStringLiteral(".part"));
    demodata::DemoSummary summary;
    {
        oradb::Administration admin = oradb::Administration::create(request.path + QStringLiteral(".part"));
        admin.runScript(session::databaseContractDdl());
        admin.createUser(request.data.user, request.password, oradb::HashCost::Interactive);
        admin.createRole(session::kDefaultRoleName, request.rolePassword, oradb::HashCost::Interactive,
            session::databaseContractSchemas());
        admin.grantRole(request.data.user, session::kDefaultRoleName);

        oradb::Transaction transaction(admin.handle());
        SqliteDemoSink sink(admin.handle());
        summary = demodata::generateDemoData(request.data, sink);
        transaction.commit();
        admin.gatherStatistics();
    }
    partial.moveTo(request.path);
    return summary;
}
