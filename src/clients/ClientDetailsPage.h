#pragma once

#include "clients/ClientFormVariant.h"
#include "operations/ClientMaintenance.h"
#include "operations/ClientRegistration.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QPushButton;

namespace kestro {

class DateEdit;
class MaskedLineEdit;
class UpperLineEdit;

// A client's details beyond name and document: the address, state and a
// telephone, then the personal data of a natural person ("pf") or the
// company's data ("pj"). Its controls are named with the suffix "_pf" or
// "_pj": Edit_endereco, Edit_bairro, Edit_cidade, cmb_uf, ...
//
// The same page serves the registration and the alteration of a client:
// - a registration's page (pg_PF, pg_PJ) holds the details a client gets
//   when it is registered: CEP (Edit_cep), FONE2 (Edit_fone2), the situation
//   (cmb_situacao), the remark (Edit_obs) and the registration date
//   (Edit_cadastro) of either kind, and the page's own buttons bt_salvar,
//   bt_referencia, bt_cancelar; a state is typed or picked (cmb_uf, cmb_ufci)
//   and checked when it is left;
// - an alteration's panel (pn_fisica, pn_juridica) holds what may be altered
//   once the client exists: FONE1 (Edit_fone1), and the remark (Edit_obs) on
//   the company's only; no buttons (the window has them); a state is picked
//   from the list, an empty entry first, and a state stored before the list
//   was enforced shows as one entry more.
class ClientDetailsPage : public QWidget {
    Q_OBJECT
public:
    // A registration's page. A quick registration's company situation offers
    // no empty entry and its messages read a little differently; the
    // old-style entry's has no "&Iserir Referência".
    ClientDetailsPage(bool person, ClientFormVariant variant, QWidget* parent = nullptr);
    // A panel of the client alteration.
    static ClientDetailsPage* ForAlteration(bool person, QWidget* parent);

    bool isPerson() const { return m_person; }

    // Empty fields; a registration's situation "L".
    void clear();
    void start(const QDate& registered, const QString& situation);
    // The stored client's values in the fields the page holds.
    void showClient(const StoredClient& client);

    // The client's columns the page holds, written into `client`.
    void fillClient(ClientData& client) const;
    NaturalPersonData personData() const;
    CompanyData companyData() const;
    // fillClient and the details of the page's kind.
    void fillInto(StoredClient& client) const;

    // A registration's fields checked when they are left and when the page
    // is saved (the alteration checks its birth date itself).
    QList<QWidget*> checkedFields() const;
    // Why `field` cannot be accepted as it is (empty when it can), and
    // whether the message comes with a beep.
    QString problemOf(QWidget* field, bool* beep = nullptr) const;
    // The field that shows `column` (CLIENTE, P_FISICA or P_JURIDICA), or nullptr.
    QWidget* fieldOfColumn(const QString& column) const;

    QWidget* firstField() const;
    // Every control, in tab order.
    QList<QWidget*> fields() const { return m_fields; }
    // The person's birth date, nullptr on the company's page.
    DateEdit* birthDate() const { return m_nascimento; }
    // A registration's buttons; nullptr on an alteration's panel.
    QPushButton* saveButton() const { return m_save; }
    QPushButton* referenceButton() const { return m_reference; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    // `registration`: the registration the page belongs to; nullopt for the
    // alteration.
    ClientDetailsPage(bool person, std::optional<ClientFormVariant> registration, QWidget* parent);
    void build();
    void layOut();
    QString phoneColumn() const;

    bool m_person;
    bool m_alteration;
    bool m_quick;
    bool m_oldEntry;
    UpperLineEdit* m_endereco = nullptr;
    UpperLineEdit* m_bairro = nullptr;
    UpperLineEdit* m_cidade = nullptr;
    QComboBox* m_uf = nullptr;
    MaskedLineEdit* m_cep = nullptr;
    // FONE2 on a registration's page, FONE1 on an alteration's panel.
    MaskedLineEdit* m_phone = nullptr;
    QComboBox* m_situacao = nullptr;
    // "pf"
    UpperLineEdit* m_ci = nullptr;
    QComboBox* m_ufCi = nullptr;
    DateEdit* m_nascimento = nullptr;
    UpperLineEdit* m_naturalidade = nullptr;
    UpperLineEdit* m_pai = nullptr;
    UpperLineEdit* m_mae = nullptr;
    UpperLineEdit* m_endTrabalho = nullptr;
    MaskedLineEdit* m_foneTrabalho = nullptr;
    // "pj"
    UpperLineEdit* m_inscEstadual = nullptr;
    UpperLineEdit* m_autorizacao = nullptr;
    UpperLineEdit* m_obs = nullptr;
    DateEdit* m_cadastro = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_reference = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<QWidget*> m_fields;
};

}  // namespace kestro
