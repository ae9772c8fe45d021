/*
 * Provides the choice widgets used by report windows. One is a titled row of mutually exclusive
 * radio buttons, each with its position as its id. The others are combo boxes filled from the
 * users or situations read in a transaction, each item carrying its code as data and left with
 * nothing chosen.
 */
#include "reportwindows/Choices.h"

#include "data/Tdtm.h"
#include "operations/SituationRegistry.h"
#include "operations/UserRegistry.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace kestro {

RadioChoice::RadioChoice(const QString& title, const QStringList& items, const QString& objectName, QWidget* parent)
    : QGroupBox(title, parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(objectName);
    auto* layout = new QHBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        button->setObjectName(objectName + QStringLiteral("_%1").arg(i));
        m_group->addButton(button, i);
        m_buttons.append(button);
        layout->addWidget(button);
    }
    // idToggled fires for the button unchecked as well as for the one checked. Forwarding only
    // checked toggles emits chosenChanged once per change.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit chosenChanged(id);
    });
}

int RadioChoice::chosen() const { return m_group->checkedId(); }

void RadioChoice::choose(int index)
{
    // An out-of-range index leaves the current choice as it is.
    if (index >= 0 && index < m_buttons.size())
        m_buttons.at(index)->setChecked(true);
}

void RadioChoice::clear()
{
    // An exclusive group keeps one button checked; unchecking them all takes
    // the exclusivity off for a moment.
    m_group->setExclusive(false);
    for (QRadioButton* b : m_buttons)
        b->setChecked(false);
    m_group->setExclusive(true);
    // Unchecking in the loop forwards nothing, since only checked toggles emit, so the empty
    // choice is announced here as -1.
    emit chosenChanged(-1);
}

void FillWithUsers(QComboBox* list)
{
    const QList<UserRow> users = Tdtm::instance().Read([](fb::Transaction& tx) { return UsersNamedFrom(tx, {}); });
    list->clear();
    for (const UserRow& u : users)
        list->addItem(u.name, u.code);
    list->setCurrentIndex(-1);
}

void FillWithSituations(QComboBox* list)
{
    const QList<SituationRow> situations = Tdtm::instance().Read([](fb::Transaction& tx) { return Situations(tx); });
    list->clear();
    for (const SituationRow& s : situations)
        list->addItem(s.name, s.code);
    list->setCurrentIndex(-1);
}

int ChosenCode(const QComboBox* list)
{
    // No selection gives code 0; otherwise the result is the code stored as the item's data when
    // the list was filled.
    return list->currentIndex() < 0 ? 0 : list->itemData(list->currentIndex()).toInt();
}

}  // namespace kestro
