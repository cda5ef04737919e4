// The library's load and unload hooks: the dynamic loader runs them when the
// host loads and unloads the shared library, on the host's loading thread.

#include "mapping/UMapeamentoDadosParaJSON.h"

namespace {

[[gnu::constructor]] void onLibraryLoad()
{
    buildMappingTables();
}

[[gnu::destructor]] void onLibraryUnload()
{
    releaseMappingTables();
}

} // namespace
