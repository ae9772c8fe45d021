#pragma once

#include "core/ChequeKey.h"
#include "core/Codes.h"
#include "intake/EntryWindow.h"
#include "lifecycle/CustodyHost.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kestro {

class ReturnReasonList;
class MaskedLineEdit;
class Session;

// "Iserção de Cheques", heading "Incluir Cheque Antigo": a manager brings in
// a cheque the station took earlier and whose story already went past the
// deposit (returned, protested, in settlement, paid by an employee, without
// solution). The cheque is typed with its own dates, its present situation
// with the date and alínea of it, and its location, and stored straight in
// that situation; the drawer and the bearer are offered for blocking (ticked
// when not blocked yet) and blocked in the same transaction as the cheque is
// stored. None of the counter's credit rules apply here: drawer and bearer
// are identified and registered on the spot, and the bank looked up and
// registered, as in every entry window (EntryWindow), without a beep, and a
// client found is only offered for blocking. After the save, "&Despesas"
// and "&Quitação" work on the cheque just stored.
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
class TFrmChqIncANTIGO : public EntryWindow, public CustodyHost {
    Q_OBJECT
public:
    explicit TFrmChqIncANTIGO(const Session& session, QWidget* parent = nullptr);
    ~TFrmChqIncANTIGO() override;

    void StartNewCheque();
    void Insert();
    void Save();
    void CancelCheque();
    void Expenses();
    void Settle();

    // The cheque stored last, which "&Despesas" and "&Quitação" work on.
    std::optional<ChequeKey> savedCheque() const { return m_saved; }
    // CustodyHost: the expense and settlement windows work on the cheque
    // stored last.
    ChequeKey CustodyCheque() const override { return m_saved.value_or(ChequeKey{}); }
    const Session& CustodySession() const override { return m_session; }
    void CustodyChequeChanged(const ChequeKey&, const Rows&) override { }
    void ChequeSettled(const ChequeKey&, int, BlockingEffect) override { }

protected:
    void closeEvent(QCloseEvent* event) override;

    // EntryWindow: a client found or registered is offered for blocking;
    // nothing is said of an unknown client but the question; the keyboard
    // goes on to "Data Recebimento" once the bank is known.
    void controlLeft(const ControlMove& move) override;
    void clientFound(const Identification& id, bool isCpf) override;
    void showRegisteredClient(EntryRole role, const std::optional<ClientRecord>& client) override;
    void forgetRoleClient(EntryRole role) override { ClearBlockChoice(role); }
    bool beepsAtUnknownClient() const override { return false; }
    QWidget* controlAfterBank() const override;
    void runReader() override;
    void runBankRegistration() override;
    void runClientRegistration() override;

private:
    enum class Mode { Entering, Saved, Cancelled };

    void buildControls();
    void fillLists();
    void setMode(Mode mode);

    void ShowBlockChoice(EntryRole role, bool blocked, const QString& name);
    void ClearBlockChoice(EntryRole role);
    void alineaChanged(const QString& alinea);
    // The checks of "&Salvar" beyond the empty fields; false when one
    // refused the cheque (said why, focused the field).
    bool checkFields();
    bool checkDocument(QLineEdit* field);

    QCheckBox* roleBox(EntryRole role) const;
    QLabel* roleStatus(EntryRole role) const;

    std::optional<ChequeKey> m_saved;
    Mode m_mode = Mode::Entering;

    QWidget* m_panel = nullptr;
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
};

}  // namespace kestro
