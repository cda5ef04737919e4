#pragma once

#include <stdexcept>

// A command used the wrong way: the message tells what to change, and the
// program exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
