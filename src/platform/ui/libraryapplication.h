#pragma once

#include <QWidget>

#include <memory>

class QApplication;

namespace ui {

// The library's application object. A host that already runs Qt keeps its
// QApplication and the library adopts it; otherwise the library makes its
// own. Either way the library's windows never end the host's event loop, and
// only an application the library made is destroyed with it.
class LibraryApplication {
public:
    LibraryApplication();
    ~LibraryApplication();
    LibraryApplication(const LibraryApplication &) = delete;
    LibraryApplication &operator=(const LibraryApplication &) = delete;

    // The hidden top-level window that owns the library's later windows,
    // made the first time it is asked for.
    QWidget *hiddenWindow();

    // Destroys the windows the hidden window owns (report windows still
    // open), leaving the application object itself.
    void releaseWindows();

private:
    std::unique_ptr<QApplication> m_own;
    std::unique_ptr<QWidget> m_hiddenWindow;
};

} // namespace ui
