/*
 * Checks the session's server routines against a test database reached through SessionFixture.
 * These routines insert values into the IN-list table ORBEX.CLAUSULA_IN and clear it by key, read
 * the server's clock as a date-time serial, and load the current company's logo as an image. The
 * fixture reads the IN-list back row by row. It can also insert a company row with a given logo as
 * the database owner and then select that company, so each test sees only what its own calls
 * wrote.
 */
#include "session/serverroutines.h"

#include "platform/db/query.h"
#include "platform/sys/datetimeserial.h"
#include "platform/sys/formatsettings.h"
#include "sessionfixture.h"

#include <QBuffer>
#include <QImage>

#include <cmath>

namespace {

using db::Variant;

class ServerRoutines : public SessionFixture {
protected:
    // Every IN-list row as "key:NUMERO|DATA|CARACTER", in insertion order.
    QStringList inList()
    {
        db::Query query(session::Global_Library->DBXConnection);
        // Ordering by ROWID keeps rows in insertion order, so duplicates and their order can be
        // checked.
        query.sql() << QStringLiteral("SELECT CHAVE, NUMERO, DATA, CARACTER FROM ORBEX.CLAUSULA_IN ORDER BY ROWID");
        query.open();
        QStringList rows;
        for (; !query.eof(); query.next()) {
            rows.append(QStringLiteral("%1:%2|%3|%4")
                            .arg(query.field(0).asString(), query.field(1).asString(),
                                query.field(2).isNull() ? QString() : query.field(2).asDateTime().toString(Qt::ISODate),
                                query.field(3).asString()));
        }
        return rows;
    }

    void setLogo(const QVariant &bytes)
    {
        // The bytes go into the statement as a hexadecimal blob literal, or as NULL for a null
        // value, so any byte content can be stored.
        const QString value = bytes.isNull()
            ? QStringLiteral("NULL")
            : QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toByteArray().toHex()));
        m_database.runAsOwner(
            QStringLiteral(R"(INSERT INTO "ORBEX_FIS.EMPRESA" (CODIGO_EMPRESA, LOGOTIPO) VALUES (5, %1))").arg(value));
        // Selecting company 5 makes the logo routine read this row.
        session::Global_Library->SetEmpresa(5);
    }
};

TEST_F(ServerRoutines, InsertsEachValueInTheColumnOfItsType)
{
    const QDateTime noon(QDate(2026, 3, 15), QTime(12, 0));
    const struct {
        Variant value;
        const char *row; // null: rejected
    } cases[] = {
        { Variant::smallint(2), "1:2||" },
        { Variant::integer(123456), "1:123456||" },
        { Variant::single(1.5f), "1:1,5||" },
        { Variant::real(2.25), "1:2,25||" },
        { Variant::currency(12345), "1:1,2345||" },
        { Variant::byte(3), "1:3||" },
        { Variant::date(noon), "1:|2026-03-15T12:00:00|" },
        { Variant::ansiString(QByteArray("CHN")), "1:||CHN" },
        { Variant::string(QStringLiteral("UE ")), "1:||UE " },
        { Variant(), nullptr },
        { Variant::null(), nullptr },
        { Variant::oleString(QStringLiteral("MI")), nullptr },
        { Variant::boolean(true), nullptr },
        { Variant::shortInt(1), nullptr },
        { Variant::word(1), nullptr },
        { Variant::longWord(1), nullptr },
        { Variant::int64(1), nullptr },
        { Variant::uint64(1), nullptr },
        { Variant::ofType(db::varArray), nullptr },
    };
    // With a comma as decimal separator the numbers read back with a comma. The currency value
    // 12345 reads back as 1,2345, that is, 12345 divided by 10000.
    sys::libraryFormatSettings().decimalSeparator = QLatin1Char(',');
    for (const auto &c : cases) {
        // Key 1 is emptied before each case, so the list holds only that case's row.
        session::LimpaClausulaIn(1);
        // Cases without an expected row are the types the routine refuses. These are empty, null,
        // the OLE string, boolean, the shortInt, word and longWord types, both 64-bit integers and
        // arrays. Each must raise the message below and add no row.
        if (c.row == nullptr) {
            try {
                session::InsereClausulaIn(1, c.value);
                ADD_FAILURE() << "type " << c.value.type() << " was accepted";
            } catch (const std::exception &error) {
                EXPECT_STREQ(error.what(), "Tipo de dado inválido!");
            }
            EXPECT_TRUE(inList().isEmpty()) << c.value.type();
        } else {
            session::InsereClausulaIn(1, c.value);
            EXPECT_EQ(inList(), QStringList { QString::fromUtf8(c.row) }) << c.value.type();
        }
    }
}

TEST_F(ServerRoutines, ClearsOneKeyAndKeepsDuplicates)
{
    // Keys 1, 2, 3 and 2 again get the values 10, 20, 30 and 20. Clearing key 2 then removes both
    // of its rows and leaves the others in their order.
    for (int key : { 1, 2, 3, 2 })
        session::InsereClausulaIn(key, Variant::integer(key * 10));
    session::LimpaClausulaIn(2);
    EXPECT_EQ(inList(), (QStringList { QStringLiteral("1:10||"), QStringLiteral("3:30||") }));
    session::InsereClausulaIn(3, Variant::string(QStringLiteral("MI")));
    // The same value under the same key is stored twice; nothing merges duplicates.
    session::InsereClausulaIn(3, Variant::string(QStringLiteral("MI")));
    EXPECT_EQ(inList().count(QStringLiteral("3:||MI")), 2);
    session::LimpaClausulaIn(9); // no rows: no error
}

TEST_F(ServerRoutines, ReadsTheServerClockWithoutFractionsOfASecond)
{
    const double serial = session::DataHoraServidor();
    // The serial counts days, so multiplying by 86400 gives seconds; a whole number of seconds
    // shows that the fraction was dropped.
    const double seconds = serial * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
    // The server's time must be within five seconds of this machine's clock.
    EXPECT_LT(std::fabs(sys::fromDateTimeSerial(serial).secsTo(QDateTime::currentDateTime())), 5);
}

TEST_F(ServerRoutines, LoadsTheCompanyLogoOrNone)
{
    EXPECT_FALSE(session::LogotipoEmpresa().has_value()); // company 0 has no row

    // A 4 by 3 bitmap made in memory, so the valid case has a known size to check.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QBuffer bmp;
    bmp.open(QIODevice::WriteOnly);
    picture.save(&bmp, "BMP");
    const QByteArray valid = bmp.data();

    const struct {
        const char *name;
        QVariant bytes;
        bool loads;
    } cases[] = {
        { "null", QVariant(), false },
        { "valid", valid, true },
        { "truncated", valid.left(40), false },
        { "not a bitmap", QByteArray("GIF89a not a bitmap at all"), false },
        { "huge dimensions", valid.left(18) + QByteArray("\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F", 8) + valid.mid(26),
            false },
    };
    for (const auto &c : cases) {
        // Company rows are deleted before each case, so only the current case's row exists for
        // company 5.
        m_database.runAsOwner(QStringLiteral(R"(DELETE FROM "ORBEX_FIS.EMPRESA")"));
        setLogo(c.bytes);
        const std::optional<QImage> logo = session::LogotipoEmpresa();
        // Every case but the valid one yields an empty result rather than an error.
        EXPECT_EQ(logo.has_value(), c.loads) << c.name;
        if (logo) {
            EXPECT_EQ(logo->size(), QSize(4, 3)) << c.name;
        }
    }
}

} // namespace
