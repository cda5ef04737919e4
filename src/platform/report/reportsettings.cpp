/*
 * Expands file names taken from report settings into paths for this system.
 */
#include "platform/report/reportsettings.h"

#include <QDir>
#include <QStandardPaths>

namespace report {

QString expandFileName(const QString &fileName)
{
    QString expanded = fileName;
    expanded.replace(
        QStringLiteral("($MyDocuments)"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Backslashes become slashes first, so QDir converts every separator whichever kind the
    // settings used.
    expanded.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(expanded);
}

} // namespace report
