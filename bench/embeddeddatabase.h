#pragma once

#include "benchdatabases.h"
#include "inlistrow.h"
#include "resultset.h"

#include "platform/oradb/session.h"

#include <memory>
#include <vector>

// A session on the embedded database, prepared as the library prepares its
// own (role, national-language settings, company), on which the report's
// Oracle statements run through the dialect as the report runs them.
class EmbeddedDatabase {
public:
    EmbeddedDatabase(const QString &file, const BenchAccount &account);

    // Runs the order pre-selection of everyOrderFilter() and writes every
    // order it finds under IN-list key 1, as numbers, as the report does.
    // Returns the number of orders.
    int writeEveryOrder();

    // The session's IN-list rows, every key.
    std::vector<InListRow> inListRows();

    // Runs a query and reads every value of every row, keeping the rows in
    // `into` when it is given. Returns the number of rows.
    qint64 read(const QString &statement, const oradb::Binds &binds, ResultSet *into = nullptr);

private:
    void run(const QString &statement, const oradb::Binds &binds = {});

    std::unique_ptr<oradb::Session> m_session;
};
