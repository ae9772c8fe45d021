#pragma once

#include "lifecycle/TFrmChqDespDados.h"

namespace kestro {

// "Cadastro de Despesas de Cheques Antigos": the expenses of the cheque the
// old-style entry just stored. Only a paid cheque (7, 8, 10) takes no more
// expenses, and an expense edited outside a settlement raises what is still
// owed (FALTA) as well.
class TFrmChqDespDados2 : public TFrmChqDespDados {
    Q_OBJECT
public:
    explicit TFrmChqDespDados2(CustodyHost& host, QWidget* parent = nullptr)
        : TFrmChqDespDados(host, parent)
    {
        setObjectName(QStringLiteral("FrmChqDespDados2"));
        setWindowTitle(QStringLiteral("Cadastro de Despesas de Cheques Antigos"));
    }

protected:
    CustodyDesk desk() const override { return CustodyDesk::OldStyleEntry; }
    QString refusalText(bool editing, const QString& situationName) const override
    {
        if (editing)
            return QStringLiteral("Não é Possível Cadastrar mais Despesas!\r\r Pois o Cheque Já Foi Pago!");
        return TFrmChqDespDados::refusalText(editing, situationName);
    }
    bool editOutsideSettlementAddsToBalance() const override { return true; }
};

}  // namespace kestro
