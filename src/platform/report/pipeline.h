#pragma once

#include "platform/db/field.h"

#include <QString>

namespace db {
class ClientDataSet;
}

namespace report {

// The rows a report or child report walks, one current row at a time.
class Pipeline {
public:
    virtual ~Pipeline() = default;

    virtual int recordCount() const = 0;
    virtual void moveTo(int record) = 0;
    // A field of the current row; an unknown name raises db::FieldNotFound.
    virtual db::Field field(const QString &name) const = 0;
};

// A pipeline over an open client data set; it moves the data set's cursor.
class DataSetPipeline : public Pipeline {
public:
    explicit DataSetPipeline(db::ClientDataSet &dataSet)
        : m_dataSet(dataSet)
    {
    }

    int recordCount() const override;
    void moveTo(int record) override;
    db::Field field(const QString &name) const override;

private:
    db::ClientDataSet &m_dataSet;
};

} // namespace report
