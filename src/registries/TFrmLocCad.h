#pragma once

#include "operations/LocationRegistry.h"
#include "registries/RecordMaintenanceWindow.h"

class QLineEdit;

namespace kestro {

// "Cadastro de Local". Data panel: Edit_nome_loc "Nome do Local",
// Edit_descricao_loc "Descrição"; the code comes from the database.
// Grid: "Codigo", "Nome", "Descrição".
class TFrmLocCad : public RecordMaintenanceWindow {
    Q_OBJECT
public:
    explicit TFrmLocCad(QWidget* parent = nullptr);

protected:
    QList<GridColumn> columns() const override;
    Rows readRows(fb::Transaction& tx) const override;
    QString keyField() const override { return QStringLiteral("CD_LOCAL"); }
    void showRecord(int row) override;
    QWidget* firstInput() const override;
    bool validate() override;
    QVariant save(fb::Transaction& tx, bool inserting, const QVariant& currentKey) override;
    DeleteOutcome remove(fb::Transaction& tx, const QVariant& key) override;
    QString usedByChequesText() const override { return kLocationUsedByCheques; }
    QString usedByHistoryText() const override { return kLocationUsedByHistory; }

private:
    QLineEdit* m_name;
    QLineEdit* m_description;
};

}  // namespace kestro
