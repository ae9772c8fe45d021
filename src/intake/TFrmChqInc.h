#pragma once

#include "core/Documents.h"
#include "intake/EntryHost.h"
#include "intake/EntryState.h"
#include "operations/ChequeEntry.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kestro {

class ChequeGrid;
class ClientListPage;
class ControlMoves;
class DateEdit;
class MaskedLineEdit;

// "Iserção de Cheques": the counter. A cashier types drawer and bearer, value
// and due date, passes the cheque through the reader, and saves; the window
// shows each client's cheques beside, and enforces the credit rules through
// its companions (release of a blocked client, the "to deposit" limit, the
// quick registrations of client and bank). A child window of the main
// window, one at a time (OpenInstance).
class TFrmChqInc : public QWidget, public EntryHost {
    Q_OBJECT
public:
    explicit TFrmChqInc(const Session& session, QWidget* parent = nullptr);
    ~TFrmChqInc() override;

    // The entry window that is open, if any (the plate search opened from the
    // main window hands its plate to it).
    static TFrmChqInc* OpenInstance();

    // The operations the companions and the tests reach.
    void StartNewCheque();
    void LockEntry();
    void UnlockEntry();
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
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // What a blocked client disables: all but "&Cancelar" and "&Liberar".
    QList<QWidget*> lockedControls() const;
    void controlLeft(QWidget* control);
    void controlEntered(QWidget* control);
    // Focus moved by the window itself: no leave or enter handling.
    void focusControl(QWidget* control);

    void IdentifyClient(EntryRole role);
    void SearchClient(const NormalizedDocument& document);
    void ClientNotFound(bool isCpf);
    void ClientBlocked(const Identification& id);
    void ClientFound(const Identification& id, bool isCpf);
    void CheckToDepositLimit(const DepositCounts& counts);
    void AskHistoryQuestion(const QString& question);
    void ResetRoleDocument(bool focus);
    void Release();
    void ReadChequeWithReader();
    void SearchPlate();
    void warnLengths();
    void selectPage(EntryRole role);
    void selectPageForBearer();
    ClientListPage* rolePage() const;
    bool bearerIsDrawer() const;
    QString situationName();

    const Session& m_session;
    EntryState m_state;
    int m_drawerCode = 0;
    int m_bearerCode = 0;
    std::optional<ClientRecord> m_client;  // the client found last
    bool m_releaseGranted = false;
    QString m_situationName;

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
    QPushButton* m_plateSearch = nullptr;
    QPushButton* m_reader = nullptr;
    QTabWidget* m_pages = nullptr;
    ClientListPage* m_drawerPage = nullptr;
    ClientListPage* m_bearerPage = nullptr;

    ControlMoves* m_moves = nullptr;
    bool m_shownOnce = false;
};

}  // namespace kestro
