#pragma once

#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "core/Clock.h"

#include <QDateTime>
#include <QVariant>

namespace kestro::test {

// The clients' windows on a fresh database, with the clock on a fixed day
// and every message box answered by the script.
struct ClientTestStation {
    static inline const QDate kToday{2026, 12, 10};

    TestDatabase db;
    ScriptedMessages messages;

    ClientTestStation()
    {
        SetClockForTesting(QDateTime(kToday, QTime(9, 30)));
        db.startDataModule();
    }
    ~ClientTestStation() { ResetClock(); }

    int count(const QString& table) { return db.exec("select count(*) from " + table).toInt(); }
    QVariant client(const QString& document, const QString& column)
    {
        return db.exec(QStringLiteral("select %1 from CLIENTE where CPF_CNPJ = :d").arg(column), {{"d", document}});
    }
    int addClient(const QString& name, const QString& document)
    {
        return db.exec("insert into CLIENTE (CD_CLIENTE, NOME, CPF_CNPJ, SITUACAO_CLIENTE, PENDENCIA) "
                       "values (1, :n, :d, 'L', 'N') returning CD_CLIENTE",
                       {{"n", name}, {"d", document}})
            .toInt();
    }
};

}  // namespace kestro::test
