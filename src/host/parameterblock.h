#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace host {

// The connection parameters the host hands over: NUL-terminated Windows-1252
// text of "NAME=value" lines, ended by CR LF, CR or LF. A line splits at its
// first "=". Names compare without regard to letter case but with blanks as
// written; the first line with a name wins; a name no line carries has an
// empty value. A null address is an empty block.
class ParameterBlock {
public:
    static ParameterBlock parse(const char *block);

    QString value(QStringView name) const;

private:
    QStringList m_lines;
};

} // namespace host
