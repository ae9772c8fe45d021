#pragma once

#include "core/ChequeKey.h"
#include "core/ReturnReasons.h"
#include "lifecycle/CustodyCheque.h"
#include "operations/ChequeSituation.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kestro {

class ChequePanel;
class ControlMoves;
class DateEdit;
class Grid;

// "Alteração de Situação de Cheques": moves the selected cheque of the
// properties window on to one of the situations its present one leads to,
// with the dates, alínea, remark and place of the move, and records where it
// was in the history tables. The group of fields shown follows the new
// situation; only that group is checked and saved. After the save, the new
// situation's blocking effect opens the blocking or release dialog.
//   pnl_cheque (ChequePanel), pgc_situacao: ts_alteracao, ts_hist_situacao
//   (grid_hist_situacao), ts_hist_local (grid_hist_local)
//   lb_situacao_atual, cmb_nova_situacao
//   grp_deposito: Edit_data_deposito, Edit_obs_deposito, cmb_local_deposito
//   grp_devolvido1: Edit_data_devolvido1, Edit_novo_deposito, Edit_alinea_devolvido1
//                   (cmb_alinea_devolvido1 beside it), Edit_obs_devolvido1, cmb_local_devolvido1
//   grp_devolvido2: Edit_data_devolvido2, Edit_alinea_devolvido2 (cmb_alinea_devolvido2),
//                   Edit_obs_devolvido2, cmb_local_devolvido2
//   grp_outra: Edit_data_outra, Edit_obs_outra, cmb_local_outra
//   bt_salvar, bt_cancelar
class TFrmChqAltSituacao : public QDialog {
    Q_OBJECT
public:
    TFrmChqAltSituacao(const ChequeKey& cheque, QWidget* parent = nullptr);

    // Choosing a situation in the list, as the operator does.
    void ChooseSituation(int code);
    void Save();

    int newSituation() const { return m_newSituation; }

protected:
    TFrmChqAltSituacao(const ChequeKey& cheque, SituationChangeKind kind, QWidget* parent);

    void showEvent(QShowEvent* event) override;

private:
    enum class Group { None, Deposit, FirstReturn, SecondReturn, Other };
    struct Fields {
        QGroupBox* box = nullptr;
        DateEdit* date = nullptr;  // the group's "Data"
        DateEdit* newDeposit = nullptr;  // first return only
        QLineEdit* alinea = nullptr;  // returns only
        QPlainTextEdit* remark = nullptr;
        QComboBox* location = nullptr;
    };
    // What the groups edit of the cheque itself: every group shows these
    // values and a choice of another group carries them over.
    struct ChequeFields {
        QDate deposit;
        QString alinea;
        QString remark;
        int location = 0;
    };

    void build();
    Fields makeGroup(const QString& suffix, bool hasNewDeposit, bool hasAlinea);
    void load();
    static Group GroupFor(int situation);
    Fields& fieldsOf(Group group);
    void takeFromShownGroup();
    void putIntoGroup(Group group);
    void listEntered();
    QDate eventDateTyped();
    bool datesReadable();

    ChequeKey m_key;
    SituationChangeKind m_kind;
    CustodyCheque m_cheque;
    QList<SituationInfo> m_situations;
    QList<ReturnReason> m_reasons;
    ChequeFields m_fields;
    QString m_originalRemark;
    int m_newSituation = 0;
    Group m_shown = Group::None;
    bool m_opened = false;

    ChequePanel* m_panel = nullptr;
    QTabWidget* m_pages = nullptr;
    QLabel* m_current = nullptr;
    QComboBox* m_list = nullptr;
    Fields m_deposit;
    Fields m_firstReturn;
    Fields m_secondReturn;
    Fields m_other;
    Grid* m_situationHistory = nullptr;
    Grid* m_locationHistory = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
