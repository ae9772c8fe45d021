#pragma once

#include "core/Codes.h"
#include "intake/ChequeGrid.h"
#include "intake/EntryHost.h"
#include "intake/EntryState.h"
#include "operations/ChequeEntry.h"

#include <QWidget>

#include <optional>

class QLineEdit;

namespace kestro {

class ControlMoves;
struct ControlMove;
class DateEdit;
struct NormalizedDocument;

// What every cheque entry window does with drawer, bearer and bank: the
// counter (TFrmChqInc, and the batch entry built on it) and the old-style
// entry (TFrmChqIncANTIGO). Leaving a document field checks the document and
// looks its client up; a client not registered yet is registered on the
// spot, or the field is emptied; a drawer identified while the bearer field
// is empty is the bearer too, and a bearer typed as the drawer was is the
// drawer's client. Leaving the cheque grid, or reading the cheque, looks its
// bank up, and a bank BANCO does not know is registered on the spot.
//
// The windows differ in what they do with the client found, and answer the
// protected hooks below their own way: the counter shows the client's
// cheques and holds a blocked client until a release, the old-style entry
// offers the client for blocking; each opens its own companions and moves
// on to its own control once the bank is known.
class EntryWindow : public QWidget, public virtual ChequeDataHost {
    Q_OBJECT
public:
    int drawerCode() const { return m_drawerCode; }
    int bearerCode() const { return m_bearerCode; }

    void CheckChequeBank();

    // ChequeDataHost
    EntryState& State() override { return m_state; }
    const Session& CurrentSession() const override { return m_session; }
    int ChequeBankNumber() const override;
    void ChequeRead(const ReaderLine& line) override;
    void BankRegistered() override;
    void BankRegistrationLeft() override;
    // ClientRegistrationHost
    PersonKind QuickRegistrationKind() const override
    {
        return m_state.QuickRegistrationKind.value_or(PersonKind::Natural);
    }
    QString CurrentDocument() const override { return m_state.CurrentDocument; }
    void ClientRegistered(int clientCode) override;
    void RegistrationAbandoned() override;
    void BringHostToFront() override;

protected:
    static constexpr EntryRole kRoleDrawer = EntryRole::Drawer;
    static constexpr EntryRole kRoleBearer = EntryRole::Bearer;

    // "Iserção de Cheques", a maximised child window of the main window that
    // is destroyed when closed.
    EntryWindow(const Session& session, QWidget* parent);

    // Drawer (Edit_cpfemi_che_inc), bearer (Edit_cpfpor_che_inc), value
    // (Edit_valor_che_inc), due date (`dueName`) and the cheque grid
    // (grid_che_inc), on `parent`; Enter on the grid's last column moves on
    // to the next control.
    void buildChequeFields(QWidget* parent, const QString& dueName, ChequeGrid::Columns columns);

    // Leaving a document field identifies its client, leaving the value
    // shows it as money, leaving the grid looks its bank up.
    virtual void controlLeft(const ControlMove& move);
    // Focus moved by the window itself: no leave or enter handling.
    virtual void focusControl(QWidget* control);

    virtual void IdentifyClient(EntryRole role);
    // The client found for the current role: the drawer's, and the bearer's
    // too while the bearer field is empty (then true). A bearer typed since
    // is left alone.
    bool takeClient(int client);
    // The drawer's client and document become the bearer's.
    void makeDrawerTheBearer(int client);
    // Empties the current role's document field, focusing it first when asked.
    void ResetRoleDocument(bool focus);
    QLineEdit* roleField(EntryRole role) const;

    void ReadChequeWithReader();
    // A bank still unknown when the cheque is saved is offered for
    // registration once more rather than refused by the database; false
    // when it stays unknown.
    bool bankRegisteredForSave();
    // "Preencha os Campos! ": a document, the value, the cheque data or the
    // due date is empty.
    bool chequeFieldsMissing() const;

    // The hooks.
    // The client of a document: the counter reads its lists and counts in
    // the same read.
    virtual Identification lookUpClient(const QString& digits);
    // A registered client was found for the current role (State().CurrentClient).
    virtual void clientFound(const Identification& id, bool isCpf) = 0;
    // The quick registration stored this client for the current role; the
    // base takes it into the cheque and moves on.
    virtual void showRegisteredClient(EntryRole role, const std::optional<ClientRecord>& client) = 0;
    // The role's field holds no client any more (emptied, refused, or not
    // registered): whatever the window showed of one goes.
    virtual void forgetRoleClient(EntryRole role) = 0;
    // The bearer was left with the drawer field's text: the drawer's client.
    virtual void bearerTypedAsDrawer() { }
    // The bearer was filled from the drawer (makeDrawerTheBearer).
    virtual void bearerTookDrawer() { }
    // The counter beeps before offering an unknown client's registration.
    virtual bool beepsAtUnknownClient() const { return true; }
    // The bank looked up (0: none typed) and its name, nullopt when unknown.
    virtual void showBank(int bank, const std::optional<QString>& name) { }
    // Where the operator goes on once the cheque's bank is known.
    virtual QWidget* controlAfterBank() const = 0;
    // The companions, each the window's own.
    virtual void runReader() = 0;
    virtual void runBankRegistration() = 0;
    virtual void runClientRegistration() = 0;

    const Session& m_session;
    EntryState m_state;
    int m_drawerCode = 0;
    int m_bearerCode = 0;

    QLineEdit* m_drawer = nullptr;
    QLineEdit* m_bearer = nullptr;
    QLineEdit* m_value = nullptr;
    DateEdit* m_due = nullptr;
    ChequeGrid* m_grid = nullptr;
    ControlMoves* m_moves = nullptr;

private:
    void SearchClient(const NormalizedDocument& document);
    void ClientNotFound(bool isCpf);
    // Whether BANCO knows the bank; shown by the window (showBank).
    bool lookUpBank(int bank);
    void focusBankNumber();
};

}  // namespace kestro
