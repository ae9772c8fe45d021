#pragma once

#include "core/ChequeKey.h"
#include "lifecycle/CustodyCheque.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kestro {

class ChequePanel;
class ControlMoves;
class DateEdit;
class Grid;

// "Alteração de Local": moves the selected cheque to another place and
// records the place it left, dated with the move, in one transaction
// (MoveCheque). Saves once and closes.
//   pnl_cheque, pgc_local: ts_alteracao (grp_dados: cmb_local, Edit_data_local, Edit_obs_local),
//   ts_consulta (grid_hist_local); bt_salvar, bt_cancelar
class TFrmChqLocalDados : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChqLocalDados(const ChequeKey& cheque, QWidget* parent = nullptr);

    void Save();

protected:
private:
    void build();
    void load();

    ChequeKey m_key;
    CustodyCheque m_cheque;
    QString m_originalRemark;

    ChequePanel* m_panel = nullptr;
    QTabWidget* m_pages = nullptr;
    QComboBox* m_location = nullptr;
    DateEdit* m_date = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    Grid* m_history = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
