#include "platform/ui/libraryapplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {
namespace {

// QApplication keeps references to its arguments for its whole life.
int g_argc = 1;
char g_programName[] = "sintese-desossa";
char *g_argv[] = { g_programName, nullptr };

// A host on a server without a display still loads the library and prints
// reports: Qt then draws off screen instead of aborting.
void chooseOffscreenWithoutDisplay()
{
    const bool hasDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!hasDisplay && std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

// Whether the path is, or now is made, a real directory of this user that
// nobody else may enter; a link, another user's folder or looser permissions
// are left as they are.
bool ensurePrivateFolder(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status { };
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & 0777) == 0700;
}

// Qt keeps per-user runtime files in XDG_RUNTIME_DIR, which only a login
// session sets: a service, a scheduled job or a container has none. Qt then
// warns on every start, about nothing the user can change, and falls back to
// a folder in the temp dir. We provide that folder ourselves, held to the
// platform's rule (owner only); when it cannot be had safely the variable
// stays unset and Qt's own warnings tell what is wrong.
void provideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(::geteuid());
    if (ensurePrivateFolder(folder))
        qputenv("XDG_RUNTIME_DIR", folder);
}

} // namespace

LibraryApplication::LibraryApplication()
{
    if (QApplication::instance() != nullptr)
        return;
    chooseOffscreenWithoutDisplay();
    provideRuntimeFolder();
    m_own = std::make_unique<QApplication>(g_argc, g_argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

LibraryApplication::~LibraryApplication()
{
    m_hiddenWindow.reset();
    m_own.reset();
}

QWidget *LibraryApplication::hiddenWindow()
{
    if (!m_hiddenWindow) {
        m_hiddenWindow = std::make_unique<QWidget>();
        m_hiddenWindow->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return m_hiddenWindow.get();
}

void LibraryApplication::releaseWindows()
{
    if (!m_hiddenWindow)
        return;
    for (QWidget *window : m_hiddenWindow->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (window->isWindow())
            delete window;
    }
}

} // namespace ui
