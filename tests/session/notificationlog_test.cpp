/*
 * Checks session::appendNotification, which writes one line per message to a day's file in the
 * LogPDV folder under the host folder. The fixture builds each call's context from a temporary
 * folder and a fixed time, then reads the file back as bytes. Each test therefore compares exact
 * output: the time stamp and its separators, the marker lines written without a stamp, the CRLF
 * line ends, the file's name, and the two ways a call can fail.
 */
#include "session/notificationlog.h"

#include "platform/sys/inouterror.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace {

// Both times fall on the same day, so calls at either one write to the same day's file.
const QDateTime kMorning(QDate(2026, 3, 7), QTime(9, 5, 4));
const QDateTime kEvening(QDate(2026, 3, 7), QTime(18, 30, 0));

class NotificationLog : public ::testing::Test {
protected:
    // A context for a call at the given time, with default format settings; a test changes the
    // fields it needs before making the call.
    session::NotificationLogContext at(const QDateTime &now) const
    {
        return { hostFolder(), now, sys::FormatSettings {} };
    }
    // Ends in a slash, so the log folder's path is this folder followed directly by LogPDV.
    QString hostFolder() const { return m_dir.path() + QLatin1Char('/'); }
    QString logPath(const QString &fileName) const { return m_dir.path() + QStringLiteral("/LogPDV/") + fileName; }

    QByteArray contents(const QString &fileName) const
    {
        QFile file(logPath(fileName));
        // An absent file reads as a text no case expects, so a file that was never written fails
        // the comparison instead of matching an empty expectation.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

struct LineCase {
    const char16_t *msg;
    QByteArray written;
};

// Each message and the exact bytes it leaves in a fresh file. A plain message gets the date, the
// time and a dash. One holding the upper-case start marker is written bare. One holding the end
// marker is written bare with an empty line after it.
const LineCase kLines[] = {
    { u"Exportacao", "07/03/2026 09:05:04 - Exportacao\r\n" },
    { u"", "07/03/2026 09:05:04 - \r\n" },
    { u"== INICIO da carga ==", "== INICIO da carga ==\r\n" },
    { u"== FIM da carga ==", "== FIM da carga ==\r\n\r\n" },
    { u"INICIO e FIM", "INICIO e FIM\r\n" }, // the start marker wins
    { u"inicio e fim", "07/03/2026 09:05:04 - inicio e fim\r\n" }, // markers are upper case
    { u"FIMBRIA", "FIMBRIA\r\n\r\n" }, // FIM inside a word still ends a block
    { u"Produção concluída",
        "07/03/2026 09:05:04 - Produ\xE7\xE3o conclu\xED"
        "da\r\n" },
};

TEST_F(NotificationLog, WritesEachKindOfLine)
{
    for (const LineCase &c : kLines) {
        const QString prefix = QStringLiteral("caso_");
        // The file is removed before each case, so its content is only that case's line and not
        // the earlier ones appended to it.
        QFile::remove(logPath(QStringLiteral("caso_260307.txt")));
        session::appendNotification(QString::fromUtf16(c.msg), prefix, at(kMorning));
        EXPECT_EQ(contents(QStringLiteral("caso_260307.txt")), c.written) << QString::fromUtf16(c.msg).toStdString();
    }
}

// The name is the prefix, or Notificacoes_ when the prefix is empty, then the day as two-digit
// year, month and day, then .txt.
TEST_F(NotificationLog, NamesTheFileAfterThePrefixAndTheDay)
{
    const struct {
        const char *prefix;
        QDateTime now;
        const char *fileName;
    } cases[] = {
        { "", kMorning, "Notificacoes_260307.txt" },
        { "Exportacao_", kMorning, "Exportacao_260307.txt" },
        { "", QDateTime(QDate(2031, 12, 1), QTime(0, 0)), "Notificacoes_311201.txt" },
    };
    for (const auto &c : cases) {
        session::appendNotification(QStringLiteral("x"), QString::fromLatin1(c.prefix), at(c.now));
        EXPECT_TRUE(QFile::exists(logPath(QString::fromLatin1(c.fileName)))) << c.fileName;
    }
}

TEST_F(NotificationLog, AppendsToTheDaysFile)
{
    session::appendNotification(QStringLiteral("primeira"), QString(), at(kMorning));
    session::appendNotification(QStringLiteral("segunda"), QString(), at(kEvening));
    EXPECT_EQ(contents(QStringLiteral("Notificacoes_260307.txt")),
        "07/03/2026 09:05:04 - primeira\r\n07/03/2026 18:30:00 - segunda\r\n");
}

TEST_F(NotificationLog, UsesTheSeparatorsOfTheFormatSettings)
{
    session::NotificationLogContext context = at(kMorning);
    context.formatSettings.dateSeparator = QLatin1Char('.');
    context.formatSettings.timeSeparator = QLatin1Char('-');
    session::appendNotification(QStringLiteral("x"), QString(), context);
    EXPECT_EQ(contents(QStringLiteral("Notificacoes_260307.txt")), "07.03.2026 09-05-04 - x\r\n");
}

TEST_F(NotificationLog, GivesUpSilentlyWhenTheFolderCannotBeMade)
{
    // A plain file takes the log folder's name, so the folder cannot be made; the call must
    // neither throw nor write into that file.
    QFile blocker(m_dir.path() + QStringLiteral("/LogPDV"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_NO_THROW(session::appendNotification(QStringLiteral("x"), QString(), at(kMorning)));
    EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 0);
}

TEST_F(NotificationLog, RaisesTheSystemErrorWhenTheFileCannotBeOpened)
{
    // A folder takes the file's path, so opening it fails with EISDIR, which the error carries
    // both as its code and in its message.
    ASSERT_TRUE(QDir().mkpath(logPath(QStringLiteral("Notificacoes_260307.txt")))); // a folder in the file's place
    try {
        session::appendNotification(QStringLiteral("x"), QString(), at(kMorning));
        FAIL() << "no error raised";
    } catch (const sys::InOutError &error) {
        EXPECT_EQ(error.errorCode(), EISDIR);
        EXPECT_NE(std::string(error.what()).find("Erro de E/S 21"), std::string::npos) << error.what();
    }
}

} // namespace
