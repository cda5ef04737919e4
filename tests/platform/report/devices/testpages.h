#pragma once

#include "platform/report/pagemodel.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace report::test {

inline const QSizeF a4Portrait(210, 297);

// Two A4 pages with every kind of item: accented texts in each alignment and
// style, lines, a grey filled rectangle with and without outline, an image
// with transparent pixels.
std::vector<Page> samplePages();

// A small picture whose pixels all differ, so that any change shows.
QImage sampleImage();

// Runs a command-line tool (pdftotext, pdffonts, pdfinfo, fc-match) and
// returns its standard output; empty when the tool could not run.
QString runPoppler(const QString &tool, const QStringList &arguments);

} // namespace report::test
