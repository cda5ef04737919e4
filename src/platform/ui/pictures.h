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
    TickAll, // every box of a list ticked
    ClearAll, // every box cleared
    InvertTicks, // ticked boxes cleared and cleared ones ticked
};

QIcon picture(Picture which);

} // namespace ui
