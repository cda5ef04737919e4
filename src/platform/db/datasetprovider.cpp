/*
 * Copies every row of a query into memory, opening and closing the query around the read only when
 * it was closed to begin with.
 */
#include "platform/db/datasetprovider.h"

#include "platform/db/query.h"

namespace db {
namespace {

// Closes the query on every path when the provider opened it.
class ClosesIfOpenedHere {
public:
    explicit ClosesIfOpenedHere(Query &query)
        : m_query(query)
        , m_openedHere(!query.active())
    {
        // A query that is already open is rewound, so the copy still starts at its first row, and
        // it is left open as it was found.
        if (m_openedHere)
            m_query.open();
        else
            m_query.first();
    }
    ~ClosesIfOpenedHere()
    {
        if (m_openedHere)
            m_query.close();
    }
    ClosesIfOpenedHere(const ClosesIfOpenedHere &) = delete;
    ClosesIfOpenedHere &operator=(const ClosesIfOpenedHere &) = delete;

private:
    Query &m_query;
    bool m_openedHere;
};

} // namespace

Records DataSetProvider::records()
{
    ClosesIfOpenedHere guard(m_query);
    Records records;
    records.fieldDefs = m_query.fieldDefs();
    for (; !m_query.eof(); m_query.next())
        records.rows.push_back(m_query.row());
    return records;
}

} // namespace db
