#pragma once

#include "core/ChequeKey.h"
#include "core/Codes.h"
#include "intake/EntryHost.h"
#include "intake/EntryState.h"
#include "lifecycle/CustodyHost.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kestro {

class ChequeGrid;
class ReturnReasonList;
class ControlMoves;
struct ControlMove;
class DateEdit;
class MaskedLineEdit;
class Session;
struct NormalizedDocument;

// "Iserção de Cheques", heading "Incluir Cheque Antigo": a manager brings in
// a cheque the station took earlier and whose story already went past the
// deposit (returned, protested, in settlement, paid by an employee, without
// solution). The cheque is typed with its own dates, its present situation
// with the date and alínea of it, and its location, and stored straight in
// that situation; the drawer and the bearer are offered for blocking (ticked
// when not blocked yet) and blocked in the same transaction as the cheque is
// stored. None of the counter's credit rules apply here. After the save,
// "&Despesas" and "&Quitação" work on the cheque just stored.
//
// Companions: TFrmChqPasse2 (reader), TFrmBcoCad2 (bank), TFrmcadcli2
// (client), the expense and settlement windows of the cheque.
//
// Controls: the data panel pnl_dados with Edit_cpfemi_che_inc,
// Edit_cpfpor_che_inc, Edit_valor_che_inc, Edit_DtVencimento, grid_che_inc,
// edit_Dtrecebimento, edit_Dtdeposito, bt_pega_che_inc, CBOX_SITUACAO,
// edit_alinea, edit_dtsituacao, edit_litros, cbox_local, Edit_pla_che_inc,
// Edit_obs_che_inc, LB_sit_emi, Cqbox_emi, LB_sit_por, Cqbox_por; outside
// it Bt_inserir, bt_salvar, bt_cancelar, bt_despesas, bt_quitar.
class TFrmChqIncANTIGO : public QWidget, public ChequeDataHost, public CustodyHost {
    Q_OBJECT
public:
    explicit TFrmChqIncANTIGO(const Session& session, QWidget* parent = nullptr);
    ~TFrmChqIncANTIGO() override;

    void StartNewCheque();
    void Insert();
    void Save();
    void CancelCheque();
    void CheckChequeBank();
    void Expenses();
    void Settle();

    int drawerCode() const { return m_drawerCode; }
    int bearerCode() const { return m_bearerCode; }
    // The cheque stored last, which "&Despesas" and "&Quitação" work on.
    std::optional<ChequeKey> savedCheque() const { return m_saved; }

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
    // CustodyHost: the expense and settlement windows work on the cheque
    // stored last.
    ChequeKey CustodyCheque() const override { return m_saved.value_or(ChequeKey{}); }
    const Session& CustodySession() const override { return m_session; }
    void CustodyChequeChanged(const ChequeKey&, const Rows&) override { }
    void ChequeSettled(const ChequeKey&, int, BlockingEffect) override { }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Mode { Entering, Saved, Cancelled };

    void buildControls();
    void fillLists();
    void setMode(Mode mode);
    void controlLeft(const ControlMove& move);
    void focusControl(QWidget* control);

    void IdentifyClient(EntryRole role);
    void ClientNotFound(bool isCpf);
    void ShowBlockChoice(EntryRole role, const QString& situation, const QString& name);
    void ClearBlockChoice(EntryRole role);
    void ResetRoleDocument(bool focus);
    void ReadChequeWithReader();
    bool bankKnown() const;
    void alineaChanged(const QString& alinea);
    // The checks of "&Salvar" beyond the empty fields; false when one
    // refused the cheque (said why, focused the field).
    bool checkFields();
    bool checkDocument(QLineEdit* field);

    QLineEdit* roleField(EntryRole role) const;
    QCheckBox* roleBox(EntryRole role) const;
    QLabel* roleStatus(EntryRole role) const;

    const Session& m_session;
    EntryState m_state;
    int m_drawerCode = 0;
    int m_bearerCode = 0;
    std::optional<ChequeKey> m_saved;
    Mode m_mode = Mode::Entering;

    QWidget* m_panel = nullptr;
    QLineEdit* m_drawer = nullptr;
    QLineEdit* m_bearer = nullptr;
    QLineEdit* m_value = nullptr;
    DateEdit* m_due = nullptr;
    ChequeGrid* m_grid = nullptr;
    DateEdit* m_received = nullptr;
    DateEdit* m_deposit = nullptr;
    QPushButton* m_reader = nullptr;
    QComboBox* m_situation = nullptr;
    QLineEdit* m_alinea = nullptr;
    ReturnReasonList* m_reasons = nullptr;  // cbox_alinea
    DateEdit* m_situationDate = nullptr;
    QLineEdit* m_litres = nullptr;
    QComboBox* m_location = nullptr;
    MaskedLineEdit* m_plate = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QLabel* m_drawerStatus = nullptr;
    QCheckBox* m_drawerBlock = nullptr;
    QLabel* m_bearerStatus = nullptr;
    QCheckBox* m_bearerBlock = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_expenses = nullptr;
    QPushButton* m_settle = nullptr;

    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
