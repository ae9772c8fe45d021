#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace kestro {

// Beside a document field of the entry: the name of the client the document
// identified and, in red, "BLOQUEADO" when that client is blocked. It shows
// while the field holds the document it was shown for: once the field's text
// changes (typed, cleared, restarted) it empties itself. Labels only; it
// takes neither the focus nor a key.
class ClientTag : public QWidget {
    Q_OBJECT
public:
    // `suffix` names the labels: lb_nome_<suffix> and lb_bloq_<suffix>.
    ClientTag(QLineEdit* field, const QString& suffix, QWidget* parent = nullptr);

    // The client the field's current text identified.
    void showClient(const QString& name, bool blocked);
    // What `other` shows, for this field's current text (the bearer filled
    // from the drawer).
    void showSameAs(const ClientTag& other);
    void clear();

    QString name() const { return m_clientName; }

private:
    void fieldChanged(const QString& text);

    QLineEdit* m_field;
    QLabel* m_name;
    QLabel* m_blockedLabel;
    QString m_clientName;
    bool m_blocked = false;
    bool m_shown = false;
    QString m_shownFor;  // the field's text when shown
};

}  // namespace kestro
