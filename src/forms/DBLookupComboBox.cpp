/*
 * Fills a non-editable combo box from a client data set, keeping each row's key as item data.
 * keyValue and setKeyValue read and choose by that data.
 */
#include "forms/DBLookupComboBox.h"

#include "platform/db/clientdataset.h"

namespace forms {

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void DBLookupComboBox::setList(const db::ClientDataSet &list, const QString &keyField, const QString &listField)
{
    clear();
    const int key = db::requireField(list.fieldDefs(), keyField);
    const int shown = db::requireField(list.fieldDefs(), listField);
    for (int row = 0; row < list.recordCount(); ++row)
        addItem(list.fieldAt(row, shown).asString(), list.fieldAt(row, key).asFloat());
    // With no item chosen, keyValue returns 0.
    setCurrentIndex(-1);
}

double DBLookupComboBox::keyValue() const
{
    return currentIndex() < 0 ? 0 : currentData().toDouble();
}

void DBLookupComboBox::setKeyValue(double key)
{
    // findData gives -1 for an unknown key, which clears the choice.
    setCurrentIndex(findData(key));
}

} // namespace forms
