#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace db {
class ClientDataSet;
}

namespace lookup {

// A lookup grid's columns over the rows of a client data set, which holds
// them in memory: each column is bound to a field by name, or to none and
// stays empty. One column may be a check box that ticks its row: its field
// holds 1 for ticked and 0 for clear, and a tick is an edit of the data set
// alone. Texts are black, or red on rows that a marking column does not mark
// as active ("1").
class DataSetGridModel : public QAbstractTableModel {
public:
    // The row's value in its own type, by which a view sorts.
    static constexpr int kSortRole = Qt::UserRole;

    explicit DataSetGridModel(db::ClientDataSet &rows, QObject *parent = nullptr);

    // Closing or opening the data set goes through here, so that the views
    // let go of the old rows first, also when `change` fails.
    void changeRows(const std::function<void()> &change);

    // A new set of `count` columns, bound to no field.
    void resetColumns(int count);
    // Binds a column to the named field; a column the grid does not have
    // raises an error.
    void bindColumn(int column, const QString &fieldName);
    const QString &boundField(int column) const { return m_fields.at(static_cast<std::size_t>(column)); }

    void setCheckColumn(int column);
    int checkColumn() const { return m_checkColumn; }
    // Rows whose text in this column is not "1" are drawn in red; -1 for none.
    void setActiveMarkColumn(int column);

    // Ticks or clears a row's box.
    void setTicked(int row, bool ticked);
    bool ticked(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The field position of a column in the open data set, or -1.
    int fieldPosition(int column) const;
    QString text(int row, int column) const;
    QVariant sortValue(int row, int column) const;
    QVariant foreground(int row) const;

    db::ClientDataSet &m_rows;
    std::vector<QString> m_fields;
    int m_checkColumn = -1;
    int m_activeMarkColumn = -1;
};

} // namespace lookup
