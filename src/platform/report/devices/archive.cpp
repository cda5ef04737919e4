/*
 * Writes report pages to an archive file and reads them back. As a Device, ArchiveDevice opens a
 * SafeOutputFile in begin, writes the header, appends one checksummed record per page and finishes
 * with an end record before committing the file. readArchive checks the header, then reads records
 * until the end record. It turns each failure (a foreign file, a newer format, a bad checksum, a
 * wrong count, too many pages, a refused picture, lack of memory) into a ReportError naming the
 * file. ArchiveReader loads every page when it is built and replays them to any Device.
 */
#include "platform/report/devices/archive.h"

#include "platform/report/devices/pagecodec.h"
#include "platform/report/reporterror.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <new>
#include <stdexcept>

namespace report {

namespace {

// The layout of an archive: magic, format version, then one record per page
// (its encoded bytes and their checksum) and an end record with the page
// count, so that a file cut anywhere is told from a complete one.
constexpr quint32 magic = 0x53445047; // "SDPG"
// Readers accept versions 1 through this one: 0 counts as damage and a higher value as a newer
// program's file.
constexpr quint16 formatVersion = 1;

// The tag byte before each record; any other value makes the file damaged.
enum class Record : quint8 { Page = 1, End = 2 };

ReportError notAnArchive(const QString &fileName)
{
    return ReportError(QStringLiteral("O arquivo '%1' não é um arquivo de páginas de relatório. Escolha um arquivo "
                                      "gravado pelo relatório (formato de arquivo de páginas).")
                           .arg(fileName));
}

ReportError damaged(const QString &fileName)
{
    return ReportError(QStringLiteral(
        "O arquivo '%1' está incompleto ou corrompido. Gere o arquivo de páginas novamente a partir do relatório.")
                           .arg(fileName));
}

ReportError newerVersion(const QString &fileName, quint16 version)
{
    return ReportError(QStringLiteral("O arquivo '%1' foi gravado por uma versão mais nova do programa (formato %2; "
                                      "esta versão lê até o formato %3). Atualize o programa para abri-lo.")
                           .arg(fileName)
                           .arg(version)
                           .arg(formatVersion));
}

// A report of a year of the largest plants' production is some 20,000
// pages; five times that is no report's.
constexpr std::size_t kMaxPages = 100000;

// Groups digits the Brazilian way for the messages, so 100000 reads "100.000".
QString brazilian(qint64 number)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(number);
}

ReportError tooManyPages(const QString &fileName)
{
    return ReportError(QStringLiteral("O arquivo '%1' tem mais de %2 páginas, mais do que um relatório gera. Gere o "
                                      "relatório em partes menores, por períodos mais curtos.")
                           .arg(fileName, brazilian(kMaxPages)));
}

// pageIndex is zero-based and shown one-based. TooLarge means one side past kMaxSide; the other
// reason means the decoded images together pass kMaxDecodedMegabytes.
ReportError pictureRefused(const QString &fileName, std::size_t pageIndex, const PictureRefused &refused)
{
    const QString size
        = QStringLiteral("%1 × %2").arg(brazilian(refused.size().width()), brazilian(refused.size().height()));
    const QString page = brazilian(qint64(pageIndex) + 1);
    if (refused.reason() == PictureRefused::Reason::TooLarge)
        return ReportError(QStringLiteral("O arquivo '%1' tem na página %2 uma imagem de %3 pixels, maior que o limite "
                                          "de %4 pixels por lado. Gere o arquivo de páginas novamente a partir do "
                                          "relatório, com uma imagem menor.")
                               .arg(fileName, page, size, brazilian(PictureDecoder::kMaxSide)));
    return ReportError(QStringLiteral("As imagens do arquivo '%1' ocupariam mais de %2 MB de memória: a imagem de %3 "
                                      "pixels da página %4 passa desse limite. Gere o arquivo de páginas novamente a "
                                      "partir do relatório, com imagens menores.")
                           .arg(fileName, brazilian(PictureDecoder::kMaxDecodedMegabytes), size, page));
}

ReportError outOfMemory(const QString &fileName)
{
    return ReportError(
        QStringLiteral("Não há memória suficiente para ler o arquivo '%1'. Feche outros programas e tente novamente.")
            .arg(fileName));
}

// Existence is checked first so that a missing file gets its own message, apart from the open
// error's text.
void openForReading(QFile &file)
{
    if (!QFileInfo::exists(file.fileName()))
        throw ReportError(QStringLiteral("O arquivo '%1' não existe.").arg(file.fileName()));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Não foi possível ler o arquivo '%1': %2").arg(file.fileName(), file.errorString()));
}

// The magic is checked first, so an unrelated file is reported as no archive rather than damaged;
// a stream cut after the magic is damage.
void readHeader(QDataStream &stream, const QString &fileName)
{
    quint32 storedMagic = 0;
    stream >> storedMagic;
    if (stream.status() != QDataStream::Ok || storedMagic != magic)
        throw notAnArchive(fileName);
    quint16 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version == 0)
        throw damaged(fileName);
    if (version > formatVersion)
        throw newerVersion(fileName, version);
}

