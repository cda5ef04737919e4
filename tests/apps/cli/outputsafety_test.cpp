// What every command that writes a file shares: nothing already on disk is
// damaged, whatever --out names, and a run reports success only for a file it
// wrote.

#include "cliprocess.h"
#include "foldersnapshot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Fixed passwords matching the demo database that SetUp creates; demo-db, report and sql all read
// them from these variables.
QProcessEnvironment passwords()
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("SINTESE_DB_PASSWORD"), QStringLiteral("demo_pw"));
    environment.insert(QStringLiteral("SINTESE_ROLE_PASSWORD"), QStringLiteral("role_pw"));
    return environment;
}

// Command line for a small demo database with one day by default and 30 head per day; the days
// argument lets two runs on one file produce different contents.
QStringList demoDb(const QString &out, const QString &days = QStringLiteral("1"))
{
    return { "demo-db", "--out", out, "--days", days, "--head-per-day", "30", "--start", "02/03/2026" };
}

// A database and a page archive of it, in a folder of the test's own.
class OutputSafety : public ::testing::Test {
protected:
    // Every test starts from a fresh database and an archive of its report inside m_dir, so the
    // refusal cases have real input files to protect.
    void SetUp() override
    {
        const ProgramRun made = runProgram(demoDb(m_server), passwords());
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        const ProgramRun archived = runProgram(report("archive", m_archive), passwords());
        ASSERT_EQ(archived.exitCode, 0) << archived.err.toStdString();
    }

    // Uses the same options as the archive made in SetUp, differing only in format and target.
    QStringList report(const char *format, const QString &out) const
    {
        return { "report", "--server", m_server, "--user", "demo", "--no-production-period", "--format", format,
            "--out", out };
    }

    // Converts the stored archive instead of reading the database, so it works without passwords.
    QStringList archiveToPdf(const QString &out) const
    {
        return { "report", "--archive", m_archive, "--format", "pdf", "--out", out };
    }

    QString path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // m_dir is declared before the two paths so it is built first, since their initialisers call
    // path(), which reads m_dir.
    QTemporaryDir m_dir;
    QString m_server = path("demo.db");
    QString m_archive = path("relatorio.raf");
};

