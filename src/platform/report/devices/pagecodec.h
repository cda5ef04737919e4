#pragma once

#include "platform/report/pagemodel.h"

#include <QByteArray>
#include <QDataStream>

#include <optional>

namespace report {

// The stream version of an archive, its records and the pages inside them
// alike; changing it changes the file format.
constexpr QDataStream::Version kArchiveStreamVersion = QDataStream::Qt_6_0;

// One page as the bytes an archive stores: every item with its exact values,
// images as PNG together with their pixel format, so that decoding gives back
// a page equal to the one encoded.
QByteArray encodePage(const Page &page);

// The page in `bytes`, or nothing when they are not exactly one encoded page.
std::optional<Page> decodePage(const QByteArray &bytes);

} // namespace report
