/*
 * Runs each case's statement on a TestDatabase and checks Oracle's answer, either the rows or the
 * exact error text, with each case under its own trace.
 */
#pragma once

#include "testdatabase.h"

#include <gtest/gtest.h>

#include <vector>

namespace oradb::dialect::test {

// A statement and what Oracle answers: its rows, or its error in full.
struct QueryCase {
    const char *what;
    const char *oracle;
    std::vector<Row> rows;
    // When set, the statement must throw OraError with exactly this text, and rows is not
    // compared.
    const char *error = nullptr;
};

inline void checkCases(TestDatabase &database, const std::vector<QueryCase> &cases)
{
    for (const QueryCase &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const std::vector<Row> rows = database.run(QString::fromUtf8(c.oracle));
            if (c.error)
                ADD_FAILURE() << "no error for: " << c.oracle;
            else
                EXPECT_EQ(rows, c.rows) << c.oracle;
        } catch (const OraError &error) {
            if (c.error)
                EXPECT_STREQ(error.what(), c.error) << c.oracle;
            else
                ADD_FAILURE() << error.what() << "\n  " << c.oracle;
        } catch (const std::exception &error) {
            // Other exceptions fail even when an error was expected, so an expected error must
            // arrive as OraError.
            ADD_FAILURE() << error.what() << "\n  " << c.oracle;
        }
    }
}

} // namespace oradb::dialect::test
