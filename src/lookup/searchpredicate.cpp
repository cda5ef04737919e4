/*
 * Writes a search's SQL filter: whereLine quotes the column, wraps it in Upper() or Lower() by
 * case mode, converts the text to match and appends the comparison from predicate, whose operators
 * come from searchOperators.
 */
#include "lookup/searchpredicate.h"

#include "platform/db/sqltext.h"

#include <stdexcept>

namespace lookup {

QStringList searchOperators()
{
    return { QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"), QStringLiteral("="),
        QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>") };
}

QString predicate(const QString &operador, const QString &valor)
{
    const QString value = valor.trimmed();
    const QString percent = QStringLiteral("%");
    // For example, Contendo with " ab " trims the value to ab and writes LIKE, then the quoted
    // literal of %ab%, then a blank.
    if (operador == u"Contendo")
        return QStringLiteral("LIKE ") + db::quotedLiteral(percent + value + percent) + QLatin1Char(' ');
    if (operador == u"Iniciado")
        return QStringLiteral("LIKE ") + db::quotedLiteral(value + percent) + QLatin1Char(' ');
    if (operador == u"Finalizado")
        return QStringLiteral("LIKE ") + db::quotedLiteral(percent + value) + QLatin1Char(' ');
    // Only the list's comparisons are written into the statement.
    if (!searchOperators().contains(operador))
        throw std::invalid_argument(
            QStringLiteral("Operador de pesquisa desconhecido: \"%1\".").arg(operador).toStdString());
    return operador + QLatin1Char(' ') + db::quotedLiteral(value) + QLatin1Char(' ');
}

QString whereLine(const QString &column, CaseMode mode, const QString &operador, const QString &text)
{
    const QString quoted = db::quotedIdentifier(column);
    switch (mode) {
    case CaseMode::Maiusculas:
        // The text is converted before predicate trims it, so the column and the value are
        // compared in the same case.
        return QStringLiteral("WHERE Upper(") + quoted + QStringLiteral(") ") + predicate(operador, text.toUpper());
    case CaseMode::Minusculas:
        return QStringLiteral("WHERE Lower(") + quoted + QStringLiteral(") ") + predicate(operador, text.toLower());
    case CaseMode::Identico:
        break;
    }
    return QStringLiteral("WHERE ") + quoted + QLatin1Char(' ') + predicate(operador, text);
}

} // namespace lookup
