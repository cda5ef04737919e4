#pragma once

#include <exception>

namespace ui {

// Ends the current user action at once and without a message: the handler
// boundary (guarded) swallows it. Raised where going on would be wrong but
// the person has nothing to be told, such as a second click on a command that
// is still running.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace ui
