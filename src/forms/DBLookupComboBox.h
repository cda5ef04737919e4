#pragma once

#include <QComboBox>

namespace db {
class ClientDataSet;
}

namespace forms {

// A drop-down list of the rows of a client data set, not bound to a field:
// it shows one column of each row and hands back another, the row's numeric
// key, as the design's lookup combo boxes do. The person picks from the list
// and cannot type a value of their own.
class DBLookupComboBox : public QComboBox {
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    // Fills the list from every row of `list`, in its order, showing
    // `listField` and keeping `keyField`; the current choice is cleared.
    void setList(const db::ClientDataSet &list, const QString &keyField, const QString &listField);

    // The key of the row shown; 0 while no row is.
    double keyValue() const;
    // Shows the row of that key, or none when the list has no such key.
    void setKeyValue(double key);
};

} // namespace forms
