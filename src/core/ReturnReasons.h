#pragma once

#include <QList>
#include <QString>

namespace kestro {

// One return reason of the cheque clearing (MOTIVO_DEVOLUCAO): the alínea a
// bank stamps on a returned cheque and what it means.
struct ReturnReason {
    QString code;  // "11"
    QString description;  // "Cheque sem fundos - 1ª apresentação"
};

// "11 - Cheque sem fundos - 1ª apresentação", as the lists offer it.
QString ReturnReasonCaption(const ReturnReason& reason);

// The reason of an alínea as stored or typed ("11", "11 " from the CHAR(2)
// column); nullptr when the table has none, as older data may hold any text.
const ReturnReason* FindReturnReason(const QList<ReturnReason>& reasons, const QString& alinea);

// The alínea with its reason beside it where the table knows it, otherwise
// the alínea as it is; empty for none.
QString DescribeAlinea(const QList<ReturnReason>& reasons, const QString& alinea);

// Whether saving `typed` must first ask the operator: a new alínea the table
// does not know. The one the cheque already had is never asked about again.
bool AlineaNeedsConfirmation(const QList<ReturnReason>& reasons, const QString& typed, const QString& previous = {});

// The question asked before such an alínea is kept.
QString UnknownAlineaQuestion(const QString& typed);

}  // namespace kestro
