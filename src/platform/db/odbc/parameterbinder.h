#pragma once

#include "platform/oradb/session.h"

#include <sql.h>

#include <QStringList>

#include <vector>

namespace db::odbc {

// The values of a statement's positional markers, bound with their ODBC
// types and kept alive for as long as the statement may read them.
class BoundParameters {
public:
    // `names` are the markers' parameter names in order; a name with no
    // value is ORA-01008, as on the embedded path.
    BoundParameters(SQLHSTMT statement, const QStringList &names, const oradb::Binds &binds);

    ~BoundParameters();
    // The buffers of one marker.
    struct Parameter;
    BoundParameters(BoundParameters &&) noexcept;
    BoundParameters &operator=(BoundParameters &&) noexcept;

private:
    // Each marker's buffers stay where the driver was told they are.
    std::vector<Parameter> m_parameters;
};

} // namespace db::odbc
