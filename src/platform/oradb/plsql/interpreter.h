#pragma once

#include "platform/oradb/dialect/hostvariables.h"
#include "platform/oradb/plsql/block.h"
#include "platform/oradb/session.h"
#include "platform/oradb/value.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace oradb::plsql {

// What one SQL statement of a block gave: a query's rows, as many as were
// asked for, or how many rows a change touched.
struct Outcome {
    std::vector<std::vector<Value>> rows;
    qint64 rowsAffected = 0;
};

// What a block needs of the session it runs in.
class Engine {
public:
    virtual ~Engine() = default;
    // Translates and runs one SQL statement, which may name the block's
    // variables; of a query's rows, at most `maxRows` are read.
    virtual Outcome run(
        const QString &statement, const dialect::HostVariables &variables, const Binds &binds, int maxRows)
        = 0;
    // Calls a procedure of the catalog; the block was checked against it.
    virtual void call(const QString &routine, const std::vector<Value> &arguments) = 0;
    // A DATE as text and text as a DATE, in the session's date format.
    virtual QString dateText(const QDateTime &date) = 0;
    virtual QDateTime dateOf(const QString &text) = 0;
};

// Runs a block parseBlock() checked, with the caller's bind values. An
// exception no handler takes reaches the caller as the OraError it is.
void runBlock(const Block &block, Engine &engine, const Binds &binds);

} // namespace oradb::plsql
