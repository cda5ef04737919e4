/*
 * Checks session::serverProvisioning, which turns a role's name and password and an account name
 * into an ordered list of steps, each with a statement to run and a text to show. The tests check
 * the order the statements need: objects first, then the role, then the grants, then handing the
 * role to the account. They also check the upper-case quoted names and that no shown text holds
 * the password. Names that quoting cannot hold must be refused with an exception.
 */
#include "session/serverprovisioning.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

const session::RoleCredentials kRole { QStringLiteral("orbex_user"), QStringLiteral("Senha do papel 1") };

// Only the statements, in the steps' order, so tests can look them up by position.
QStringList statementsOf(const std::vector<session::ProvisioningStep> &steps)
{
    QStringList statements;
    for (const session::ProvisioningStep &step : steps)
        statements << step.statement;
    return statements;
}

// Position of the first statement starting with the given text, or -1 when none does.
qsizetype indexOfFirst(const QStringList &statements, const QString &start)
{
    const auto found = std::find_if(
        statements.begin(), statements.end(), [&](const QString &statement) { return statement.startsWith(start); });
    return found == statements.end() ? -1 : qsizetype(found - statements.begin());
}

TEST(ServerProvisioning, MakesTheObjectsThenTheRoleThatOpensThemToTheAccount)
{
    const QStringList statements = statementsOf(session::serverProvisioning(kRole, QStringLiteral("demo")));
    const qsizetype createRole = indexOfFirst(statements, QStringLiteral("CREATE ROLE"));
    // A value greater than zero means the role is created and is not the first statement, so
    // objects come before it.
    ASSERT_GT(createRole, 0);
    EXPECT_TRUE(statements.front().startsWith(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE ORBEX.CLAUSULA_IN")));
    EXPECT_EQ(
        statements.at(createRole), QStringLiteral(R"(CREATE ROLE "ORBEX_USER" IDENTIFIED BY "Senha do papel 1")"));
    for (const char *expected : {
             R"(GRANT SELECT, INSERT, UPDATE, DELETE ON ORBEX.CLAUSULA_IN TO "ORBEX_USER")",
             R"(GRANT SELECT, INSERT, UPDATE, DELETE ON ORBEX_PCP.LOTE_ENTRADA TO "ORBEX_USER")",
             R"(GRANT SELECT ON ORBEX.EMPRESAS_PERMITIDAS TO "ORBEX_USER")",
             R"(GRANT EXECUTE ON ORBEX.SET_NLS_PARAMETERS TO "ORBEX_USER")",
             R"(GRANT EXECUTE ON ORBEX.PKG_ORBEX TO "ORBEX_USER")",
             R"(GRANT EXECUTE ON ORBEX_PCP.PKG_PARAMETROS TO "ORBEX_USER")",
         }) {
        // Each grant must come after the creation of the role it names.
        EXPECT_GT(statements.indexOf(QString::fromUtf8(expected)), createRole) << expected;
    }
    // No statement mentions both BODY and GRANT, so no grant is made on a package body.
    EXPECT_EQ(statements.filter(QStringLiteral("BODY")).filter(QStringLiteral("GRANT")), QStringList());
    // The package bodies come after their specifications, each a unit of its own.
    EXPECT_LT(indexOfFirst(statements, QStringLiteral("CREATE OR REPLACE PACKAGE ORBEX.PKG_ORBEX")),
        indexOfFirst(statements, QStringLiteral("CREATE OR REPLACE PACKAGE BODY ORBEX.PKG_ORBEX")));
    // Five statements create or replace objects, package specifications and bodies among them.
    EXPECT_EQ(statements.filter(QStringLiteral("CREATE OR REPLACE")).size(), 5);
    // The last two steps give the role to the account and leave it out of the account's default
    // roles, so the role is not active by default when the account connects.
    EXPECT_EQ(statements.mid(statements.size() - 2),
        QStringList({ QStringLiteral(R"(GRANT "ORBEX_USER" TO "DEMO")"),
            QStringLiteral(R"(ALTER USER "DEMO" DEFAULT ROLE ALL EXCEPT "ORBEX_USER")") }));
}

TEST(ServerProvisioning, NeverShowsThePassword)
{
    // The password appears inside statements but must not appear in the text shown for any step.
    for (const session::ProvisioningStep &step : session::serverProvisioning(kRole, QStringLiteral("demo")))
        EXPECT_FALSE(step.shown.contains(kRole.password)) << step.shown.toStdString();
}

TEST(ServerProvisioning, RefusesNamesThatQuotingCannotHold)
{
    const struct {
        const char *what;
        session::RoleCredentials role;
        QString account;
    } cases[] = {
        { "a quote in the account", kRole, QStringLiteral("demo\" TO PUBLIC --") },
        { "an empty account", kRole, QString() },
        { "a quote in the role's password", { kRole.name, QStringLiteral("x\" --") }, QStringLiteral("demo") },
        { "a line break in the role's name", { QStringLiteral("orbex\nuser"), kRole.password },
            QStringLiteral("demo") },
    };
    // Each case throws std::invalid_argument. A double quote or a line break cannot sit inside a
    // quoted name or password, and an empty account leaves nothing to quote.
    for (const auto &c : cases)
        EXPECT_THROW(session::serverProvisioning(c.role, c.account), std::invalid_argument) << c.what;
}

} // namespace