// The limit is checked before the record is read, so pageIndex 100000, the 100,001st page, fails
// without decoding it. The checksum covers exactly the encoded bytes the writer summed.
Page readPageRecord(QDataStream &stream, const QString &fileName, std::size_t pageIndex, PictureDecoder &pictures)
{
    if (pageIndex >= kMaxPages)
        throw tooManyPages(fileName);
    QByteArray bytes;
    quint16 checksum = 0;
    stream >> bytes >> checksum;
    if (stream.status() != QDataStream::Ok || qChecksum(bytes) != checksum)
        throw damaged(fileName);
    std::optional<Page> page;
    try {
        page = decodePage(bytes, pictures);
    } catch (const PictureRefused &refused) {
        throw pictureRefused(fileName, pageIndex, refused);
    }
    if (!page)
        throw damaged(fileName);
    return std::move(*page);
}

// The count must equal the pages read and nothing may follow, so appended bytes or lost records
// both read as damage.
void readEndRecord(QDataStream &stream, const QString &fileName, std::size_t pagesRead)
{
    quint32 pageCount = 0;
    stream >> pageCount;
    if (stream.status() != QDataStream::Ok || pageCount != pagesRead || !stream.atEnd())
        throw damaged(fileName);
}

// One decoder serves every page of the file. A file cut before its end record fails when the next
// tag cannot be read.
std::vector<Page> readPages(QDataStream &stream, const QString &fileName)
{
    PictureDecoder pictures;
    std::vector<Page> pages;
    for (;;) {
        quint8 record = 0;
        stream >> record;
        if (stream.status() != QDataStream::Ok)
            throw damaged(fileName);
        switch (Record(record)) {
        case Record::Page:
            pages.push_back(readPageRecord(stream, fileName, pages.size(), pictures));
            break;
        case Record::End:
            readEndRecord(stream, fileName, pages.size());
            return pages;
        default:
            throw damaged(fileName);
        }
    }
}

} // namespace

// Only stores the name and options; nothing touches the disk until begin.
ArchiveDevice::ArchiveDevice(const QString &fileName, const sys::OutputFileOptions &options)
    : m_fileName(fileName)
    , m_options(options)
{
}

ArchiveDevice::~ArchiveDevice() = default;

// The previous file object is destroyed before a new one is made, so two never exist at once for
// the same name; the page count restarts for the end record.
void ArchiveDevice::begin(const QString &documentName)
{
    static_cast<void>(documentName);
    m_file.reset();
    m_file = std::make_unique<sys::SafeOutputFile>(m_fileName, m_options);
    m_stream.setDevice(&m_file->device());
    m_stream.setVersion(kArchiveStreamVersion);
    m_stream << magic << formatVersion;
    m_pageCount = 0;
}

// QDataStream writes the byte array with its length, which readPageRecord relies on to find the
// checksum after it.
void ArchiveDevice::page(const Page &page)
{
    if (!m_file)
        throw std::logic_error("ArchiveDevice::page called before begin");
    const QByteArray bytes = encodePage(page);
    m_stream << quint8(Record::Page) << bytes << qChecksum(bytes);
    ++m_pageCount;
}

// The stream is detached before commit so nothing more reaches the file. Resetting m_file
// afterwards makes a later page or end without begin raise logic_error.
void ArchiveDevice::end()
{
    if (!m_file)
        throw std::logic_error("ArchiveDevice::end called before begin");
    m_stream << quint8(Record::End) << m_pageCount;
    m_stream.setDevice(nullptr);
    m_file->commit();
    m_file.reset();
}

std::vector<Page> readArchive(const QString &fileName)
{
    QFile file(fileName);
    openForReading(file);
    return readArchive(file, fileName);
}

// The stream version must match the writer's. Only the page records can exhaust memory, so only
// they turn bad_alloc into the file's out-of-memory message.
std::vector<Page> readArchive(QIODevice &device, const QString &fileName)
{
    QDataStream stream(&device);
    stream.setVersion(kArchiveStreamVersion);
    readHeader(stream, fileName);
    try {
        return readPages(stream, fileName);
    } catch (const std::bad_alloc &) {
        throw outOfMemory(fileName);
    }
}

// The whole archive is read here, so every reading error comes from the constructor, before print.
ArchiveReader::ArchiveReader(const QString &fileName, ReportSettings settings)
    : m_pages(readArchive(fileName))
    , m_settings(std::move(settings))
{
}

// Follows the Device order: begin once, every page in file order (each reported by its own number
// to pageGenerated), then end. Returns the count of pages sent.
int ArchiveReader::print(Device &device, const PrintOptions &options)
{
    device.begin(m_settings.documentName);
    for (const Page &page : m_pages) {
        device.page(page);
        if (options.pageGenerated)
            options.pageGenerated(page.number);
    }
    device.end();
    return int(m_pages.size());
}

} // namespace report
