#include "platform/report/devices/archive.h"

#include "platform/report/devices/pagecodec.h"
#include "platform/report/devices/partfile.h"
#include "platform/report/reporterror.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace report {

namespace {

// The layout of an archive: magic, format version, then one record per page
// (its encoded bytes and their checksum) and an end record with the page
// count, so that a file cut anywhere is told from a complete one.
constexpr quint32 magic = 0x53445047; // "SDPG"
constexpr quint16 formatVersion = 1;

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

void openForReading(QFile &file)
{
    if (!QFileInfo::exists(file.fileName()))
        throw ReportError(QStringLiteral("O arquivo '%1' não existe.").arg(file.fileName()));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Não foi possível ler o arquivo '%1': %2").arg(file.fileName(), file.errorString()));
}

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

Page readPageRecord(QDataStream &stream, const QString &fileName)
{
    QByteArray bytes;
    quint16 checksum = 0;
    stream >> bytes >> checksum;
    if (stream.status() != QDataStream::Ok || qChecksum(bytes) != checksum)
        throw damaged(fileName);
    std::optional<Page> page = decodePage(bytes);
    if (!page)
        throw damaged(fileName);
    return std::move(*page);
}

void readEndRecord(QDataStream &stream, const QString &fileName, std::size_t pagesRead)
{
    quint32 pageCount = 0;
    stream >> pageCount;
    if (stream.status() != QDataStream::Ok || pageCount != pagesRead || !stream.atEnd())
        throw damaged(fileName);
}

} // namespace

ArchiveDevice::ArchiveDevice(const QString &fileName)
    : m_fileName(fileName)
{
}

ArchiveDevice::~ArchiveDevice() = default;

void ArchiveDevice::begin(const QString &documentName)
{
    static_cast<void>(documentName);
    m_file.reset();
    m_file = std::make_unique<PartFile>(m_fileName);
    m_stream.setDevice(&m_file->device());
    m_stream.setVersion(kArchiveStreamVersion);
    m_stream << magic << formatVersion;
    m_pageCount = 0;
}

void ArchiveDevice::page(const Page &page)
{
    if (!m_file)
        throw std::logic_error("ArchiveDevice::page called before begin");
    const QByteArray bytes = encodePage(page);
    m_stream << quint8(Record::Page) << bytes << qChecksum(bytes);
    ++m_pageCount;
}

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
    QDataStream stream(&file);
    stream.setVersion(kArchiveStreamVersion);
    readHeader(stream, fileName);

    std::vector<Page> pages;
    for (;;) {
        quint8 record = 0;
        stream >> record;
        if (stream.status() != QDataStream::Ok)
            throw damaged(fileName);
        switch (Record(record)) {
        case Record::Page:
            pages.push_back(readPageRecord(stream, fileName));
            break;
        case Record::End:
            readEndRecord(stream, fileName, pages.size());
            return pages;
        default:
            throw damaged(fileName);
        }
    }
}

} // namespace report
