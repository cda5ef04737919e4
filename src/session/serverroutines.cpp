/*
 * Runs small statements on Global_Library's main connection: the company logo, the server clock,
 * and the rows of ORBEX.CLAUSULA_IN, which hold one IN-list per key. Each call builds its own
 * query, so Global_Library must be set before any of them runs.
 */
#include "session/serverroutines.h"

#include "platform/db/query.h"
#include "platform/sys/datetimeserial.h"
#include "session/U_Global_Library.h"

#include <QBuffer>
#include <QImageReader>

#include <stdexcept>

namespace session {

namespace {

db::Connection &mainConnection()
{
    return Global_Library->DBXConnection;
}

// The column line of the insert for the value's type code, or null.
const char *clausulaInColumn(db::VarType type)
{
    switch (type) {
    case db::varSmallint:
    case db::varInteger:
    case db::varSingle:
    case db::varDouble:
    case db::varCurrency:
    case db::varByte:
        return "NUMERO ) ";
    case db::varDate:
        return "DATA )";
    case db::varString:
    case db::varUString:
        return "CARACTER ) ";
    default:
        return nullptr;
    }
}

} // namespace

std::optional<QImage> logoFromBitmap(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "BMP");
    QImage image;
    // A failed read and an empty image both give no logo rather than an error.
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        db::Query query(mainConnection());
        // The company is chosen on the server by the GET_EMPRESA call, not passed from the client.
        query.sql() << QStringLiteral("SELECT LOGOTIPO FROM ORBEX_FIS.EMPRESA")
                    << QStringLiteral(" WHERE CODIGO_EMPRESA = ORBEX.PKG_ORBEX.GET_EMPRESA");
        query.open();
        // A missing row and a null LOGOTIPO both give no logo; bytes that are not a BMP give none
        // through logoFromBitmap.
        if (query.eof() || query.field(QStringLiteral("LOGOTIPO")).isNull())
            return std::nullopt;
        return logoFromBitmap(query.field(QStringLiteral("LOGOTIPO")).asBytes());
    } catch (const std::exception &) {
        // The report prints without a logo rather than not at all.
        return std::nullopt;
    }
}

double DataHoraServidor()
{
    db::Query query(mainConnection());
    query.sql() << QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL");
    query.open();
    // The value is taken before the query is closed, while the field is still readable.
    const double serverTime = sys::toDateTimeSerial(query.field(QStringLiteral("Data")).asDateTime());
    query.close();
    return serverTime;
}

void LimpaClausulaIn(qint32 chave)
{
    db::Query query(mainConnection());
    query.sql() << QStringLiteral("DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave");
    // The key is bound as a parameter and never written into the statement text.
    query.setInteger(QStringLiteral("Chave"), chave);
    query.execSQL();
}

void InsereClausulaIn(qint32 chave, const db::Variant &valor)
{
    const char *column = clausulaInColumn(valor.type());
    // The check runs before any query is built, so an unsupported type leaves the table unchanged.
    if (column == nullptr)
        throw std::invalid_argument("Tipo de dado inválido!");
    db::Query query(mainConnection());
    query.sql() << QStringLiteral("INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , ") << QString::fromLatin1(column)
                << QStringLiteral("VALUES ( :CHAVE , :DADOS )");
    query.setInteger(QStringLiteral("CHAVE"), chave);
    query.setVariant(QStringLiteral("DADOS"), valor);
    query.execSQL();
}

} // namespace session
