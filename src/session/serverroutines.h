#pragma once

#include "platform/db/variant.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace session {

// Small services of the database server, each run as one statement on the
// session data module's main connection.

// The current company's logo, read from its BMP file in the database; none
// when the company has no logo or anything on the way fails.
std::optional<QImage> LogotipoEmpresa();

// The logo in the bytes of a BMP file as the database holds them; none when
// they are not a picture.
std::optional<QImage> logoFromBitmap(const QByteArray &bytes);

// The server's clock as a date-time serial, to the second.
double DataHoraServidor();

// Deletes every IN-list row of the key.
void LimpaClausulaIn(qint32 chave);

// Adds one IN-list row under the key. The value's type code chooses the
// column: numbers (codes 2 to 6 and 17) go to NUMERO, date-times (7) to DATA,
// strings (256, 258) to CARACTER; any other kind raises "Tipo de dado
// inválido!" before the database is touched.
void InsereClausulaIn(qint32 chave, const db::Variant &valor);

} // namespace session