TEST_F(OutputSafety, RefusesAnOutputThatWouldDamageAFileAndChangesNothing)
{
    const auto fifo = [this] {
        // mkfifo fails if the name already exists, so this callable may run only once per fixture.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0644), 0);
        return path("fifo");
    };
    // A node of the test's own: a fault must not be able to replace the
    // system's /dev/null, and only root may make one.
    const auto deviceNode = [this] {
        // When mknod is refused, as it is without root, the system's /dev/null is used instead;
        // either way the target is a character device.
        if (::mknod(QFile::encodeName(path("nulo")).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return QStringLiteral("/dev/null");
        return path("nulo");
    };
    const auto linkToAFile = [this] {
        writeTestFile(path("vitima"), "não mexa");
        // The target exists, so a write through the link would change vitima.
        QFile::link(path("vitima"), path("link.pdf"));
        return path("link.pdf");
    };
    const auto danglingLink = [this] {
        // The link points at a name that does not exist; following it would create a file that
        // --out never named.
        QFile::link(path("vitima-nova"), path("solto.db"));
        return path("solto.db");
    };
    const auto readOnly = [this] {
        // Mode 0444: the program must refuse rather than change the mode or replace the file.
        writeTestFile(path("assinado.pdf"), "relatório assinado", 0444);
        return path("assinado.pdf");
    };
    // Another name for the same inode as --server: comparing paths alone would miss it, so the
    // refusal has to come from comparing the files themselves.
    const auto hardLinkToTheServer = [this] {
        EXPECT_EQ(
            ::link(QFile::encodeName(m_server).constData(), QFile::encodeName(path("outro-nome.pdf")).constData()), 0);
        return path("outro-nome.pdf");
    };
    // The CSV command writes base + .sintese.csv, so linking that name to the server and passing
    // the bare base copia makes the first output file the input database.
    const auto csvBaseOfTheServer = [this] {
        EXPECT_EQ(
            ::link(QFile::encodeName(m_server).constData(), QFile::encodeName(path("copia.sintese.csv")).constData()),
            0);
        return path("copia");
    };
    const auto folder = [this] {
        // An --out naming an existing folder is a usage error with exit 2, not a refused write.
        QDir(m_dir.path()).mkdir(QStringLiteral("pasta"));
        return path("pasta");
    };
    // Wraps a fixed path in the same callable shape as the lambdas that create their targets.
    const auto given = [](const QString &out) { return [out] { return out; }; };

    // out is a callable, so each case builds its target only when the loop reaches it; command
    // takes that path and returns the full argument list.
    const struct {
        const char *name;
        std::function<QString()> out;
        std::function<QStringList(const QString &out)> command;
        int exitCode;
        const char *message;
    } cases[] = {
        { "pdf over --server", given(m_server), [this](const QString &out) { return report("pdf", out); }, 1,
            "é o arquivo de entrada" },
        { "archive over --server", given(m_server), [this](const QString &out) { return report("archive", out); }, 1,
            "é o arquivo de entrada" },
        { "csv over a hard link to --server", csvBaseOfTheServer,
            [this](const QString &out) { return report("csv", out); }, 1, "é o arquivo de entrada" },
        { "pdf over --archive", given(m_archive), [this](const QString &out) { return archiveToPdf(out); }, 1,
            "é o arquivo de entrada" },
        { "pdf over a hard link to --server", hardLinkToTheServer,
            [this](const QString &out) { return report("pdf", out); }, 1, "é o arquivo de entrada" },
        { "pdf to a FIFO", fifo, [this](const QString &out) { return archiveToPdf(out); }, 1, "é um FIFO" },
        { "pdf to a device", deviceNode, [this](const QString &out) { return archiveToPdf(out); }, 1,
            "é um dispositivo" },
        { "pdf through a link", linkToAFile, [this](const QString &out) { return archiveToPdf(out); }, 1,
            "é um link simbólico" },
        { "pdf over a read-only file", readOnly, [this](const QString &out) { return archiveToPdf(out); }, 1,
            "somente leitura" },
        { "csv into a folder", folder, [this](const QString &out) { return report("csv", out); }, 2,
            "indica uma pasta" },
        { "csv into a name ending in /", given(m_dir.path() + QLatin1Char('/')),
            [this](const QString &out) { return report("csv", out); }, 2, "indica uma pasta" },
        { "database through a dangling link", danglingLink, [](const QString &out) { return demoDb(out); }, 1,
            "é um link simbólico" },
    };
    // The snapshots are taken after the target is made and before the run; equal snapshots
    // afterwards show that nothing in the folder, and not the target itself, was created, removed
    // or changed.
    for (const auto &c : cases) {
        const QString out = c.out();
        const QStringList before = folderSnapshot(m_dir.path());
        const QString outBefore = entrySnapshot(out);
        const ProgramRun run = runProgram(c.command(out), passwords());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(folderSnapshot(m_dir.path()), before) << c.name;
        EXPECT_EQ(entrySnapshot(out), outBefore) << c.name;
    }
}

TEST_F(OutputSafety, AReplacedFileKeepsItsPermissionsAndNoPredictablePartialNameIsUsed)
{
    const QString pdf = path("relatorio.pdf");
    // The old file has mode 0640, and the replacement must keep it instead of taking the new
    // file's default mode.
    writeTestFile(pdf, "relatório anterior", 0640);
    // A link where the partial file used to be written, and a partial file
    // left by a run that was killed.
    QFile::link(path("vitima"), pdf + QStringLiteral(".part"));
    // A hidden partial name of the program's own shape: if a run reused such a fixed name instead
    // of a fresh one, this leftover would be overwritten or removed.
    writeTestFile(path(".relatorio.pdf.Ab12Cd34Ef56.part"), "sobra");
    const QStringList plantedBefore { entrySnapshot(pdf + QStringLiteral(".part")),
        entrySnapshot(path(".relatorio.pdf.Ab12Cd34Ef56.part")) };

    // The environment is empty because converting an archive needs no passwords.
    const ProgramRun run = runProgram(archiveToPdf(pdf), QProcessEnvironment());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
    EXPECT_EQ(permissionsOf(pdf), 0640u);
    EXPECT_EQ((QStringList { entrySnapshot(pdf + QStringLiteral(".part")),
                  entrySnapshot(path(".relatorio.pdf.Ab12Cd34Ef56.part")) }),
        plantedBefore);
    // The .part link pointed at vitima, which never existed; its absence shows that nothing was
    // written through the link.
    EXPECT_FALSE(QFile::exists(path("vitima")));
}

TEST(OutputSafetyOfDemoDb, OfTwoRunsOnOneFileOneWinsAndTheOtherSaysItWroteNothing)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("demo.db"));
    // One day against two days gives the two runs different contents, so the row count below shows
    // whose file survived.
    const std::vector<ProgramRun> runs = runProgramsTogether({ demoDb(out, "1"), demoDb(out, "2") }, passwords());
    ASSERT_EQ(runs.size(), 2u);
    // Whichever run exited 0 is the winner; if run 0 failed, run 1 must be the one that succeeded,
    // which the next assertion checks.
    const int winner = runs[0].exitCode == 0 ? 0 : 1;
    const ProgramRun &loser = runs[1 - winner];
    ASSERT_EQ(runs[winner].exitCode, 0) << runs[winner].err.toStdString();
    EXPECT_NE(loser.exitCode, 0) << loser.out.toStdString();
    // The loser may find the file already there, or see it appear or change during its own write;
    // either message is accepted.
    EXPECT_TRUE(loser.err.contains(QStringLiteral("já existe"))
        || loser.err.contains(QStringLiteral("criado ou trocado por outro programa")))
        << loser.err.toStdString();
    // Only demo.db remains, hidden entries included, so neither run left a partial file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("demo.db") });
    EXPECT_EQ(permissionsOf(out), 0600u);

    // The file is the winner's: its rows are those the winner counted.
    const ProgramRun count = runProgram({ "sql", "--server", out, "--user", "demo", "--role", "ORBEX_USER" },
        passwords(), QStringLiteral("SELECT COUNT(*) FROM ORBEX_PCP.LOTE_ENTRADA;\n"));
    ASSERT_EQ(count.exitCode, 0) << count.err.toStdString();
    // value(1) is the second non-empty line, the first data row after the header; it is empty if
    // sql printed nothing.
    const QString counted = count.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(1);
    // The winner's output lists each table followed by its count; finding this table with the
    // counted rows and a newline ties the surviving file to that run.
    EXPECT_TRUE(runs[winner].out.contains(QStringLiteral("ORBEX_PCP.LOTE_ENTRADA ") + counted + QLatin1Char('\n')))
        << counted.toStdString() << " rows; the winner said:\n"
        << runs[winner].out.toStdString();
}

} // namespace
