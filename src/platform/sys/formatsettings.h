#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace sys {

// The run time's format settings: the separators and patterns with which the
// library turns dates and numbers into text and back. Patterns use the
// run time's letters ("dd/mm/yyyy"), in which '/' and ':' stand for the
// separators below.
struct FormatSettings {
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");

    // Separators as the workstation's locale writes them.
    static FormatSettings fromLocale(const QLocale &locale);

    // The settings for a workstation whose locale is 'system': its own, or
    // Brazil's when it has none (the C locale).
    static FormatSettings forWorkstation(const QLocale &system);
};

// The library's own settings, read from the workstation's locale the first
// time they are needed; the library's start-up adjusts them.
FormatSettings &libraryFormatSettings();

} // namespace sys
