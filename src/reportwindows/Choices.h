#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace kestro {

namespace fb {
class Transaction;
}

// A titled group of radio buttons of which one or none is chosen, as the
// report windows open with none.
class RadioChoice : public QGroupBox {
    Q_OBJECT
public:
    RadioChoice(const QString& title, const QStringList& items, const QString& objectName, QWidget* parent = nullptr);

    // -1 when none is chosen.
    int chosen() const;
    void choose(int index);
    void clear();
    QRadioButton* button(int index) const { return m_buttons.at(index); }
    const QList<QRadioButton*>& buttons() const { return m_buttons; }

Q_SIGNALS:
    void chosenChanged(int index);

private:
    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};

// Every user's NOME_USUARIO, by code, each item holding its CD_USUARIO; none
// chosen.
void FillWithUsers(QComboBox* list);
// Every situation's NOME, each item holding its CD_SITUACAO; none chosen.
void FillWithSituations(QComboBox* list);
// The code the chosen item holds; 0 when none is chosen.
int ChosenCode(const QComboBox* list);

}  // namespace kestro
