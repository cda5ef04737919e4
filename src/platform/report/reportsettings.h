#pragma once

#include <QString>

namespace report {

// How a report prints when nobody chooses otherwise: printer, device, the
// files it may print to, and what its viewer offers.
struct ReportSettings {
    QString printerName;
    QString binName;
    QString documentName;
    bool duplex = false;
    bool saveDeviceSettings = false;
    bool cachePages = false;
    QString defaultDevice;

    bool allowPrintToFile = false;
    QString defaultFileFormat;
    QString textFileName;
    bool allowPrintToArchive = false;
    QString archiveFileName;
    QString emailFormat;

    bool viewerThumbnails = false;
    bool viewerOutline = false;
    bool viewerTextSearch = false;

    bool pdfEmbedFontSubsets = false;
    bool pdfEncrypted = false;
    int pdfImageCompressionLevel = 0;
};

// A file name of the settings with "($MyDocuments)" replaced by the user's
// documents folder and the separators of this system.
QString expandFileName(const QString &fileName);

} // namespace report
