#pragma once

#include "core/Situations.h"
#include "lifecycle/CustodyCheque.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kestro {

class ChequePanel;
class ControlMoves;
class CustodyHost;
class DateEdit;
class Grid;

// "Cadastro de Despesas": the expenses charged on the host's cheque. A new
// expense ("&Inserir") or one picked in the list ("Editar Despesa") is typed
// into the data panel and saved with the cheque's TOTAL_DESPESA (and, for a
// cheque in settlement whose operator agrees, its FALTA) in one transaction
// (AddExpense, EditExpense); an edited amount moves them by its difference.
// The window stays open until "&OK".
//   pnl_cheque, pgc_despesas: ts_cadastro, ts_consulta
//   ts_cadastro: grp_dados (pnl_dados: Edit_valor_despesa, Edit_data_despesa, Edit_descricao),
//     bt_inserir, bt_salvar, bt_cancelar
//   ts_consulta: grid_despesas (pop-up mi_editar_despesa), lb_total_despesas
//   bt_ok
class TFrmChqDespDados : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChqDespDados(CustodyHost& host, QWidget* parent = nullptr);

    void Insert();
    // "Editar Despesa" on the expense the list stands on.
    void EditExpense();
    void Save();
    void Cancel();

protected:
    // The desk whose refusal set applies.
    virtual CustodyDesk desk() const { return CustodyDesk::Properties; }
    // The warning for a cheque whose situation refuses expenses; `editing`
    // for "Editar Despesa".
    virtual QString refusalText(bool editing, const QString& situationName) const;
    // Whether an edited expense of a cheque outside settlement moves FALTA
    // as well.
    virtual bool editOutsideSettlementAddsToBalance() const { return false; }

private:
    void build();
    void reload();
    // The situation checks and the question of a cheque in settlement; false
    // when no entry may start.
    bool mayEnter(bool editing);
    void setEntering(bool entering);
    void discardEntry();
    void pageShown(int index);

    CustodyHost& m_host;
    ChequeKey m_key;
    CustodyCheque m_cheque;
    bool m_entering = false;
    int m_editedExpense = 0;  // CD_DESPESA being edited; 0 for a new one
    bool m_addToBalance = false;

    ChequePanel* m_panel = nullptr;
    QTabWidget* m_pages = nullptr;
    QWidget* m_data = nullptr;
    QLineEdit* m_value = nullptr;
    DateEdit* m_date = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    Grid* m_grid = nullptr;
    QAction* m_edit = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_ok = nullptr;
    ControlMoves* m_moves = nullptr;
};

}  // namespace kestro
