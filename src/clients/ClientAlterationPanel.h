#pragma once

#include "operations/ClientMaintenance.h"

#include <QWidget>

class QComboBox;

namespace kestro {

class DateEdit;
class MaskedLineEdit;
class UpperLineEdit;

// One of the two panels of the client alteration: the company's ("pj") or
// the natural person's ("pf"). Both show the client's address, state and
// telephone (FONE1); the company's adds its P_JURIDICA data and the remark,
// the person's its P_FISICA data. Controls are named with the suffix "_pf"
// or "_pj": Edit_endereco, Edit_bairro, Edit_cidade, cmb_uf, Edit_fone1, then
// for a company Edit_inscestadual, Edit_autorizacao, Edit_obs, for a person
// Edit_ci, cmb_ufci, Edit_nascimento, Edit_naturalidade, Edit_pai, Edit_mae,
// Edit_endtrabalho, Edit_fonetrabalho.
class ClientAlterationPanel : public QWidget {
    Q_OBJECT
public:
    ClientAlterationPanel(bool person, QWidget* parent = nullptr);

    bool isPerson() const { return m_person; }

    // The client's values in the fields (the details of this panel's kind).
    void showClient(const StoredClient& client);
    void clear();
    // What the fields hold, written into `client`: the columns this panel
    // shows and the details of its kind.
    void fillInto(StoredClient& client) const;

    QWidget* firstField() const;
    // The person's birth date, nullptr on the company's panel.
    DateEdit* birthDate() const { return m_nascimento; }
    // The field that shows `column` (CLIENTE, P_FISICA or P_JURIDICA), or nullptr.
    QWidget* fieldOfColumn(const QString& column) const;
    // Every field, in tab order.
    QList<QWidget*> fields() const { return m_fields; }

private:
    bool m_person;
    UpperLineEdit* m_endereco = nullptr;
    UpperLineEdit* m_bairro = nullptr;
    UpperLineEdit* m_cidade = nullptr;
    QComboBox* m_uf = nullptr;
    MaskedLineEdit* m_fone1 = nullptr;
    // company
    UpperLineEdit* m_inscEstadual = nullptr;
    UpperLineEdit* m_autorizacao = nullptr;
    UpperLineEdit* m_obs = nullptr;
    // person
    UpperLineEdit* m_ci = nullptr;
    QComboBox* m_ufCi = nullptr;
    DateEdit* m_nascimento = nullptr;
    UpperLineEdit* m_naturalidade = nullptr;
    UpperLineEdit* m_pai = nullptr;
    UpperLineEdit* m_mae = nullptr;
    UpperLineEdit* m_endTrabalho = nullptr;
    MaskedLineEdit* m_foneTrabalho = nullptr;
    QList<QWidget*> m_fields;
};

}  // namespace kestro
