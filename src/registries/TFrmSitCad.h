#pragma once

#include "registries/RecordMaintenanceWindow.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kestro {

// "Cadastro de Situação", reached through the support login. Data panel:
//   Edit_codigo_sit "Codigo", Edit_nome_sit "Nome da Situação",
//   cmb_resulta_sit "Resulta", Memo_descricao_sit "Descrição"
// Grid: "Codigo", "Nome", "Descrição", "Resulta". Closing beeps.
class TFrmSitCad : public RecordMaintenanceWindow {
    Q_OBJECT
public:
    explicit TFrmSitCad(QWidget* parent = nullptr);

protected:
    QList<GridColumn> columns() const override;
    Rows readRows(fb::Transaction& tx) const override;
    QString keyField() const override { return QStringLiteral("CD_SITUACAO"); }
    void showRecord(int row) override;
    QWidget* firstInput() const override;
    bool validate() override;
    QVariant save(fb::Transaction& tx, bool inserting, const QVariant& currentKey) override;
    DeleteOutcome remove(fb::Transaction& tx, const QVariant& key) override;
    QString usedByChequesText() const override { return kSituationUsedByCheques; }
    QString usedByHistoryText() const override { return kSituationUsedByHistory; }

    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* m_code;
    QLineEdit* m_name;
    QComboBox* m_result;
    QPlainTextEdit* m_description;
};

}  // namespace kestro
