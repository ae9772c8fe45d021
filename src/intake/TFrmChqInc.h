#pragma once

#include "core/Documents.h"
#include "intake/EntryHost.h"
#include "intake/EntryState.h"
#include "operations/ChequeEntry.h"

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kestro {

class ChequeGrid;
class ClientListPage;
class ClientTag;
class ControlMoves;
struct ControlMove;
class DateEdit;
class MaskedLineEdit;
class StatusLine;

// "Iserção de Cheques": the counter. A cashier types drawer and bearer, value
// and due date, passes the cheque through the reader, and saves; the window
// shows each client's cheques beside, and enforces the credit rules through
// its companions (release of a blocked client, the "to deposit" limit, the
// quick registrations of client and bank). A child window of the main
// window, one at a time (OpenInstance). The batch entry
// (TFrmChqIncAtualizacao) is this window with the protected hooks below
// answered its own way.
class TFrmChqInc : public QWidget, public EntryHost {
    Q_OBJECT
public:
    explicit TFrmChqInc(const Session& session, QWidget* parent = nullptr);
    ~TFrmChqInc() override;

    // The entry window that is open, if any (the plate search opened from the
    // main window hands its plate to it).
    static TFrmChqInc* OpenInstance();

    // The operations the companions and the tests reach.
    virtual void StartNewCheque();
    void LockEntry();
    virtual void UnlockEntry();
    void ClearRoleLists();
    void LoadClientLists(int client);
    void LoadArchiveLists(int client);
    void CheckChequeBank();
    void Save();
    void CancelCheque();

    int drawerCode() const { return m_drawerCode; }
    int bearerCode() const { return m_bearerCode; }

    // EntryHost
    EntryState& State() override { return m_state; }
    const Session& CurrentSession() const override { return m_session; }
    int ChequeBankNumber() const override;
    void ReleaseGranted() override;
    void ReleaseRefused() override;
    void ChequeRead(const ReaderLine& line) override;
    void BankRegistered() override;
    void BankRegistrationLeft() override;
    void PlateSearchClosed(const QString& plate) override;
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
    // The counter, or the batch entry built on it (TFrmChqIncAtualizacao):
    // the batch has no cheque reader and no plate search, and places the due
    // date among its own controls in front of the drawer.
    enum class Variant { Counter, Batch };
    // For the batch entry: the controls are built, nothing more; the
    // subclass adds its own and starts the first cheque.
    TFrmChqInc(const Session& session, Variant variant, QWidget* parent);

    // A complete cheque not yet saved is discarded only when the operator
    // says so ("Descartar o cheque não salvo?").
    void closeEvent(QCloseEvent* event) override;

    // What a blocked client disables: all but "&Cancelar" and "&Liberar".
    virtual QList<QWidget*> lockedControls() const;
    // Where the operator starts a cheque: after a save, a cancel, a restart
    // and a refused save.
    virtual void focusStart();
    // "Preencha os Campos! ": a required field is empty.
    virtual bool hasMissingFields() const;
    // The window's own fields beyond the counter's, checked at save; false
    // when one was refused (and said why).
    virtual bool checkOwnFields() { return true; }
    // The new cheque's columns that are not typed on the counter's controls
    // (user, receipt, cash and situation dates).
    virtual NewCheque prepareCheque() const;
    virtual QString historyQuestion(bool isCpf) const;
    // The counter rewrites a company drawer's document as its digits.
    virtual bool rewritesCompanyDrawer() const { return true; }
    virtual QWidget* focusAfterRelease(EntryRole role) const;
    // The companions, each the counter's own or the subclass's twin.
    virtual void runReleaseWindow();
    virtual void runLimitWindow();
    virtual void runBankRegistration();
    virtual void runClientRegistration();

    // A new CHEQUE row: value, cheque data, plate, remark, the client lists
    // and the consultations awaiting their mark.
    void startNewRow();
    // Focus moved by the window itself: no leave or enter handling.
    void focusControl(QWidget* control);

    const Session& m_session;
    const Variant m_variant;
    EntryState m_state;
    int m_drawerCode = 0;
    int m_bearerCode = 0;

    QLabel* m_heading = nullptr;
    QGridLayout* m_fields = nullptr;
    QLineEdit* m_drawer = nullptr;
    QLineEdit* m_bearer = nullptr;
    QLineEdit* m_value = nullptr;
    DateEdit* m_due = nullptr;
    ChequeGrid* m_grid = nullptr;
    MaskedLineEdit* m_plate = nullptr;
    QLineEdit* m_remark = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_release = nullptr;
    QPushButton* m_plateSearch = nullptr;  // the counter's only
    QPushButton* m_reader = nullptr;  // the counter's only
    QTabWidget* m_pages = nullptr;
    ClientListPage* m_drawerPage = nullptr;
    ClientListPage* m_bearerPage = nullptr;
    // Beside the document fields, the bank number and the buttons: what the
    // cashier typed was recognised as; after a save, what was saved.
    ClientTag* m_drawerTag = nullptr;
    ClientTag* m_bearerTag = nullptr;
    QLabel* m_bankName = nullptr;
    StatusLine* m_status = nullptr;
    ControlMoves* m_moves = nullptr;

private:
    void buildControls();
    void controlLeft(const ControlMove& move);
    void controlEntered(QWidget* control);

    void IdentifyClient(EntryRole role);
    void SearchClient(const NormalizedDocument& document);
    void ClientNotFound(bool isCpf);
    void ClientBlocked(const Identification& id);
    void ClientReleasedBefore(int client);
    void makeDrawerTheBearer(int client);
    void ClientFound(const Identification& id, bool isCpf);
    void CheckToDepositLimit(const DepositCounts& counts);
    void AskHistoryQuestion(const QString& question);
    void ResetRoleDocument(bool focus);
    void Release();
    void ReadChequeWithReader();
    void SearchPlate();
    void selectPage(EntryRole role);
    void selectPageForBearer();
    ClientListPage* rolePage() const;
    ClientTag* roleTag() const;
    void tagClient(const ClientRecord& client);
    // Names the bank beside the grid; whether BANCO has it.
    bool showBankName(int bank);
    void focusBankNumber();
    void documentTyped(EntryRole role);
    void showSaved(const NewCheque& cheque);
    bool bearerIsDrawer() const;
    QString situationName();

    std::optional<ClientRecord> m_client;  // the client found last
    bool m_releaseGranted = false;
    QString m_situationName;
};

}  // namespace kestro
