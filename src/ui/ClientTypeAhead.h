#pragma once

#include "operations/ClientLookup.h"

#include <QList>
#include <QObject>

class QAbstractItemView;
class QCompleter;
class QLineEdit;
class QStandardItemModel;

namespace kestro {

// The drop-down of clients that a line edit offers as the operator types the
// start of a CPF/CNPJ or of a name: at most a screenful, read through the
// index at each keystroke (FindClientsStartingWith), shown as "CPF/CNPJ" and
// "NOME". The arrows and Enter, or a click, pick one; Enter with none picked
// is the window's, as in any field; Down opens the list again. What picking
// puts in the field is the owner's business (picked).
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

    QLineEdit* m_edit;
    QString (*m_documentText)(const QString& digits);
    QCompleter* m_completer;
    QStandardItemModel* m_choices;
    QList<ClientChoice> m_found;
    bool m_active = true;
};

}  // namespace kestro
