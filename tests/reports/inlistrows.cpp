/*
 * Reads back, sorted, one column of the rows that the session's IN-list table holds under a key.
 */
#include "inlistrows.h"

#include "platform/db/query.h"
#include "session/U_Global_Library.h"

QStringList clausulaIn(qint32 chave, const QString &coluna)
{
    db::Query query(session::Global_Library->DBXConnection);
    // The column name is spliced into the statement as given.
    query.sql()
        << QStringLiteral("SELECT %1 FROM ORBEX.CLAUSULA_IN WHERE CHAVE = %2 ORDER BY %1").arg(coluna).arg(chave);
    QStringList values;
    for (query.open(); !query.eof(); query.next())
        values << query.field(0).asString();
    return values;
}
