#pragma once

#include <QString>

namespace sys {

// Folder of the running process's executable file (the host program, not this
// library), ending with a path separator.
QString executableFolder();

} // namespace sys
