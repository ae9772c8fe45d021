#pragma once

#include "core/Documents.h"
#include "intake/EntryHost.h"
#include "intake/EntryWindow.h"
#include "operations/ChequeEntry.h"

#include <QPointer>

class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace kestro {

class ClientListPage;
class ClientTag;
class MaskedLineEdit;
class StatusLine;

// "Iserção de Cheques": the counter. A cashier types drawer and bearer, value
// and due date, passes the cheque through the reader, and saves; the window
// shows each client's cheques beside, and enforces the credit rules through
// its companions (release of a blocked client, the "to deposit" limit, the
// quick registrations of client and bank). A child window of the main
// window, one at a time (OpenInstance). Drawer, bearer and bank are
// handled as in every entry window (EntryWindow). The batch entry
// (TFrmChqIncAtualizacao) is this window with the protected hooks below
// answered its own way.
class TFrmChqInc : public EntryWindow, public EntryHost {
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
    void Save();
    void CancelCheque();

    // EntryHost
    void ReleaseGranted() override;
    void ReleaseRefused() override;
    void PlateSearchClosed(const QString& plate) override;
    // ChequeDataHost: a cheque read says nothing of the one saved before.
    void ChequeRead(const ReaderLine& line) override;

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
    void runReader() override;
    void runBankRegistration() override;
    void runClientRegistration() override;

    // EntryWindow: the client's tag and lists, the credit rules, the bank's
    // name beside the grid, the plate after the bank.
    void controlLeft(const ControlMove& move) override;
    // The drawer's page comes with the drawer field, whoever puts the focus
    // there: the operator, or the window after a save, a cancel or a restart.
    void focusControl(QWidget* control) override;
    void IdentifyClient(EntryRole role) override;
    Identification lookUpClient(const QString& digits) override;
    void clientFound(const Identification& id, bool isCpf) override;
    void showRegisteredClient(EntryRole role, const std::optional<ClientRecord>& client) override;
    void forgetRoleClient(EntryRole role) override;
    void bearerTypedAsDrawer() override;
    void bearerTookDrawer() override;
    void showBank(int bank, const std::optional<QString>& name) override;
    QWidget* controlAfterBank() const override;

    // A new CHEQUE row: value, cheque data, plate, remark, the client lists
    // and the consultations awaiting their mark.
    void startNewRow();

    const Variant m_variant;

    QLabel* m_heading = nullptr;
    QGridLayout* m_fields = nullptr;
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

private:
    void buildControls();
    void controlEntered(QWidget* control);

    void ClientBlocked(const Identification& id);
    void ClientReleasedBefore(int client);
    void ClientFound(const Identification& id, bool isCpf);
    void CheckToDepositLimit(const DepositCounts& counts);
    void AskHistoryQuestion(const QString& question);
    void Release();
    void SearchPlate();
    void selectPage(EntryRole role);
    void selectPageForBearer();
    ClientListPage* rolePage() const;
    ClientTag* roleTag() const;
    void tagClient(const ClientRecord& client);
    void documentTyped(EntryRole role);
    void showSaved(const NewCheque& cheque);
    bool bearerIsDrawer() const;
    QString situationName();

    std::optional<ClientRecord> m_client;  // the client found last
    bool m_releaseGranted = false;
    QString m_situationName;
};

}  // namespace kestro
