/*
 * Appends one notification to a daily text file. appendNotification makes the LogPDV folder under
 * the context's host folder and names the file from the prefix and the context's date. It then
 * shapes the text with linesFor, converts it to Windows-1252 and writes it through AppendFile.
 * Each call opens, appends and closes the file again, so nothing stays open between calls.
 */
#include "session/notificationlog.h"

#include "platform/sys/datetimeformat.h"
#include "platform/sys/executable.h"
#include "platform/sys/inouterror.h"
#include "platform/sys/windows1252.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace session {

namespace {

constexpr QLatin1StringView kFolder { "LogPDV" };
constexpr QLatin1StringView kDefaultPrefix { "Notificacoes_" };
constexpr QLatin1StringView kCrLf { "\r\n" };

QString logFileName(const QString &nome, const QDateTime &now)
{
    const QString prefix = nome.isEmpty() ? kDefaultPrefix : nome;
    // The name changes with the context's local date, so lines written after midnight start a new
    // file.
    return prefix + now.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
}

QString linesFor(const QString &msg, const NotificationLogContext &context)
{
    // INICIO is tested first, so a text holding both words is written as a block start, with no
    // timestamp and no extra empty line.
    if (msg.contains(QLatin1String("INICIO")))
        return msg + kCrLf;
    if (msg.contains(QLatin1String("FIM")))
        return msg + kCrLf + kCrLf;
    const QString timestamp = sys::formatDateTime(u"dd/mm/yyyy hh:mm:ss", context.now, context.formatSettings);
    return timestamp + QStringLiteral(" - ") + msg + kCrLf;
}

// An open file descriptor that is closed on every path; close() reports
// the failure that the destructor cannot.
class AppendFile {
public:
    explicit AppendFile(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644))
    {
        if (m_fd < 0)
            throw sys::InOutError(errno);
    }
    AppendFile(const AppendFile &) = delete;
    AppendFile &operator=(const AppendFile &) = delete;
    ~AppendFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    void write(const QByteArray &bytes)
    {
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
            // A write interrupted by a signal is retried; a short write loops on the remaining
            // bytes.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw sys::InOutError(errno);
            written += n;
        }
    }

    void close()
    {
        const int fd = m_fd;
        // The descriptor is cleared before closing, so the destructor never closes it a second
        // time, even when close fails.
        m_fd = -1;
        if (::close(fd) != 0)
            throw sys::InOutError(errno);
    }

private:
    int m_fd;
};

} // namespace

void appendNotification(const QString &msg, const QString &nome, const NotificationLogContext &context)
{
    const QString folder = context.hostFolder + kFolder + QLatin1Char('/');
    // A folder that cannot be made drops the message without any error.
    if (!QDir().mkpath(folder))
        return;

    AppendFile file(folder + logFileName(nome, context.now));
    file.write(sys::toWindows1252(linesFor(msg, context)));
    file.close();
}

NotificationLogContext currentNotificationLogContext()
{
    return { sys::executableFolder(), QDateTime::currentDateTime(), sys::libraryFormatSettings() };
}

} // namespace session
