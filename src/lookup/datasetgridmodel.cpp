/*
 * Shows a client data set's rows in a grid as a table model whose columns are slots bound to field
 * names, each cell read by row and field position. One column may be a check column: its tick is
 * the bound field's text being "1", and ticking moves the data set to that row and writes 1 or 0
 * there. Another may mark activity, colouring a row red when its text is not "1". Column layout
 * changes run inside a model reset.
 */
#include "lookup/datasetgridmodel.h"

#include "platform/db/clientdataset.h"

#include <QColor>

#include <cstdint>
#include <stdexcept>

namespace lookup {
namespace {

// Ends the model's reset also when the change in between fails.
class ResetScope {
public:
    // begin runs in the constructor and end in the destructor, so endResetModel runs even when the
    // change throws and views do not stay mid-reset.
    ResetScope(const std::function<void()> &begin, std::function<void()> end)
        : m_end(std::move(end))
    {
        begin();
    }
    ~ResetScope() { m_end(); }
    ResetScope(const ResetScope &) = delete;
    ResetScope &operator=(const ResetScope &) = delete;

private:
    std::function<void()> m_end;
};

} // namespace

DataSetGridModel::DataSetGridModel(db::ClientDataSet &rows, QObject *parent)
    : QAbstractTableModel(parent)
    , m_rows(rows)
{
}

void DataSetGridModel::changeRows(const std::function<void()> &change)
{
    const ResetScope reset([this] { beginResetModel(); }, [this] { endResetModel(); });
    change();
}

void DataSetGridModel::resetColumns(int count)
{
    // Every slot starts unbound: its empty name makes fieldPosition -1 and its cells empty.
    changeRows([&] { m_fields.assign(static_cast<std::size_t>(count), QString()); });
}

void DataSetGridModel::bindColumn(int column, const QString &fieldName)
{
    // Columns past the count set by resetColumns are refused with a message naming the field.
    if (column < 0 || column >= columnCount())
        throw std::out_of_range(
            QStringLiteral("A consulta da pesquisa tem colunas demais: a grade mostra no máximo %1, "
                           "e a coluna \"%2\" não cabe nela.")
                .arg(columnCount())
                .arg(fieldName)
                .toStdString());
    m_fields[static_cast<std::size_t>(column)] = fieldName;
    emit headerDataChanged(Qt::Horizontal, column, column);
    emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void DataSetGridModel::setCheckColumn(int column)
{
    m_checkColumn = column;
}

void DataSetGridModel::setActiveMarkColumn(int column)
{
    m_activeMarkColumn = column;
}

void DataSetGridModel::setTicked(int row, bool ticked)
{
    // Ticking changes the data set's current record as a side effect; the value goes to the record
    // moveTo reached.
    m_rows.moveTo(row);
    m_rows.setValue(boundField(m_checkColumn), std::int64_t { ticked ? 1 : 0 });
    const QModelIndex box = index(row, m_checkColumn);
    emit dataChanged(box, box, { Qt::CheckStateRole });
}

bool DataSetGridModel::ticked(int row) const
{
    // Any text other than "1", an unbound check column included, reads as unticked.
    return text(row, m_checkColumn) == u"1";
}

int DataSetGridModel::rowCount(const QModelIndex &parent) const
{
    // An inactive data set shows no rows, so no cell is read from it.
    return parent.isValid() || !m_rows.active() ? 0 : m_rows.recordCount();
}

int DataSetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QVariant DataSetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const bool isCheckColumn = index.column() == m_checkColumn;
    switch (role) {
    case Qt::DisplayRole:
        // The check column shows only its box, no text.
        return isCheckColumn ? QVariant() : QVariant(text(index.row(), index.column()));
    case Qt::CheckStateRole:
        return isCheckColumn ? QVariant(ticked(index.row()) ? Qt::Checked : Qt::Unchecked) : QVariant();
    case kSortRole:
        // kSortRole gives typed values, so numbers compare as numbers and not as text.
        return sortValue(index.row(), index.column());
    case Qt::ForegroundRole:
        return foreground(index.row());
    default:
        return {};
    }
}

bool DataSetGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the check column's tick can be edited.
    if (!index.isValid() || index.column() != m_checkColumn || role != Qt::CheckStateRole)
        return false;
    setTicked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags DataSetGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == m_checkColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant DataSetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    // The check column's title is empty; every other column shows its bound field name.
    if (role == Qt::DisplayRole)
        return section == m_checkColumn ? QString() : boundField(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

int DataSetGridModel::fieldPosition(int column) const
{
    const QString &name = boundField(column);
    // An unbound column gives -1 without asking the data set.
    return name.isEmpty() ? -1 : m_rows.fieldIndex(name);
}

QString DataSetGridModel::text(int row, int column) const
{
    const int position = fieldPosition(column);
    return position < 0 ? QString() : m_rows.fieldAt(row, position).asString();
}

QVariant DataSetGridModel::sortValue(int row, int column) const
{
    const int position = fieldPosition(column);
    if (position < 0)
        return {};
    const oradb::Value &value = m_rows.fieldAt(row, position).value();
    return std::visit(
        [](const auto &held) -> QVariant {
            using Held = std::decay_t<decltype(held)>;
            // Null gives an invalid QVariant; 64-bit integers go in as qlonglong; other held types
            // go in as they are.
            if constexpr (std::is_same_v<Held, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<Held, std::int64_t>)
                return QVariant::fromValue(static_cast<qlonglong>(held));
            else
                return QVariant::fromValue(held);
        },
        value);
}

QVariant DataSetGridModel::foreground(int row) const
{
    // Without an active-mark column every row is black; with one, any text but "1", 0 included,
    // turns the row red.
    const bool inactive = m_activeMarkColumn >= 0 && text(row, m_activeMarkColumn) != u"1";
    return QColor(inactive ? Qt::red : Qt::black);
}

} // namespace lookup
