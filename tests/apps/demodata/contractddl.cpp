/*
 * Reads CREATE TABLE statements out of DDL text with a regular expression, after stripping --
 * comments, and keys each table by its upper-cased SCHEMA.NAME. Each table body is split at
 * top-level commas, and CONSTRAINT clauses are dropped. Each remaining part becomes a column whose
 * name is its first word, flagged by whether NOT NULL or DEFAULT appears anywhere in it. A table
 * matched twice appends its columns to the same entry.
 */
#include "contractddl.h"

#include <QRegularExpression>

namespace {

QString withoutComments(const QString &ddl)
{
    // Each match runs from -- up to, but not including, the newline, so lines stay separate.
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    return QString(ddl).remove(comment);
}

// Splits a table body at the commas outside parentheses ("NUMBER(12,3)").
QStringList splitColumns(const QString &body)
{
    QStringList parts;
    // For "ID NUMBER(10), PESO NUMBER(12,3)" the second comma is at depth 1 and is skipped, which
    // gives two parts.
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            parts.append(body.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    // The text after the last top-level comma is always appended, so an empty body yields one
    // empty part.
    parts.append(body.mid(start).trimmed());
    return parts;
}

ContractColumn readColumn(const QString &definition)
{
    // simplified() collapses whitespace so that section() on single spaces finds the first word:
    // "id number(10)  not null" gives ID with notNull set. The spaces around DEFAULT keep a name
    // such as DEFAULT_X from matching.
    const QString upper = definition.simplified().toUpper();
    return { upper.section(QLatin1Char(' '), 0, 0), upper.contains(QLatin1String("NOT NULL")),
        upper.contains(QLatin1String(" DEFAULT ")) };
}

} // namespace

// Exact, case-sensitive linear search. The pointer aims into columns and stays valid while the
// vector is unchanged; the result is null when no column has that name.
const ContractColumn *ContractTable::column(const QString &name) const
{
    for (const ContractColumn &c : columns) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

QHash<QString, ContractTable> readContractTables(const QString &ddl)
{
    // The lazy body stops at the first ")" followed by optional whitespace, an optional ON COMMIT
    // PRESERVE ROWS and a semicolon. The parentheses inside column types therefore do not end it.
    // Only schema-qualified names match, and views never do.
    static const QRegularExpression createTable(
        QStringLiteral(
            R"(CREATE\s+(?:GLOBAL\s+TEMPORARY\s+)?TABLE\s+([A-Z0-9_]+\.[A-Z0-9_]+)\s*\((.*?)\)\s*(?:ON\s+COMMIT\s+PRESERVE\s+ROWS\s*)?;)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QHash<QString, ContractTable> tables;
    auto matches = createTable.globalMatch(withoutComments(ddl));
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        ContractTable &table = tables[m.captured(1).toUpper()];
        for (const QString &part : splitColumns(m.captured(2))) {
            // The check is case-insensitive, so constraint clauses written in lower case are
            // skipped too.
            if (!part.startsWith(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive))
                table.columns.push_back(readColumn(part));
        }
    }
    return tables;
}
