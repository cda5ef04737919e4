#pragma once

#include <QString>
#include <QStringList>

namespace lookup {

// The search bar's operators, as its list offers them, in order.
QStringList searchOperators();

// How the search compares letters: both sides in upper case, both in lower
// case, or exactly as typed and stored.
enum class CaseMode { Maiusculas, Minusculas, Identico };

// The comparison a search writes after the column: LIKE patterns for
// "Contendo", "Iniciado" and "Finalizado", the operator itself otherwise.
// The value is trimmed and written as a literal with its quotes doubled, so
// the person's text is only ever compared with, never run. Ends with a blank.
// An operator that is not in the list raises an error.
QString predicate(const QString &operador, const QString &valor);

// The search's filter line: "WHERE ", the column (a quoted identifier, in
// Upper() or Lower() for those case modes), a blank and the predicate of
// the text in that case.
QString whereLine(const QString &column, CaseMode mode, const QString &operador, const QString &text);

} // namespace lookup
