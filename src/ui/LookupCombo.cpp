/*
 * A combo box whose items carry keys: each item is filled from a two-column query or a list of
 * pairs, and the chosen item can be read or set through its key. Key comparison relies on
 * SameValue. Both loading paths clear the choice, so nothing is selected until setCurrentKey or
 * the operator picks an item.
 */
#include "ui/LookupCombo.h"

#include "data/Firebird.h"
#include "ui/GridColumn.h"
#include "ui/RowModel.h"

namespace kestro {

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent) {}

void LookupCombo::load(fb::Query& query)
{
    QList<QPair<QVariant, QString>> items;
    // Column 0 becomes the item data and column 1 the shown text, with its trailing blanks
    // removed.
    while (query.next())
        items.append({query.value(0), TrimmedRight(query.value(1).toString())});
    setItems(items);
}

void LookupCombo::setItems(const QList<QPair<QVariant, QString>>& items)
{
    clear();
    for (const auto& [key, text] : items)
        addItem(text, key);
    // The current index is reset after filling, since adding the first item would otherwise select
    // it.
    setCurrentIndex(-1);
}

QVariant LookupCombo::currentKey() const
{
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex());
}

int LookupCombo::indexOfKey(const QVariant& key) const
{
    // An invalid key matches no item, so setCurrentKey with it clears the choice.
    if (!key.isValid())
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (SameValue(itemData(i), key))
            return i;
    }
    return -1;
}

bool LookupCombo::setCurrentKey(const QVariant& key)
{
    const int index = indexOfKey(key);
    // When the key is not found, index -1 leaves the combo with nothing chosen.
    setCurrentIndex(index);
    return index >= 0;
}

}  // namespace kestro
