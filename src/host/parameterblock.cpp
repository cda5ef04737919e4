/*
 * Decodes the host's block into lines once; value then takes the first line whose text before its
 * first equals sign matches the name, so "A=b=c" gives "b=c" for A.
 */
#include "host/parameterblock.h"

#include "platform/sys/windows1252.h"

#include <QRegularExpression>

namespace host {

ParameterBlock ParameterBlock::parse(const char *block)
{
    ParameterBlock parsed;
    if (block == nullptr)
        return parsed;
    // CR LF is tried before the lone CR, so each CR LF pair is one break and leaves no empty line
    // between.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    parsed.m_lines = sys::fromWindows1252(QByteArrayView(block)).split(lineEnd);
    return parsed;
}

QString ParameterBlock::value(QStringView name) const
{
    for (const QString &line : m_lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

} // namespace host
