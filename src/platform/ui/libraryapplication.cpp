#include "platform/ui/libraryapplication.h"

#include <QApplication>

#include <cstdlib>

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

} // namespace

LibraryApplication::LibraryApplication()
{
    if (QApplication::instance() != nullptr)
        return;
    chooseOffscreenWithoutDisplay();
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

} // namespace ui
