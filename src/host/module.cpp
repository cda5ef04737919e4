// The library's load and unload hooks: the dynamic loader runs them when the
// host loads and unloads the shared library, on the host's loading thread.
// The mapping tables have hooks of their own, which run before and after.
//
// The loader may run the start block before the constructors of other
// files' namespace-scope objects: what it reaches keeps its constants
// constexpr (QLatin1StringView, not QString).

#include "host/librarylifecycle.h"

namespace host {

namespace {

[[gnu::constructor]] void onLibraryLoad()
{
    startLibrary();
}

// A host that unloads without LibExit still gets everything released.
[[gnu::destructor]] void onLibraryUnload()
{
    unloadLibrary();
}

} // namespace

} // namespace host
