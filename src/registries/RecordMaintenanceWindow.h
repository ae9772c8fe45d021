#pragma once

#include "data/Rows.h"
#include "operations/SituationRegistry.h"
#include "ui/GridColumn.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QPushButton;
class QTabWidget;
class QToolButton;

namespace kestro {

class Grid;

namespace fb {
class Transaction;
}

// The layout the situation and location registries share: pages "Cadastro"
// (buttons, a previous/next navigator and the data panel) and "Consulta" (a
// read-only grid of every row). The grid's current row is the record the
// panel shows. Each change is written in its own transaction at once.
//   pgc_manutencao: ts_cadastro, ts_consulta
//   bt_inserir, bt_alterar, bt_salvar, bt_excluir, bt_cancelar,
//   bt_anterior, bt_proximo (navigator), pnl_dados, grid_consulta
class RecordMaintenanceWindow : public QWidget {
    Q_OBJECT
public:
    void Inserir();
    void Alterar();
    void Salvar();
    void Excluir();
    void Cancelar();
    void Anterior();
    void Proximo();

    bool isEditing() const { return m_editing; }
    Grid* grid() const { return m_grid; }

protected:
    RecordMaintenanceWindow(const QString& caption, const QString& heading, QWidget* parent);

    // The subclass builds its inputs into panel(), then calls finishSetup().
    QWidget* panel() const { return m_panel; }
    void finishSetup();

    virtual QList<GridColumn> columns() const = 0;
    // Every row of the table.
    virtual Rows readRows(fb::Transaction& tx) const = 0;
    virtual QString keyField() const = 0;

    // Shows the row's values in the inputs; row -1 empties them.
    virtual void showRecord(int row) = 0;
    virtual QWidget* firstInput() const = 0;
    // Says what is missing (and focuses it); false stops the save.
    virtual bool validate() = 0;
    // Writes the inputs: a new row, or the row whose key is `currentKey`.
    // Returns the key of the row written.
    virtual QVariant save(fb::Transaction& tx, bool inserting, const QVariant& currentKey) = 0;
    virtual DeleteOutcome remove(fb::Transaction& tx, const QVariant& key) = 0;
    virtual QString usedByChequesText() const = 0;
    virtual QString usedByHistoryText() const = 0;

    bool event(QEvent* event) override;

private:
    void reload(const QVariant& keyToShow);
    void setEditing(bool editing);
    QVariant currentKey() const;

    QTabWidget* m_pages;
    QWidget* m_panel;
    QPushButton* m_insert;
    QPushButton* m_alter;
    QPushButton* m_save;
    QPushButton* m_delete;
    QPushButton* m_cancel;
    QToolButton* m_previous;
    QToolButton* m_next;
    Grid* m_grid;
    bool m_editing = false;
    bool m_inserting = false;
    bool m_opened = false;
};

}  // namespace kestro
