/*
 * Checks that OracleType::parse reads declared type text, in any letter case, into the expected
 * kind, precision, scale or length, and yields a default OracleType for text it refuses. For each
 * accepted type it also checks that declared() writes text that parses back to the same type.
 */
#include "platform/oradb/oracletype.h"

#include <gtest/gtest.h>

namespace {

using oradb::OracleType;

TEST(OracleType, ReadsDeclaredTypes)
{
    const struct {
        const char *declared;
        OracleType type;
    } cases[] = {
        { "NUMBER(10)", OracleType::number(10, 0) },
        { "number(12, 3)", OracleType::number(12, 3) },
        { "NUMBER", OracleType::number() },
        { "VARCHAR2(60)", OracleType::varchar2(60) },
        { "DATE", OracleType::date() },
        { "BLOB", OracleType::blob() },
        { "INTEGER", OracleType {} },
        { "DATE(3)", OracleType {} },
        { "", OracleType {} },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OracleType::parse(QString::fromLatin1(c.declared)), c.type) << c.declared;
        if (c.type.kind != OracleType::Kind::Unknown) {
            EXPECT_EQ(OracleType::parse(c.type.declared()), c.type) << c.declared;
        }
    }
}

} // namespace
