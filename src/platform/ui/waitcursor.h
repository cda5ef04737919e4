#pragma once

namespace ui {

// The hourglass while a step that makes the person wait runs; the normal
// cursor comes back when it goes, on every way out.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace ui
