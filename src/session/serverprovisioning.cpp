/*
 * Builds, without running them, the ordered statements that provision an Oracle server. They are
 * the contract DDL and the host routines split into single statements, then the role creation,
 * then grants to the role derived from those same statements, and last the grant of the role to
 * the account. Each step carries a shown text for messages: the first line for DDL, the whole text
 * for grants, and for the role a text without its password.
 */
#include "session/serverprovisioning.h"

#include "session/databasecontract.h"

#include "platform/oradb/scriptreader.h"

#include <QRegularExpression>

namespace session {
namespace {

const char *const kInvalidAccount = "Nome da conta do banco de dados inválido: vazio, com aspas, quebra de linha ou "
                                    "caractere nulo.";

QString firstLine(const QString &statement)
{
    // For example, "CREATE TABLE X (\n  A NUMBER)" is shown as "CREATE TABLE X (".
    return statement.section(QLatin1Char('\n'), 0, 0).trimmed();
}

void addStatements(std::vector<ProvisioningStep> &steps, const QStringList &statements)
{
    for (const QString &statement : statements)
        steps.push_back({ statement, firstLine(statement) });
}

void addGrant(std::vector<ProvisioningStep> &steps, const QString &grant)
{
    steps.push_back({ grant, grant });
}

// The role may read and change the contract's tables, read its views and
// run the host routines: what the library's statements do.
void addObjectGrants(
    std::vector<ProvisioningStep> &steps, const QStringList &contract, const QStringList &routines, const QString &role)
{
    // Matches plain and global temporary tables; the capture is the name, with or without a schema
    // prefix.
    static const QRegularExpression table(QStringLiteral(R"(^CREATE\s+(?:GLOBAL\s+TEMPORARY\s+)?TABLE\s+([\w.]+))"));
    static const QRegularExpression view(QStringLiteral(R"(^CREATE\s+VIEW\s+([\w.]+))"));
    static const QRegularExpression unit(
        QStringLiteral(R"(^CREATE\s+OR\s+REPLACE\s+(?:PROCEDURE|FUNCTION|PACKAGE)\s+(?!BODY\b)([\w.]+))"));
    for (const QString &statement : contract) {
        if (const QRegularExpressionMatch match = table.match(statement); match.hasMatch())
            addGrant(
                steps, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2").arg(match.captured(1), role));
        else if (const QRegularExpressionMatch viewMatch = view.match(statement); viewMatch.hasMatch())
            addGrant(steps, QStringLiteral("GRANT SELECT ON %1 TO %2").arg(viewMatch.captured(1), role));
    }
    for (const QString &statement : routines) {
        if (const QRegularExpressionMatch match = unit.match(statement); match.hasMatch())
            addGrant(steps, QStringLiteral("GRANT EXECUTE ON %1 TO %2").arg(match.captured(1), role));
    }
}

} // namespace

std::vector<ProvisioningStep> serverProvisioning(const RoleCredentials &role, const QString &account)
{
    const QString roleName = quotedRoleName(role.name);
    const QString accountName = quotedName(account, kInvalidAccount);
    const QStringList contract = oradb::ScriptReader::split(databaseContractDdl());
    const QStringList routines = oradb::ScriptReader::split(hostRoutinesPlsql());
    std::vector<ProvisioningStep> steps;
    addStatements(steps, contract);
    addStatements(steps, routines);
    // The role must exist before the object grants that name it, so this step comes after the
    // objects and before the grants.
    steps.push_back({ createRoleStatement(role), QStringLiteral("CREATE ROLE ") + roleName });
    addObjectGrants(steps, contract, routines, roleName);
    addGrant(steps, QStringLiteral("GRANT %1 TO %2").arg(roleName, accountName));
    // ALL EXCEPT keeps this role off at log-on, so the account gets its rights only after the
    // library enables it.
    addGrant(steps, QStringLiteral("ALTER USER %1 DEFAULT ROLE ALL EXCEPT %2").arg(accountName, roleName));
    return steps;
}

} // namespace session
