#pragma once

#include <QDate>
#include <QString>

namespace kestro {

inline const QString kPaymentTermAtSight = QStringLiteral("AV");
inline const QString kPaymentTermPostDated = QStringLiteral("AP");

// CHEQUE.TIPO for a cheque taken in on `base` and due on `due`: "AV" for a
// cheque that is as good as cash, "AP" for a post-dated one. Holidays are not
// considered. An empty date compares as the database's zero date (30/12/1899),
// so a cheque without due date counts as cash.
QString ClassifyPaymentTerm(const QDate& base, const QDate& due);

}  // namespace kestro
