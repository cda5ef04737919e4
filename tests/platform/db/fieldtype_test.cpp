/*
 * Checks the type rules that need no database. One test covers how a declared Oracle column type
 * maps to a field type. Another covers what type code each Variant kind reports and what database
 * value it converts to. Kinds with no database form throw invalid_argument from toValue.
 */
#include "platform/db/fieldtype.h"
#include "platform/db/variant.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using oradb::OracleType;

// Scale 0 picks a width by precision: 1–2 give SByte, 3–4 give Int16, 5–8 give Int32, and 9 or
// more give Bcd. Any nonzero scale, or a NUMBER with no precision, gives Double.
TEST(FieldType, FollowsTheConnectionsMappingRules)
{
    const struct {
        OracleType declared;
        FieldType mapped;
    } cases[] = {
        { OracleType::number(12, 3), FieldType::Double },
        { OracleType::number(38, 38), FieldType::Double },
        { OracleType::number(), FieldType::Double }, // Oracle's floating NUMBER: sums and averages
        { OracleType::number(1, 0), FieldType::SByte },
        { OracleType::number(2, 0), FieldType::SByte },
        { OracleType::number(3, 0), FieldType::Int16 },
        { OracleType::number(4, 0), FieldType::Int16 },
        { OracleType::number(5, 0), FieldType::Int32 },
        { OracleType::number(8, 0), FieldType::Int32 },
        { OracleType::number(9, 0), FieldType::Bcd },
        { OracleType::number(10, 0), FieldType::Bcd },
        { OracleType::date(), FieldType::DateTimeStamp },
        { OracleType::varchar2(30), FieldType::String },
        { OracleType::blob(), FieldType::Blob },
    };
    for (const auto &c : cases)
        EXPECT_EQ(db::mapFieldType(c.declared), c.mapped) << c.declared.declared().toStdString();
}

TEST(Variant, CarriesItsTypeCodeAndDatabaseValue)
{
    const QDateTime noon(QDate(2026, 3, 15), QTime(12, 0));
    const struct {
        db::Variant variant;
        db::VarType type;
        oradb::Value value;
    } cases[] = {
        { db::Variant::smallint(-2), db::varSmallint, std::int64_t { -2 } },
        { db::Variant::integer(70000), db::varInteger, std::int64_t { 70000 } },
        { db::Variant::single(1.5f), db::varSingle, 1.5 },
        { db::Variant::real(2.25), db::varDouble, 2.25 },
        { db::Variant::currency(12345), db::varCurrency, 1.2345 },
        { db::Variant::byte(3), db::varByte, std::int64_t { 3 } },
        { db::Variant::date(noon), db::varDate, noon },
        { db::Variant::ansiString(QByteArray("Produ\xE7\xE3o")), db::varString, QStringLiteral("Produção") },
        { db::Variant::string(QStringLiteral("MI")), db::varUString, QStringLiteral("MI") },
        { db::Variant::null(), db::varNull, std::monostate {} },
        { db::Variant(), db::varEmpty, std::monostate {} },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.variant.type(), c.type);
        EXPECT_EQ(c.variant.toValue(), c.value) << c.type;
    }
}

TEST(Variant, RefusesKindsWithoutADatabaseForm)
{
    EXPECT_THROW(db::Variant::boolean(true).toValue(), std::invalid_argument);
    EXPECT_THROW(db::Variant::ofType(db::varArray).toValue(), std::invalid_argument);
}

} // namespace
