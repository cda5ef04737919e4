/*
 * Makes the benchmark's demo databases in a temporary folder that goes away with the object. The
 * account is fixed as DEMO, and both passwords are generated once per run and put into the
 * environment. accountFromEnvironment therefore reads them back here exactly as child processes
 * will. create uses the account that the constructor stored.
 */
#include "benchdatabases.h"

#include "demodatabase.h"
#include "secrets.h"

#include <QRandomGenerator>

#include <stdexcept>

namespace {

const QString kUser = QStringLiteral("DEMO");

// The demo data depends on the seed and the first day only, so every run
// measures the same rows.
const QDate kFirstSlaughterDay(2026, 3, 1);

// Each character comes from a 32-character alphabet, and bounded(32) picks any of its indices.
QString generatedPassword()
{
    QString password;
    for (int i = 0; i < 24; ++i)
        password += QChar::fromLatin1("abcdefghijkmnpqrstuvwxyz23456789"[QRandomGenerator::system()->bounded(32)]);
    return password;
}

} // namespace

BenchAccount accountFromEnvironment()
{
    // qEnvironmentVariable gives an empty string for an unset variable, so this never throws.
    return { kUser, qEnvironmentVariable(kDatabasePasswordVariable), qEnvironmentVariable(kRolePasswordVariable) };
}

BenchDatabases::BenchDatabases()
{
    if (!m_folder.isValid())
        throw std::runtime_error("cannot create a temporary folder: " + m_folder.errorString().toStdString());
    // The environment is set before m_account is read, so both hold the same passwords.
    qputenv(kDatabasePasswordVariable, generatedPassword().toUtf8());
    qputenv(kRolePasswordVariable, generatedPassword().toUtf8());
    m_account = accountFromEnvironment();
}

QString BenchDatabases::create(int days, int headPerDay)
{
    DemoDatabaseRequest request;
    // The file is named by its day count, e.g. demo-30d.db; creating the same day count twice
    // reuses the path.
    request.target = m_folder.filePath(QStringLiteral("demo-%1d.db").arg(days));
    request.password = m_account.password;
    request.rolePassword = m_account.rolePassword;
    request.data.days = days;
    request.data.headPerDay = headPerDay;
    request.data.start = kFirstSlaughterDay;
    request.data.user = m_account.user;
    createDemoDatabase(request);
    return request.target;
}
