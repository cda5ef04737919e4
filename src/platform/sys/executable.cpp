/*
 * Finds the folder of the running executable through the /proc/self/exe link and returns it with
 * native separators and a trailing separator.
 */
#include "platform/sys/executable.h"

#include "platform/sys/inouterror.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace sys {

QString executableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed link read raises InOutError carrying the system error code.
    if (error)
        throw InOutError(error.value());
    const QString folder = QFileInfo(QString::fromStdString(executable.string())).absolutePath();
    return QDir::toNativeSeparators(folder + QLatin1Char('/'));
}

} // namespace sys
