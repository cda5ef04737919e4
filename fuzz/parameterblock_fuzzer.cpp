// Parses each input as the parameter block the host hands over and looks up
// every name the library reads from it.

#include "host/parameterblock.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The host hands a NUL-terminated block; an input with a NUL inside ends there.
    const std::string block(reinterpret_cast<const char *>(data), size);
    const host::ParameterBlock parsed = host::ParameterBlock::parse(block.c_str());
    for (const char16_t *name : { u"SERVER NAME", u"USER NAME", u"PASSWORD", u"DEFAULT COMPANY", u"" })
        static_cast<void>(parsed.value(QStringView(name)));
    return 0;
}
