/*
 * Turns a client data set into CSV text and writes sets of such files. dataSetCsv builds a header
 * line from the field definitions, then walks the data set from first to eof, one line per row,
 * formatting each field by its type and joining values with semicolons; the whole text is encoded
 * as UTF-8 with the byte order mark in front. The walk moves the data set's cursor and leaves it
 * at eof. writeDataSetCsvFiles writes every file's bytes first and commits them all only in a
 * second pass.
 */
#include "reports/datasetcsv.h"

#include <memory>

namespace reports {

namespace {

constexpr QLatin1Char kSeparator { ';' };
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QString kLineEnd = QStringLiteral("\r\n");
// Only text cells are checked against these; a text field holding "-5" comes out as "'-5", while a
// numeric field never reaches shownAsText.
const QString kFormulaStarts = QStringLiteral("=+-@\t\r");

// A spreadsheet runs a cell that starts like a formula (or with a tab or a
// line break before one); the apostrophe makes it show the text instead.
QString shownAsText(const QString &text)
{
    // The emptiness test must come first, since front() on an empty string is undefined.
    if (text.isEmpty() || !kFormulaStarts.contains(text.front()))
        return text;
    return QLatin1Char('\'') + text;
}

QString quotedWhenNeeded(const QString &text)
{
    // Tabs alone do not force quotes; a leading tab is already handled by the apostrophe.
    const bool needsQuotes = text.contains(kSeparator) || text.contains(QLatin1Char('"'))
        || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    // Inner quotes are doubled, so a"b;c becomes "a""b;c".
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString numberText(double value)
{
    // Fifteen significant digits with the point swapped for a comma and no grouping: 1234.5 gives
    // "1234,5" and 42 gives "42".
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString fieldText(const db::Field &field)
{
    // A null field is an empty cell, never quoted.
    if (field.isNull())
        return QString();
    switch (field.type()) {
    case db::FieldType::SByte:
    case db::FieldType::Int16:
    case db::FieldType::Int32:
    case db::FieldType::Bcd:
    case db::FieldType::Double:
        return numberText(field.asFloat());
    case db::FieldType::DateTimeStamp:
        // Only the date part is kept; the time of a timestamp is dropped.
        return field.asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    case db::FieldType::String:
    case db::FieldType::Blob:
        break;
    }
    // The apostrophe is added before quoting, so it ends up inside the quotes.
    return quotedWhenNeeded(shownAsText(field.asString()));
}

QString headerLine(const db::ClientDataSet &dataSet)
{
    QStringList names;
    for (const db::FieldDef &def : dataSet.fieldDefs())
        names << quotedWhenNeeded(shownAsText(def.name));
    return names.join(kSeparator);
}

QString rowLine(const db::ClientDataSet &dataSet)
{
    QStringList values;
    for (int column = 0; column < static_cast<int>(dataSet.fieldDefs().size()); ++column)
        values << fieldText(dataSet.field(column));
    return values.join(kSeparator);
}

} // namespace

QByteArray dataSetCsv(db::ClientDataSet &dataSet)
{
    QString text = headerLine(dataSet) + kLineEnd;
    // An empty data set yields the header line alone.
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        text += rowLine(dataSet) + kLineEnd;
    return kUtf8Bom + text.toUtf8();
}

void writeDataSetCsvFiles(const std::vector<CsvFile> &files, const sys::OutputFileOptions &options)
{
    // Every output stays open until all of them have been written.
    std::vector<std::unique_ptr<sys::SafeOutputFile>> outputs;
    for (const CsvFile &file : files) {
        outputs.push_back(std::make_unique<sys::SafeOutputFile>(file.path, options));
        // A failed write sets the device's error, which commit() reports.
        outputs.back()->device().write(dataSetCsv(file.dataSet));
    }
    // Names are given only in this pass, after every file's bytes have been written.
    for (const std::unique_ptr<sys::SafeOutputFile> &output : outputs)
        output->commit();
}

} // namespace reports
