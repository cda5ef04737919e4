// Reads each input as the company logo's BMP file, as the report's header
// takes it from the database.

#include "qtmessages.h"

#include "session/serverroutines.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // Painting the logo converts it, which reads every pixel and the colour
    // table that indexed pixels point into.
    if (const std::optional<QImage> logo = session::logoFromBitmap(bytes))
        static_cast<void>(logo->convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return 0;
}
