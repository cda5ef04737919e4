#pragma once

#include "testdatabase.h"

#include <gtest/gtest.h>

namespace oradb::dialect::test {

// One statement of a table of cases and Oracle's answer to it: its rows, or
// the error it raises (what() in full, from translating or running it).
struct AnswerCase {
    const char *what;
    const char *oracle;
    std::vector<Row> rows;
    const char *error = nullptr;
    Binds binds = {};
};

inline void expectAnswers(TestDatabase &database, const std::vector<AnswerCase> &cases)
{
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.what);
        const QString oracle = QString::fromUtf8(c.oracle);
        try {
            const std::vector<Row> rows = database.run(oracle, c.binds);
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
            ADD_FAILURE() << error.what() << "\n  " << c.oracle;
        }
    }
}

} // namespace oradb::dialect::test
