/*
 * Presents a client dataset to a report as a pipeline, passing count, moves and field reads
 * straight through.
 */
#include "platform/db/clientdataset.h"
#include "platform/report/pipeline.h"

namespace report {

int DataSetPipeline::recordCount() const
{
    return m_dataSet.recordCount();
}

void DataSetPipeline::moveTo(int record)
{
    m_dataSet.moveTo(record);
}

db::Field DataSetPipeline::field(const QString &name) const
{
    return m_dataSet.field(name);
}

} // namespace report
