/*
 * Wraps one embedded-database session for the benchmark. The constructor logs in, then enables the
 * role, sets the NLS parameters and sets company 1, in that order, before any report statement.
 * writeEveryOrder fills IN-list key 1 from the order pre-selection. read runs any query and can
 * keep its rows as Cells. inListRows reads the whole IN-list table back as raw values.
 */
#include "embeddeddatabase.h"

#include "reportparameters.h"

#include "reports/reportstatements.h"
#include "session/sessionsetup.h"

namespace {

constexpr std::int64_t kOrderKey = 1;

// Integers widen to double, so numeric cells compare alike whichever numeric type the engine
// returns (int64 42 becomes 42.0). Dates become text and bytes become hex; anything else, such as
// NULL, becomes monostate.
Cell cellOf(const oradb::Value &value)
{
    if (const auto *whole = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*whole);
    if (const auto *number = std::get_if<double>(&value))
        return *number;
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    if (const auto *date = std::get_if<QDateTime>(&value))
        return date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (const auto *bytes = std::get_if<QByteArray>(&value))
        return QString::fromLatin1(bytes->toHex());
    return std::monostate {};
}

} // namespace

EmbeddedDatabase::EmbeddedDatabase(const QString &file, const BenchAccount &account)
    : m_session(oradb::Session::connect(file, account.user, account.password))
{
    // The role comes first, because the NLS and company routines are called after it.
    run(session::setRoleStatement({ session::kDefaultRoleName, account.rolePassword }));
    run(QStringLiteral("BEGIN ORBEX.SET_NLS_PARAMETERS; END;"));
    // The company is bound as the number 1.0.
    run(QStringLiteral("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;"), { { QStringLiteral("empresa"), 1.0 } });
}

void EmbeddedDatabase::run(const QString &statement, const oradb::Binds &binds)
{
    m_session->execute(statement, binds);
}

int EmbeddedDatabase::writeEveryOrder()
{
    const reports::ReportFilter filtro = everyOrderFilter();
    const QString preselection = reports::orderPreselectionStatement(
        filtro.idLinhaProducao, filtro.filtrarDataProducao, filtro.filtrarDataAbate)
                                     .join(QLatin1Char('\n'));
    ResultSet orders;
    // Column 0 of each pre-selected row holds the order number written below.
    read(preselection, {}, &orders);

    // Removing key 1 first means a second call replaces the orders instead of adding them again.
    run(QStringLiteral("DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave"), { { QStringLiteral("Chave"), kOrderKey } });
    const QString insert
        = QStringLiteral("INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )");
    // std::get<double> needs cell 0 to be numeric, which cellOf makes of both integer and real
    // results; a NULL or text cell throws bad_variant_access.
    for (const Row &order : orders.rows)
        run(insert,
            { { QStringLiteral("CHAVE"), kOrderKey }, { QStringLiteral("DADOS"), std::get<double>(order.at(0)) } });
    return static_cast<int>(orders.rows.size());
}

std::vector<InListRow> EmbeddedDatabase::inListRows()
{
    std::vector<InListRow> rows;
    const std::unique_ptr<oradb::Cursor> cursor
        = m_session->execute(QStringLiteral("SELECT CHAVE, NUMERO, DATA, CARACTER FROM ORBEX.CLAUSULA_IN"));
    // CHAVE must come back as an int64; the other three columns are kept as raw values.
    while (cursor->next())
        rows.push_back(
            { std::get<std::int64_t>(cursor->value(0)), cursor->value(1), cursor->value(2), cursor->value(3) });
    return rows;
}

qint64 EmbeddedDatabase::read(const QString &statement, const oradb::Binds &binds, ResultSet *into)
{
    const std::unique_ptr<oradb::Cursor> cursor = m_session->execute(statement, binds);
    const int width = static_cast<int>(cursor->columns().size());
    // A reused ResultSet is cleared, so it holds only this query's columns and rows.
    if (into != nullptr) {
        into->columns.clear();
        into->rows.clear();
        for (const oradb::ColumnInfo &column : cursor->columns())
            into->columns << column.name;
    }
    qint64 rows = 0;
    // Every value is fetched even when `into` is null, so a timed read covers reading each column,
    // not only stepping through rows.
    while (cursor->next()) {
        ++rows;
        Row row;
        for (int column = 0; column < width; ++column) {
            const oradb::Value value = cursor->value(column);
            if (into != nullptr)
                row.push_back(cellOf(value));
        }
        if (into != nullptr)
            into->rows.push_back(std::move(row));
    }
    return rows;
}
