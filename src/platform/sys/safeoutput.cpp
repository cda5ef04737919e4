/*
 * Writes an output file under a random hidden name beside its target and moves it over the target
 * only on commit(). The constructor opens the target's folder once, checks the target and records
 * its identity in m_before, then creates the partial file or private folder. The caller then
 * writes through device(), or lets another library create the file at partialPath(). commit()
 * gives the finished file its permissions and syncs it, checks the target again against m_before,
 * and renames over it. Every name is resolved with the *at calls against m_folder, so the lookups
 * stay in the folder opened at the start. removePartial() clears the partial name, which marks the
 * object as finished.
 */
#include "platform/sys/safeoutput.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>

namespace sys {

namespace {

// Letters and digits only: the partial name must not need quoting in a shell
// nor look like an option.
constexpr QLatin1StringView kNameAlphabet { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789" };
// 62^12 names: another process cannot guess the one in use.
constexpr int kRandomNameLength = 12;
// Collisions only come from names already taken by chance or by an
// attacker creating names as fast as they can; a few retries end both.
constexpr int kNameAttempts = 16;
// Leaves room for the dot, the random part and ".part" within the 255
// bytes a file name may have.
constexpr qsizetype kMaxNamePrefix = 200;
// Keeps only the read, write and execute bits of owner, group and others; the file-type bits and
// the setuid, setgid and sticky bits are dropped.
constexpr mode_t kPermissionBits = 0777;
// Used when /proc gives no umask.
constexpr mode_t kTypicalUmask = 022;

// For target "out.csv" this gives ".out.csv." plus 12 random letters or digits plus ".part". The
// leading dot hides the name from a plain directory listing. The longest result is 1 + 200 + 1 +
// 12 + 5 = 219 bytes.
QByteArray randomPartialName(const QByteArray &targetName)
{
    QByteArray name = '.' + targetName.left(kMaxNamePrefix) + '.';
    QRandomGenerator *random = QRandomGenerator::system();
    for (int i = 0; i < kRandomNameLength; ++i)
        name += kNameAlphabet.at(random->bounded(static_cast<int>(kNameAlphabet.size()))).toLatin1();
    return name + ".part";
}

// Read from /proc rather than set and restored with umask(), which would
// race with other threads creating files.
mode_t processUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        // readLine() keeps each line's newline, so an empty line only comes at the end of the
        // file.
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            // A line such as "Umask:\t0022" gives "0022" after mid(6) and trimmed(), which is
            // parsed in base 8.
            if (line.startsWith("Umask:"))
                return static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    // Also reached when no line starts with "Umask:".
    return kTypicalUmask;
}

// Only called for modes that are not regular files. Because the mode comes from an lstat that does
// not follow links, a link is reported as a link and not as what it points to.
QString kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("é um link simbólico");
    if (S_ISDIR(mode))
        return QStringLiteral("é uma pasta");
    if (S_ISFIFO(mode))
        return QStringLiteral("é um FIFO (pipe nomeado)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("é um dispositivo");
    if (S_ISSOCK(mode))
        return QStringLiteral("é um socket");
    return QStringLiteral("é um arquivo especial");
}

// The system's reason in the user's words, with what to do about it.
QString reasonOf(int error)
{
    // Codes with no listed case fall back to the system's own text for the number.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe; crie a pasta ou escolha outra");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para gravar na pasta; escolha outra pasta ou peça acesso a ela");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("não há espaço livre no disco; libere espaço e tente de novo");
    case EROFS:
        return QStringLiteral("o disco só permite leitura; escolha outra pasta");
    case ENAMETOOLONG:
        return QStringLiteral("o nome é longo demais; escolha um nome mais curto");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace

// For "/data/out.csv" the folder path is "/data" and the name "out.csv". A target ending in '/'
// has an empty file name and is refused. Nothing is created before createPartial(), so every
// refusal leaves the disk untouched.
SafeOutputFile::SafeOutputFile(const QString &target, const OutputFileOptions &options)
    : m_target(target)
    , m_options(options)
{
    const QFileInfo info(target);
    m_folderPath = info.path();
    m_name = QFile::encodeName(info.fileName());
    if (m_name.isEmpty() || m_name == "." || m_name == "..")
        throw OutputFileError(notRegularFile(QStringLiteral("o nome termina como o de uma pasta")));
    // Opened once, so later lookups use this same folder even if its path is renamed in the
    // meantime.
    m_folder = FileDescriptor(::open(QFile::encodeName(m_folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!m_folder.isOpen())
        failWithSystemError(errno);
    // Kept so that moveIntoPlace() can tell whether the target changed while the file was being
    // written.
    m_before = inspectTarget();
    if (m_before.exists && !m_options.replaceExisting)
        throw OutputFileError(QStringLiteral(
            "O arquivo de saída '%1' já existe. Nada foi gravado; escolha outro nome ou apague o arquivo.")
                                  .arg(m_target));
    createPartial();
}

// Removes the partial file of an object that was never committed. After a commit the partial name
// is empty, so this does nothing.
SafeOutputFile::~SafeOutputFile()
{
    removePartial();
}

// With a private folder this is folder/partial/name, where the other library creates the file;
// otherwise it is the partial file itself.
QString SafeOutputFile::partialPath() const
{
    if (m_options.staging == OutputFileOptions::Staging::PrivateFolder)
        return stagingPath() + QLatin1Char('/') + QFile::decodeName(m_name);
    return stagingPath();
}

QString SafeOutputFile::stagingPath() const
{
    return m_folderPath + QLatin1Char('/') + QFile::decodeName(m_partialName);
}

// Any earlier commit, whether it succeeded or failed, has cleared the partial name, so a second
// call is refused.
void SafeOutputFile::commit()
{
    if (m_partialName.isEmpty())
        throw std::logic_error("SafeOutputFile::commit called twice");
    try {
        FileDescriptor file = openFinishedFile();
        // A replaced file keeps its own permission bits. A new one gets newFileMode less the
        // umask: 0644 with a umask of 022 stays 0644, and 0666 with a umask of 027 gives 0640. The
        // partial was created with 0600, so this step is needed.
        const mode_t mode = m_before.exists ? m_before.mode & kPermissionBits : m_options.newFileMode & ~processUmask();
        // fchmod runs before fsync so that the new mode reaches the disk too. The result of close
        // is checked because some file systems only report a failed write there. release() stops
        // the descriptor from being closed a second time.
        if (::fchmod(file.get(), mode) != 0 || ::fsync(file.get()) != 0 || ::close(file.release()) != 0)
            failWithSystemError(errno);
        moveIntoPlace();
    } catch (...) {
        // Removes the partial file on every failure before the error goes on to the caller.
        removePartial();
        throw;
    }
    // After a rename the partial name no longer exists. After the linkat fallback this removes the
    // second name, so only the target remains.
    removePartial();
    // Syncing the folder makes the rename itself durable. The target is already in place when this
    // fails, so the message says that the file was written.
    if (::fsync(m_folder.get()) != 0)
        throw OutputFileError(QStringLiteral("O arquivo '%1' foi gravado, mas o disco não confirmou a gravação da "
                                             "pasta (%2); confira o arquivo antes de usá-lo.")
                                  .arg(m_target, reasonOf(errno)));
}

// Looks up the name without following a link. A missing target returns a state with exists false,
// and any other lookup failure is raised. The change time is recorded as well as the inode, so
// that moveIntoPlace() can tell a replacement apart.
SafeOutputFile::TargetState SafeOutputFile::inspectTarget() const
{
    struct stat status { };
    if (::fstatat(m_folder.get(), m_name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return {};
        failWithSystemError(errno);
    }
    if (!S_ISREG(status.st_mode))
        throw OutputFileError(notRegularFile(kindOf(status.st_mode)));
    // The new file is ours: replacing a file of another user would change
    // its owner behind that user's back.
    if (status.st_uid != ::geteuid())
        throw OutputFileError(QStringLiteral("O arquivo de saída '%1' pertence a outro usuário. Nada foi gravado; "
                                             "escolha outro nome ou peça ao dono que apague o arquivo.")
                                  .arg(m_target));
    // Checked on the bits, not by trying: root may write anything.
    if ((status.st_mode & S_IWUSR) == 0)
        throw OutputFileError(
            QStringLiteral("O arquivo de saída '%1' está protegido contra gravação (somente leitura). "
                           "Nada foi gravado; libere a gravação (chmod u+w) ou escolha outro nome.")
                .arg(m_target));
    const TargetState state { true, status.st_dev, status.st_ino, status.st_mode, status.st_ctim.tv_sec,
        status.st_ctim.tv_nsec };
    checkNotAnInput(state);
    return state;
}

// stat follows links, so an input reached through a symbolic link or a hard link to the same inode
// is caught. An input that cannot be stat'ed is skipped.
void SafeOutputFile::checkNotAnInput(const TargetState &target) const
{
    for (const QString &input : m_options.protectedInputs) {
        struct stat status { };
        if (::stat(QFile::encodeName(input).constData(), &status) == 0 && status.st_dev == target.device
            && status.st_ino == target.inode)
            throw OutputFileError(QStringLiteral("O arquivo de saída '%1' é o arquivo de entrada '%2'. Nada foi "
                                                 "gravado; escolha outro nome para a saída.")
                                      .arg(m_target, input));
    }
}

// Retries only when a name is taken (EEXIST). Any other failure is raised at once, and after 16
// names that are all taken, EEXIST is raised.
void SafeOutputFile::createPartial()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray name = randomPartialName(m_name);
        if (tryCreatePartial(name)) {
            m_partialName = name;
            openDevice();
            return;
        }
        if (errno != EEXIST)
            failWithSystemError(errno);
    }
    failWithSystemError(EEXIST);
}

// O_EXCL never opens an existing file nor follows a link in its place.
bool SafeOutputFile::tryCreatePartial(const QByteArray &name)
{
    // 0700: only this user may enter the private folder.
    if (m_options.staging == OutputFileOptions::Staging::PrivateFolder)
        return ::mkdirat(m_folder.get(), name.constData(), 0700) == 0;
    // Created with 0600; commit() sets the final mode.
    m_partial = FileDescriptor(
        ::openat(m_folder.get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    return m_partial.isOpen();
}

// With a private folder there is no device to open. The QFile uses the descriptor without owning
// it, so m_partial still closes it.
void SafeOutputFile::openDevice()
{
    if (m_options.staging == OutputFileOptions::Staging::PrivateFolder
        || m_device.open(m_partial.get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return;
    const QString reason = m_device.errorString();
    // The constructor is the caller, and a constructor that throws gets no destructor call, so the
    // partial is removed here.
    removePartial();
    throw cannotWrite(reason);
}

// For an open file, the buffered data is flushed and the descriptor is handed over, which leaves
// m_partial empty. For a private folder, the file the other library created is opened without
// following a link and must be a regular file.
FileDescriptor SafeOutputFile::openFinishedFile()
{
    if (m_options.staging == OutputFileOptions::Staging::OpenFile) {
        flushDevice();
        return std::move(m_partial);
    }
    FileDescriptor file(
        ::openat(m_folder.get(), (m_partialName + '/' + m_name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.isOpen() && errno == ENOENT)
        throw cannotWrite(QStringLiteral("o arquivo não chegou a ser criado"));
    struct stat status { };
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0)
        failWithSystemError(errno);
    if (!S_ISREG(status.st_mode))
        throw cannotWrite(QStringLiteral("o que foi criado não é um arquivo comum"));
    return file;
}

// The error is checked first because an earlier buffered write may already have failed.
void SafeOutputFile::flushDevice()
{
    // flush() reports a full disk that the buffered writes have not met yet.
    if (m_device.error() != QFileDevice::NoError || !m_device.flush())
        throw cannotWrite(m_device.errorString());
    m_device.close();
}

// Runs every check of inspectTarget() again: the kind of file, the owner, write permission and the
// protected inputs. The result must also match m_before in existence, device, inode and change
// time.
void SafeOutputFile::moveIntoPlace()
{
    if (!inspectTarget().isSameAs(m_before))
        throw OutputFileError(changedMeanwhile());
    const QByteArray source
        = m_options.staging == OutputFileOptions::Staging::PrivateFolder ? m_partialName + '/' + m_name : m_partialName;
    // A target that existed is replaced in one step by a plain rename.
    if (m_before.exists) {
        if (::renameat(m_folder.get(), source.constData(), m_folder.get(), m_name.constData()) != 0)
            failWithSystemError(errno);
        return;
    }
    // A target that appeared since the check is never overwritten: another
    // writer made it, and only one of us may report success.
    if (::renameat2(m_folder.get(), source.constData(), m_folder.get(), m_name.constData(), RENAME_NOREPLACE) == 0)
        return;
    // An EEXIST from linkat falls through to the check below, as one from renameat2 does.
    if (errno == EINVAL || errno == ENOSYS) {
        // File systems without RENAME_NOREPLACE: a hard link never replaces either.
        if (::linkat(m_folder.get(), source.constData(), m_folder.get(), m_name.constData(), 0) == 0)
            return;
    }
    if (errno == EEXIST)
        throw OutputFileError(changedMeanwhile());
    failWithSystemError(errno);
}

// Closes the device and the descriptor before removing the name. Clearing the name makes a second
// call do nothing.
void SafeOutputFile::removePartial() noexcept
{
    if (m_partialName.isEmpty())
        return;
    m_device.close();
    m_partial = FileDescriptor();
    if (m_options.staging == OutputFileOptions::Staging::PrivateFolder) {
        // What the other library left there (SQLite's journals) goes with it.
        QDir folder(stagingPath());
        // Removes each entry of the private folder before the folder itself.
        for (const QString &entry :
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            folder.remove(entry);
        ::unlinkat(m_folder.get(), m_partialName.constData(), AT_REMOVEDIR);
    } else {
        ::unlinkat(m_folder.get(), m_partialName.constData(), 0);
    }
    m_partialName.clear();
}

QString SafeOutputFile::notRegularFile(const QString &kind) const
{
    return QStringLiteral("O arquivo de saída '%1' não é um arquivo comum: %2. Nada foi gravado; escolha o nome de "
                          "um arquivo comum.")
        .arg(m_target, kind);
}

QString SafeOutputFile::changedMeanwhile() const
{
    return QStringLiteral("O arquivo de saída '%1' foi criado ou trocado por outro programa enquanto era gravado. "
                          "Nada foi gravado; confira se outra execução grava o mesmo arquivo e tente de novo.")
        .arg(m_target);
}

OutputFileError SafeOutputFile::cannotWrite(const QString &reason) const
{
    return OutputFileError(
        QStringLiteral("Não foi possível gravar o arquivo '%1': %2. Nada foi gravado.").arg(m_target, reason));
}

// Turns an errno value into an OutputFileError with the user-facing reason from reasonOf().
void SafeOutputFile::failWithSystemError(int error) const
{
    throw cannotWrite(reasonOf(error));
}

} // namespace sys
