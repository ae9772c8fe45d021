#pragma once

#include <QComboBox>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kestro {

namespace fb {
class Query;
}

// A choice list fed from a table: each item carries its key (a bank number,
// a situation code) and shows its text. Nothing is chosen after loading.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);

    // Runs the query: its first column is the key, its second the text
    // shown (trailing blanks dropped).
    void load(fb::Query& query);
    void setItems(const QList<QPair<QVariant, QString>>& items);

    // The key of the chosen item; invalid when nothing is chosen.
    QVariant currentKey() const;
    // Chooses the item with this key (numbers by value, texts without
    // trailing blanks); false, and nothing chosen, when there is none.
    bool setCurrentKey(const QVariant& key);
    // The index of the item with this key, -1 when none.
    int indexOfKey(const QVariant& key) const;
};

}  // namespace kestro
