#pragma once

#include "operations/ClientLookup.h"

#include <QList>
#include <QObject>

class QAbstractItemView;
class QCompleter;
class QKeyEvent;
class QLineEdit;
class QStandardItemModel;

namespace kestro {

// The drop-down of clients that a line edit offers as the operator types the
// start of a CPF/CNPJ or of a name: at most a screenful, read through the
// index at each keystroke (FindClientsStartingWith), shown as "CPF/CNPJ" and
// "NOME". The arrows and Enter, or a click, pick one; Down opens the list
// again; Escape closes it and nothing else. What picking puts in the field is
// the owner's business (picked).
//
// Enter with the list down is the field's Enter as well: once it has picked
// the client marked with the arrows (or when none is marked) it goes on to
// the window's filters and the field, as in any field, so that one Enter
// picks and moves on. It does not when the pick took the focus elsewhere (the
// owner's answer to the pick was the Enter's work), nor where the owner says
// so (setEnterGoesOnAfterPick: a grid's cell editor, whose Enter would save
// the cell the operator has only just filled). A click picks and stays.
//
// An edit that takes other values too (an editable value list) switches it
// off while it holds them.
class ClientTypeAhead : public QObject {
    Q_OBJECT
public:
    // `documentText` is how a client's CPF/CNPJ reads in the list.
    ClientTypeAhead(QLineEdit* edit, QString (*documentText)(const QString& digits));

    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Whether the Enter that picks a client goes on afterwards; it does
    // unless told otherwise.
    void setEnterGoesOnAfterPick(bool goesOn) { m_enterGoesOnAfterPick = goesOn; }

    // Searches for `typed` and drops the list down (hides it when nothing is
    // found).
    void search(const QString& typed);
    // Forgets what was found and hides the list.
    void clear();
    void hide();

    const QList<ClientChoice>& found() const { return m_found; }
    QAbstractItemView* view() const;
    int count() const;

Q_SIGNALS:
    void picked(const kestro::ClientChoice& client);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showList();
    void fitListToRows();
    // Enter pressed in the list.
    void enterInList(const QKeyEvent& key);

    QLineEdit* m_edit;
    QString (*m_documentText)(const QString& digits);
    QCompleter* m_completer;
    QStandardItemModel* m_choices;
    QList<ClientChoice> m_found;
    bool m_active = true;
    bool m_enterGoesOnAfterPick = true;
};

}  // namespace kestro
