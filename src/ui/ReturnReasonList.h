#pragma once

#include "core/ReturnReasons.h"
#include "ui/GridColumn.h"

#include <QComboBox>

class QLineEdit;

namespace kestro {

// The return reasons offered beside an alínea edit ("11 - Cheque sem fundos -
// 1ª apresentação", ...). Choosing one types its code into the edit; the list
// follows what is typed there and stands on nothing for a code the table
// does not know. The edit stays the field: Enter and Tab pass the list by,
// and F4 or Alt+Down in the edit drops it down.
class ReturnReasonList : public QComboBox {
    Q_OBJECT
public:
    ReturnReasonList(QLineEdit* code, const QList<ReturnReason>& reasons, QWidget* parent);

    const QList<ReturnReason>& reasons() const { return m_reasons; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(const QString& typed);

    QLineEdit* m_code;
    QList<ReturnReason> m_reasons;
};

// MOTIVO_DEVOLUCAO as the database has it now.
QList<ReturnReason> CurrentReturnReasons();

// Every column of `columns` over ALINEA shows the alínea with its reason
// beside it, wide enough to read it.
void ShowReturnReasons(QList<GridColumn>& columns, const QList<ReturnReason>& reasons);

// Before an alínea is kept: true when the table knows it, it is the one the
// cheque had, or the operator confirms it; false leaves it for correction.
bool ConfirmAlinea(const QList<ReturnReason>& reasons, const QString& typed, const QString& previous = {});

}  // namespace kestro
