#pragma once

#include "clients/ClientFormVariant.h"
#include "operations/ClientRegistration.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace kestro {

class DateEdit;
class MaskedLineEdit;
class UpperLineEdit;

// The details of a client registration: page "PF" (natural person) or "PJ"
// (company), with the address, the personal or company data and the page's
// own buttons. Its controls are named with the suffix "_pf" or "_pj".
class ClientDetailsPage : public QWidget {
    Q_OBJECT
public:
    // A quick registration's panel: its company situation offers no empty
    // entry and its messages read a little differently; the old-style
    // entry's has no "&Iserir Referência".
    ClientDetailsPage(bool person, ClientFormVariant variant, QWidget* parent = nullptr);

    bool isPerson() const { return m_person; }

    // Empty fields; the situation "L".
    void clear();
    void start(const QDate& registered, const QString& situation);

    // The client's columns the page holds, written into `client`.
    void fillClient(ClientData& client) const;
    NaturalPersonData personData() const;
    CompanyData companyData() const;

    // The fields checked when they are left and when the page is saved.
    QList<QWidget*> checkedFields() const;
    // Why `field` cannot be accepted as it is (empty when it can), and
    // whether the message comes with a beep.
    QString problemOf(QWidget* field, bool* beep = nullptr) const;
    // The field of a column that the page holds, or nullptr.
    QWidget* fieldOfColumn(const QString& column) const;

    QWidget* firstField() const;
    QPushButton* saveButton() const { return m_save; }
    QPushButton* referenceButton() const { return m_reference; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void build();
    void layOut();

    bool m_person;
    bool m_quick;
    bool m_oldEntry;
    UpperLineEdit* m_endereco = nullptr;
    UpperLineEdit* m_bairro = nullptr;
    UpperLineEdit* m_cidade = nullptr;
    QComboBox* m_uf = nullptr;
    MaskedLineEdit* m_cep = nullptr;
    MaskedLineEdit* m_fone2 = nullptr;
    QComboBox* m_situacao = nullptr;
    // "PF"
    UpperLineEdit* m_ci = nullptr;
    QComboBox* m_ufCi = nullptr;
    DateEdit* m_nascimento = nullptr;
    UpperLineEdit* m_naturalidade = nullptr;
    UpperLineEdit* m_pai = nullptr;
    UpperLineEdit* m_mae = nullptr;
    UpperLineEdit* m_endTrabalho = nullptr;
    MaskedLineEdit* m_foneTrabalho = nullptr;
    // "PJ"
    UpperLineEdit* m_inscEstadual = nullptr;
    UpperLineEdit* m_autorizacao = nullptr;
    // both
    UpperLineEdit* m_obs = nullptr;
    DateEdit* m_cadastro = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_reference = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace kestro
