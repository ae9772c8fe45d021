#pragma once

#include "support/Station.h"

#include <QDateTime>
#include <QVariant>

namespace kestro::test {

// The clients' windows on a fresh database, with the clock on a fixed day
// and every message box answered by the script.
struct ClientTestStation : Station {
    static inline const QDate kToday{2026, 12, 10};

    ClientTestStation() { at(QDateTime(kToday, QTime(9, 30))).withDataModule(); }

    QVariant client(const QString& document, const QString& column)
    {
        return scalar(QStringLiteral("select %1 from CLIENTE where CPF_CNPJ = :d").arg(column), {{"d", document}});
    }
};

}  // namespace kestro::test
