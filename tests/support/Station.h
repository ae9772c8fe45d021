#pragma once

#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "core/Money.h"
#include "data/Transactions.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace kestro::test {

// A cheque a test puts in custody (or in the archive) directly, without the
// entry. Zero codes take the station's own: the bearer is the drawer, the
// user is the station's cashier (or its first user).
struct ChequeSpec {
    int drawer = 0;
    int bearer = 0;
    int number = 1;
    int bank = 1;
    int situation = 1;
    int location = 1;
    int user = 0;
    Money value = Money::fromCents(10000);
    QDate received{2026, 12, 1};
    QDate due;  // null: the day received
    QDate situationDate;  // null: the day received
    QDate deposit;  // null: NULL
    QString alinea;  // empty: NULL
    QString plate;  // empty: NULL
    QString remark;  // empty: NULL
    std::optional<Money> litres;
    QString paymentTerm = QStringLiteral("AV");
    QString account = QStringLiteral("12345");
    QString branch = QStringLiteral("0001");
};

// One station for a test: a fresh database of its own, the scripted message
// boxes, and what the test arranges on it, step by step:
//
//     Station s;
//     s.at(QDateTime(QDate(2026, 12, 10), QTime(9, 30))).withStaff().withDataModule();
//
// The clock it sets is put back when the station goes.
class Station {
public:
    explicit Station(Serving serving = Serving::Embedded)
        : db(serving)
    {
    }
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    TestDatabase db;
    ScriptedMessages messages;

    // The staff withStaff() registers (0 until then).
    int manager = 0;  // GERALDO, login GER, password G1
    int user = 0;  // ULISSES, login USU, password U1; else the first user addUser registers
    int cashier = 0;  // CARLA, login CX1, password C1
    int otherCashier = 0;  // CAIO, login CX2, password C2

    Station& at(const QDateTime& now);
    Station& withStaff();
    Station& withDataModule();
    // TRANSFERENCIA: the cash period open since `cashDate` for `cashierCode`.
    Station& withCashOpen(int cashierCode, const QDate& cashDate);

    int addUser(const QString& name, const QString& login, const QString& level, const QString& password);
    // A client as the registration stores it; returns CD_CLIENTE.
    int addClient(const QString& name, const QString& document, const QString& situation = QStringLiteral("L"),
                  const QDate& registered = {}, const QString& kind = QStringLiteral("F"));
    void addCheque(const ChequeSpec& cheque);
    void addArchivedCheque(const ChequeSpec& cheque);

    // SQL on the test's own attachment, each in its own committed transaction.
    QVariant scalar(const QString& sql, const QList<QPair<QString, QVariant>>& params = {});
    QVariantMap row(const QString& sql, const QList<QPair<QString, QVariant>>& params = {});
    int count(const QString& table);

    template <class Op> decltype(auto) read(Op&& op)
    {
        return RunInTransaction(db.attachment(), fb::TxMode::Read, std::forward<Op>(op));
    }
    template <class Op> decltype(auto) write(Op&& op)
    {
        return RunInTransaction(db.attachment(), fb::TxMode::Write, std::forward<Op>(op));
    }

private:
    void insertCheque(const QString& table, const ChequeSpec& cheque);

    bool m_clockSet = false;
};

}  // namespace kestro::test
