#include "platform/report/devices/partfile.h"

#include "platform/report/reporterror.h"

#include <filesystem>
#include <system_error>

namespace report {

namespace {

std::filesystem::path toPath(const QString &fileName)
{
    return std::filesystem::path(fileName.toStdU16String());
}

} // namespace

PartFile::PartFile(const QString &fileName)
    : m_fileName(fileName)
    , m_file(fileName + QStringLiteral(".part"))
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(m_file.errorString());
}

PartFile::~PartFile()
{
    if (!m_committed) {
        m_file.close();
        m_file.remove();
    }
}

void PartFile::commit()
{
    // flush() reports a full disk that the buffered writes have not met yet.
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        fail(m_file.errorString());
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(m_file.errorString());

    // QFile::rename refuses to replace an existing file; the standard rename
    // replaces it in one step.
    std::error_code error;
    std::filesystem::rename(toPath(m_file.fileName()), toPath(m_fileName), error);
    if (error)
        fail(QString::fromStdString(error.message()));
    m_committed = true;
}

void PartFile::fail(const QString &reason) const
{
    throw ReportError(QStringLiteral("Não foi possível gravar o arquivo '%1': %2").arg(m_fileName, reason));
}

} // namespace report
