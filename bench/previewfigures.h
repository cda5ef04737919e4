#pragma once

#include <QString>

// The 30-day report in the preview window, in this process, as the library
// shows it: the report's data read once, then, a few times side by side, the
// pages generated alone and the same report opened in the preview window.
// Prints how soon the first page is on screen against the whole generation,
// and what painting a page at page width costs against generating it.
// Returns the exit status for the process.
int runPreviewFigures(const QString &file);

// The argument that makes the program measure the preview and nothing else.
inline constexpr const char *kPreviewRunArgument = "--preview-run";
