#pragma once

#include "platform/report/pagemodel.h"

#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QSize>

#include <optional>
#include <stdexcept>

namespace report {

// The stream version of an archive, its records and the pages inside them
// alike; changing it changes the file format.
constexpr QDataStream::Version kArchiveStreamVersion = QDataStream::Qt_6_0;

// A picture that an archive's reader will not decode: its size alone breaks
// a limit of PictureDecoder. The reader words the message for the user.
class PictureRefused : public std::runtime_error {
public:
    enum class Reason { TooLarge, OverBudget };

    PictureRefused(Reason reason, QSize size)
        : std::runtime_error("picture refused")
        , m_reason(reason)
        , m_size(size)
    {
    }

    Reason reason() const { return m_reason; }
    QSize size() const { return m_size; }

private:
    Reason m_reason;
    QSize m_size;
};

// Decodes the pictures of one archive. The pixel size is read from the PNG
// header and checked before any pixel is decoded, so that a few kilobytes of
// file cannot ask for gigabytes of memory. A picture repeated on every page
// (the company's logo) is decoded once and shared.
class PictureDecoder {
public:
    // No side longer than the long side of an A3 sheet at the 1,200 dpi that
    // printers and the PDF writer work at (19,843 dots): a report never
    // needs a finer picture than its device prints.
    static constexpr int kMaxSide = 20000;
    // Everything decoding allocates for one archive's pictures, the PNG's
    // own pixels and their conversion alike. A full A4 page at 300 dpi is
    // 35 MB and the report's logo well under 1 MB, so this holds every
    // report with room to spare. Qt's image reader, which has a smaller
    // limit of its own, is given this one, so that a picture within it is
    // never refused as if it were damaged.
    static constexpr qint64 kMaxDecodedMegabytes = 256;
    static constexpr qint64 kMaxDecodedBytes = kMaxDecodedMegabytes * 1024 * 1024;

    // The picture stored as `png` in `format`; nothing when the bytes are not
    // such a picture. Raises PictureRefused past a limit and std::bad_alloc
    // when memory runs out, so that a picture never goes missing silently.
    std::optional<QImage> decode(const QByteArray &png, quint32 format);

private:
    QImage decodeNew(const QByteArray &png, QImage::Format format);

    QHash<QPair<QByteArray, quint32>, QImage> m_decoded;
    qint64 m_decodedBytes = 0;
};

// One page as the bytes an archive stores: every item with its exact values,
// colours as 16-bit RGBA, images as PNG together with their pixel format, so
// that decoding gives back a page equal to the one encoded.
QByteArray encodePage(const Page &page);

// The page in `bytes`, or nothing when they are not exactly one encoded page
// or hold a value no writer produces. Pictures go through `pictures`.
std::optional<Page> decodePage(const QByteArray &bytes, PictureDecoder &pictures);

} // namespace report
