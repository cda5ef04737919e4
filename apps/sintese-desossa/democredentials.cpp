/*
 * Produces, stores and reads back the demo database's two passwords: fresh ones come from the
 * system random source, are written once to an owner-only file, and are read back only after the
 * open descriptor proves to be a private regular file of this user. The environment can supply
 * both instead, and exportCredentials puts the chosen pair there for later steps of the run.
 */
#include "democredentials.h"

#include "secrets.h"

#include "platform/sys/filedescriptor.h"
#include "platform/sys/safeoutput.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// No 0/O, 1/l/I: the passwords may be read off a screen and typed.
constexpr QLatin1StringView kPasswordAlphabet { "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789" };
// Each of the 24 characters is one of the alphabet's letters and digits, drawn uniformly.
constexpr int kPasswordLength = 24;
// Far above two lines of generated passwords; a bigger file is not ours.
constexpr qsizetype kMaxFileSize = 4096;

std::string systemError(int error)
{
    return std::strerror(error);
}

std::string startOverHint(const QString &path)
{
    return " Para recomeçar com um banco de demonstração novo, apague a pasta "
        + QFileInfo(path).absolutePath().toStdString() + '.';
}

// Up to one byte more than the limit, so that an oversized file shows.
QByteArray readAtMost(int fd, qsizetype limit)
{
    // For a limit of 4096 the buffer holds 4097 bytes; a file that fills it is longer than the
    // limit, and the caller rejects it by size.
    QByteArray bytes(limit + 1, Qt::Uninitialized);
    qsizetype total = 0;
    while (total < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
        // A read interrupted by a signal is retried rather than reported.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw std::runtime_error(systemError(errno));
        if (n == 0)
            break;
        total += n;
    }
    // Drops the unfilled tail, so the result holds only bytes read; an empty file gives an empty
    // array.
    bytes.truncate(total);
    return bytes;
}

QString randomPassword()
{
    QRandomGenerator *random = QRandomGenerator::system();
    QString password;
    for (int i = 0; i < kPasswordLength; ++i)
        password += kPasswordAlphabet.at(random->bounded(static_cast<int>(kPasswordAlphabet.size())));
    return password;
}

QString nonEmptyVariable(const char *variable)
{
    const char *value = std::getenv(variable);
    // An unset variable and one set to an empty string both give an empty string, which the caller
    // treats as absent.
    return value == nullptr ? QString() : QString::fromUtf8(value);
}

// The ownership and mode of the open file, checked on the descriptor itself
// so that the file cannot be swapped between the check and the read.
void checkPrivate(int fd, const QString &path)
{
    struct stat status { };
    if (::fstat(fd, &status) != 0)
        throw std::runtime_error(
            "Não foi possível ler o arquivo de senhas " + path.toStdString() + ": " + systemError(errno));
    if (!S_ISREG(status.st_mode))
        throw std::runtime_error(
            "O arquivo de senhas " + path.toStdString() + " não é um arquivo comum." + startOverHint(path));
    if (status.st_uid != ::geteuid())
        throw std::runtime_error(
            "O arquivo de senhas " + path.toStdString() + " pertence a outro usuário." + startOverHint(path));
    // 077 covers every group and other bit: 0600 passes, while 0640 or 0604 fails.
    if ((status.st_mode & 077) != 0)
        throw std::runtime_error("O arquivo de senhas " + path.toStdString()
            + " pode ser lido ou alterado por outros usuários; permita o acesso somente ao dono (chmod 600)."
            + startOverHint(path));
}

// The file's "KEY=value" lines; blank lines and "#" comments are skipped.
// Messages name lines by number only: a line may hold a password.
DemoCredentials parseCredentials(const QByteArray &bytes, const QString &path)
{
    const auto malformed = [&path](const std::string &why) {
        return std::runtime_error(
            "O arquivo de senhas " + path.toStdString() + " está danificado: " + why + '.' + startOverHint(path));
    };
    // Checked before splitting, on the buffer readAtMost filled up to one byte past the limit.
    if (bytes.size() > kMaxFileSize)
        throw malformed("grande demais");

    std::optional<QString> account;
    std::optional<QString> role;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        // Dropping carriage returns accepts lines ending in CRLF; the empty piece after a final
        // newline is skipped as blank.
        const QString line = QString::fromUtf8(lines[number]).remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Everything before the first '=' is the key, compared exactly, so spaces around it make
        // it unknown; with no '=' the whole line is taken and the next check rejects it.
        const QString key = line.left(equals);
        std::optional<QString> *slot = key == QLatin1String(kDatabasePasswordVariable) ? &account
            : key == QLatin1String(kRolePasswordVariable)                              ? &role
                                                                                       : nullptr;
        // Refuses a line without '=', an unknown key, a key seen before or an empty value; the
        // message counts lines from 1, and a value may itself contain '='.
        if (equals < 0 || slot == nullptr || slot->has_value() || line.size() == equals + 1)
            throw malformed("linha " + std::to_string(number + 1) + " inesperada");
        *slot = line.mid(equals + 1);
    }
    if (!account || !role)
        throw malformed(std::string("faltam ") + kDatabasePasswordVariable + " ou " + kRolePasswordVariable);
    return { *account, *role };
}

} // namespace

std::optional<DemoCredentials> credentialsFromEnvironment()
{
    DemoCredentials credentials { nonEmptyVariable(kDatabasePasswordVariable),
        nonEmptyVariable(kRolePasswordVariable) };
    // Both must be present: one variable alone yields nothing, and the caller then falls back to
    // the file.
    if (credentials.accountPassword.isEmpty() || credentials.rolePassword.isEmpty())
        return std::nullopt;
    return credentials;
}

DemoCredentials generateCredentials()
{
    return { randomPassword(), randomPassword() };
}

void writeCredentialsFile(const QString &path, const DemoCredentials &credentials)
{
    // The partial file is the owner's alone from the moment it exists, and
    // so the file is once in place.
    sys::OutputFileOptions options;
    options.newFileMode = 0600;
    options.replaceExisting = false;
    sys::SafeOutputFile file(path, options);
    file.device().write(QByteArrayLiteral("# Senhas do banco de demonstração: a conta e o papel ORBEX_USER.\n")
        + kDatabasePasswordVariable + '=' + credentials.accountPassword.toUtf8() + '\n' + kRolePasswordVariable + '='
        + credentials.rolePassword.toUtf8() + '\n');
    file.commit();
}

DemoCredentials readCredentialsFile(const QString &path)
{
    // O_NOFOLLOW makes the open fail when the path is a symbolic link, and O_CLOEXEC keeps the
    // descriptor out of any program this process starts.
    const sys::FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.isOpen())
        throw std::runtime_error("Não foi possível abrir o arquivo de senhas " + path.toStdString() + ": "
            + systemError(errno) + '.' + startOverHint(path));
    // Ownership and mode are checked before any byte is read, so a refused file is never parsed.
    checkPrivate(file.get(), path);
    return parseCredentials(readAtMost(file.get(), kMaxFileSize), path);
}

void exportCredentials(const DemoCredentials &credentials)
{
    qputenv(kDatabasePasswordVariable, credentials.accountPassword.toUtf8());
    qputenv(kRolePasswordVariable, credentials.rolePassword.toUtf8());
}
