#include "bmplogo.h"

#include <cstdint>

namespace demodata {

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 48;
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

void putLittleEndian(QByteArray &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

struct Rgb {
    std::uint8_t red, green, blue;
};

// A dark green field with a gold band and a white stripe: a plausible brand.
Rgb pixelAt(int x, int y)
{
    const int fromTop = kHeight - 1 - y;
    if (fromTop >= 18 && fromTop < 30)
        return { 218, 165, 32 };
    if ((x + fromTop) % 24 < 3)
        return { 255, 255, 255 };
    return { 0, 90, 50 };
}

} // namespace

QByteArray makeLogoBitmap()
{
    const int rowSize = (kWidth * 3 + 3) / 4 * 4; // rows are padded to 4 bytes
    const int pixelBytes = rowSize * kHeight;
    const int offset = kFileHeaderSize + kInfoHeaderSize;

    QByteArray bmp;
    bmp.reserve(offset + pixelBytes);
    bmp.append("BM");
    putLittleEndian(bmp, std::uint32_t(offset + pixelBytes), 4);
    putLittleEndian(bmp, 0, 4); // reserved
    putLittleEndian(bmp, std::uint32_t(offset), 4);

    putLittleEndian(bmp, kInfoHeaderSize, 4);
    putLittleEndian(bmp, kWidth, 4);
    putLittleEndian(bmp, kHeight, 4); // positive: rows run bottom-up
    putLittleEndian(bmp, 1, 2); // planes
    putLittleEndian(bmp, 24, 2); // bits per pixel
    putLittleEndian(bmp, 0, 4); // BI_RGB, uncompressed
    putLittleEndian(bmp, std::uint32_t(pixelBytes), 4);
    putLittleEndian(bmp, 2835, 4); // 72 dpi, in pixels per metre
    putLittleEndian(bmp, 2835, 4);
    putLittleEndian(bmp, 0, 4); // colours used
    putLittleEndian(bmp, 0, 4); // important colours

    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb p = pixelAt(x, y);
            bmp.append(char(p.blue)).append(char(p.green)).append(char(p.red));
        }
        bmp.append(rowSize - kWidth * 3, '\0');
    }
    return bmp;
}

} // namespace demodata
