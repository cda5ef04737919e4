#pragma once

#include <QIcon>

namespace ui {

// The pictures on the library's command buttons, drawn in code so that they
// are sharp at any size; each has a grey form for a disabled button.
enum class Picture {
    Printer, // print
    Preview, // a page under a magnifying glass: show on screen
    Search, // a magnifying glass: look up
    Exit, // an open door: close the window
    FirstPage,
    PriorPage,
    NextPage,
    LastPage,
};

QIcon picture(Picture which);

} // namespace ui
