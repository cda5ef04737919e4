#pragma once

#include <QString>
#include <QStringList>

namespace db::odbc {

// A statement with its :name parameters turned into ODBC's positional
// markers: `parameters` names, in upper case, the value of each `?` in
// order, so a name used twice is bound twice.
struct PositionalStatement {
    QString text;
    QStringList parameters;
};

// Text inside quotes (including Oracle's q'[...]' quoting), quoted
// identifiers and comments is left as it is, and so is PL/SQL's `:=`.
PositionalStatement toPositional(const QString &statement);

} // namespace db::odbc
