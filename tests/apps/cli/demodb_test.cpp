#include "cliprocess.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QProcessEnvironment passwords()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("SINTESE_DB_PASSWORD"), QStringLiteral("demo_pw"));
    environment.insert(QStringLiteral("SINTESE_ROLE_PASSWORD"), QStringLiteral("role_pw"));
    return environment;
}

ProgramRun makeDemo(
    const QString &path, const QStringList &extra = {}, const QProcessEnvironment &environment = passwords())
{
    return runProgram(QStringList { QStringLiteral("demo-db"), QStringLiteral("--out"), path, QStringLiteral("--days"),
                          QStringLiteral("1"), QStringLiteral("--head-per-day"), QStringLiteral("30") }
            + extra,
        environment);
}

TEST(DemoDb, MakesADatabaseTheAccountCanQueryWithTheRole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    const ProgramRun made = makeDemo(path, { QStringLiteral("--start"), QStringLiteral("02/03/2026") });
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(QLatin1String("ORBEX_PCP.LOTE_ENTRADA"))) << made.out.toStdString();

    const ProgramRun query
        = runProgram({ QStringLiteral("sql"), QStringLiteral("--server"), path, QStringLiteral("--user"),
                         QStringLiteral("demo"), QStringLiteral("--role"), QStringLiteral("ORBEX_USER") },
            passwords(),
            QStringLiteral(
                "SELECT MIN(DATA_PRODUCAO), COUNT(*) FROM ORBEX_PCP.LOTE_ENTRADA WHERE ESPECIE_MOVIMENTO <> 'DEV';\n"));
    ASSERT_EQ(query.exitCode, 0) << query.err.toStdString();
    const QStringList lines = query.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << query.out.toStdString();
    // Offal is packed on the slaughter day, cuts are deboned on the next.
    const QString firstProduction = lines[1].section(QLatin1Char(','), 0, 0);
    EXPECT_TRUE(firstProduction == QLatin1String("02/03/2026 00:00:00")
        || firstProduction == QLatin1String("03/03/2026 00:00:00"))
        << lines[1].toStdString();
    EXPECT_GT(lines[1].section(QLatin1Char(','), 1).toInt(), 0);
}

TEST(DemoDb, RefusesBadRequestsAndLosesNothing)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("existing.db"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    QProcessEnvironment noPassword;
    noPassword.insert(QStringLiteral("SINTESE_DB_PASSWORD"), QString());
    const QString fresh = dir.filePath(QStringLiteral("fresh.db"));

    const struct {
        const char *name;
        ProgramRun run;
        const char *message;
    } cases[] = {
        { "existing file", makeDemo(existing), "já existe" },
        { "bad start date", makeDemo(fresh, { QStringLiteral("--start"), QStringLiteral("31/02/2026") }),
            "Data inicial inválida" },
        { "days out of range", makeDemo(fresh, { QStringLiteral("--days"), QStringLiteral("0") }), "--days" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.run.exitCode, 2) << c.name;
        EXPECT_TRUE(c.run.err.contains(QString::fromUtf8(c.message))) << c.name << ": " << c.run.err.toStdString();
    }
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_FALSE(QFile::exists(fresh + QStringLiteral(".part")));
}

} // namespace
