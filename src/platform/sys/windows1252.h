#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the ANSI code page of Brazilian Windows. The host hands the
// library its parameters in it, and the notification logs are written in it so
// that their readers on the host side see the same bytes as ever.
namespace sys {

// Characters that the code page cannot hold become '?', as Windows writes them.
QByteArray toWindows1252(QStringView text);

// Every byte has a character: the five bytes that the code page leaves
// undefined become the C1 control of the same number, as Windows reads them.
QString fromWindows1252(QByteArrayView bytes);

} // namespace sys
