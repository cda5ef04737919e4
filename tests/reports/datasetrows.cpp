/*
 * Flattens chosen columns of a client data set into one text per row, formatting each field by its
 * type so tests can compare rows as plain strings.
 */
#include "datasetrows.h"

namespace {

QString fieldText(const db::Field &field)
{
    if (field.isNull())
        return QStringLiteral("<null>");
    switch (field.type()) {
    case db::FieldType::DateTimeStamp:
        return field.asDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    case db::FieldType::String:
    case db::FieldType::Blob:
        return field.asString();
    default:
        // Every other type goes through asFloat with 15 significant digits, so 150.75 prints as
        // 150.75 and 15 prints as 15.
        return QString::number(field.asFloat(), 'g', 15);
    }
}

} // namespace

QStringList dataSetRows(db::ClientDataSet &dataSet, const QStringList &columns)
{
    QStringList rows;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        QStringList values;
        for (const QString &column : columns)
            values << fieldText(dataSet.field(column));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}
