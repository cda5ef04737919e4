#pragma once

#include <QString>
#include <QStringList>

// The values of one column of the IN-list rows under a key, as texts, sorted:
// what the report's statements will join.
QStringList clausulaIn(qint32 chave, const QString &coluna);
