#pragma once

#include <QByteArray>

namespace demodata {

// A small company logo as a Windows bitmap file (BITMAPFILEHEADER,
// BITMAPINFOHEADER, 24-bit pixels bottom-up), as ERP logos are stored.
QByteArray makeLogoBitmap();

} // namespace demodata
