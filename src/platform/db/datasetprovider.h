#pragma once

#include "platform/db/field.h"

#include <vector>

namespace db {

class Query;

// Every row of a query, in memory.
struct Records {
    std::vector<FieldDef> fieldDefs;
    std::vector<std::vector<oradb::Value>> rows;
};

// Hands a query's rows to a client data set: it opens the query when it is
// closed, reads every row from the first, and closes the query again when it
// was the one that opened it. Nothing is ever written back.
class DataSetProvider {
public:
    explicit DataSetProvider(Query &query)
        : m_query(query)
    {
    }

    Records records();

private:
    Query &m_query;
};

} // namespace db
