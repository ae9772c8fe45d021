/*
 * Generates one benchmark station into a single TestDatabase when the test case starts, then
 * checks it from several sides. Every test reads the same database and the counts GenerateStation
 * returned, and none of them writes. The scalar helper runs one query in its own read transaction
 * with named parameters. rulesHold runs each count query from rulesHold_data and expects zero,
 * binding the cutoff dates computed from the same today the generator used.
 */
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include "StationGenerator.h"
#include "core/DailyMaintenance.h"
#include "core/Documents.h"
#include "data/Transactions.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <memory>

using namespace kestro;

// The benchmark data must look like a station's: valid documents, every
// situation with the history its road through the system leaves, and
// exactly the planned number of cheques due for the next daily maintenance.
class TestStationGenerator : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_db;
    // Filled in initTestCase and read by every test.
    bench::GeneratorOptions m_options;
    bench::GeneratedCounts m_counts;

    // Runs sql in its own read transaction, binds each pair by name and returns the query's scalar
    // result.
    QVariant scalar(const QString& sql, const QList<QPair<QString, QVariant>>& params = {})
    {
        return RunInTransaction(m_db->attachment(), fb::TxMode::Read, [&](fb::Transaction& tx) {
            fb::Query q(tx, sql);
            for (const auto& [name, value] : params)
                q.bind(name, value);
            return q.scalar();
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<test::TestDatabase>();
        // Only the cheque count and today are set here; the tests read clients(), archived() and
        // the other figures back from this same shape.
        m_options.shape.cheques = 1300;
        m_options.today = QDate(2026, 3, 2);
        m_counts = bench::GenerateStation(m_db->attachment(), m_options);
    }

    // Frees the database after the last test.
    void cleanupTestCase() { m_db.reset(); }

    void countsFollowTheShape()
    {
        const bench::StationShape& shape = m_options.shape;
        QCOMPARE(scalar("select count(*) from CLIENTE").toInt(), shape.clients());
        QCOMPARE(scalar("select count(*) from CHEQUE").toInt(), shape.cheques);
        QCOMPARE(scalar("select count(*) from CHEQUE_PAGO").toInt(), shape.archived());
        QCOMPARE(scalar("select count(*) from RELATORIO").toInt(), shape.consultations());
        // The shape has no figure for the cheque history, so it is checked against what the
        // generator reports.
        QCOMPARE(scalar("select count(*) from HISTORICO_CHEQUE").toLongLong(), m_counts.chequeHistory);
        QCOMPARE(scalar("select count(distinct CD_SITUACAO) from CHEQUE").toInt(), 13);
        QVERIFY(m_counts.blockedClients > 0);
        QVERIFY(m_counts.expenses > 0 && m_counts.payments > 0 && m_counts.locationHistory > 0);
    }

    void documentsAreValidAndUnique()
    {
        // Each document is normalized, and its kind must match TIPO_CLIENTE, where J means CNPJ
        // and anything else CPF. A bad document enters the list as "invalid" plus its text so the
        // failure shows it; a good one enters as its digits for the uniqueness check.
        const QStringList documents = RunInTransaction(m_db->attachment(), fb::TxMode::Read, [](fb::Transaction& tx) {
            QStringList out;
            fb::Query q(tx, "select CPF_CNPJ, TIPO_CLIENTE from CLIENTE");
            while (q.next()) {
                const NormalizedDocument d = NormalizeDocument(q.text("CPF_CNPJ"));
                const DocumentKind expected = q.text("TIPO_CLIENTE") == "J" ? DocumentKind::Cnpj : DocumentKind::Cpf;
                if (d.kind != expected || !IsValidDocument(d))
                    out.append(QStringLiteral("invalid %1").arg(q.text("CPF_CNPJ")));
                else
                    out.append(d.digits);
            }
            return out;
        });
        QCOMPARE(QSet<QString>(documents.begin(), documents.end()).size(), documents.size());
        QCOMPARE(documents.filter("invalid"), QStringList());
        // At least one normalized document must be 14 digits long, so company clients are present
        // as well.
        QVERIFY(documents.filter(QRegularExpression("^\\d{14}$")).size() > 0);
    }

    // Each query counts the rows that break one rule of the data.
    void rulesHold_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("plates are LLL-9999") << "select count(*) from CHEQUE where PLACA is not null and "
                                                "PLACA not similar to '[A-Z]{3}#-[0-9]{4}' escape '#'";
        QTest::newRow("payment term is AV or AP") << "select count(*) from CHEQUE where TIPO not in ('AV', 'AP')";
        QTest::newRow("due on or after receipt") << "select count(*) from CHEQUE where D_VENCIMENTO < D_RECEBIMENTO";
        QTest::newRow("no date after today")
            << "select count(*) from CHEQUE where D_SITUACAO > :today or D_RECEBIMENTO > :today";
        QTest::newRow("new and cashier-paid cheques have no history")
            << "select count(*) from CHEQUE T where T.CD_SITUACAO in (1, 11) and exists (select 1 from "
               "HISTORICO_CHEQUE H "
               "where H.CD_CLIENTE_EMITENTE = T.CD_CLIENTE_EMITENTE and H.CD_CLIENTE_PORTADOR = T.CD_CLIENTE_PORTADOR "
               "and H.NUM_CHEQUE = T.NUM_CHEQUE and H.NUM_BANCO = T.NUM_BANCO)";
        // "is distinct from" treats a missing history, where max is null, as a mismatch, so such a
        // cheque counts as breaking the rule.
        QTest::newRow("every other cheque's last history row is its situation date")
            << "select count(*) from CHEQUE T where T.CD_SITUACAO not in (1, 11) and T.D_SITUACAO is distinct from "
               "(select max(H.DT_ACONTECIMENTO) from HISTORICO_CHEQUE H where H.CD_CLIENTE_EMITENTE = "
               "T.CD_CLIENTE_EMITENTE and H.CD_CLIENTE_PORTADOR = T.CD_CLIENTE_PORTADOR and H.NUM_CHEQUE = "
               "T.NUM_CHEQUE and H.NUM_BANCO = T.NUM_BANCO)";
        // An archived cheque must keep exactly two history rows in situations 1 and 2.
        QTest::newRow("archived cheques left 1 and 2")
            << "select count(*) from CHEQUE_PAGO P where 2 <> (select count(*) from HISTORICO_CHEQUE H where "
               "H.CD_CLIENTE_EMITENTE = P.CD_CLIENTE_EMITENTE and H.CD_CLIENTE_PORTADOR = P.CD_CLIENTE_PORTADOR "
               "and H.NUM_CHEQUE = P.NUM_CHEQUE and H.NUM_BANCO = P.NUM_BANCO and H.CD_SITUACAO in (1, 2))";
        QTest::newRow("expenses add up to TOTAL_DESPESA")
            << "select count(*) from CHEQUE T where coalesce(T.TOTAL_DESPESA, 0) <> (select coalesce(sum(D.VALOR), 0) "
               "from DESPESA D where D.CD_CLIENTE_EMITENTE = T.CD_CLIENTE_EMITENTE and D.CD_CLIENTE_PORTADOR = "
               "T.CD_CLIENTE_PORTADOR and D.NUM_CHEQUE = T.NUM_CHEQUE and D.NUM_BANCO = T.NUM_BANCO)";
        QTest::newRow("expenses only where a cheque went wrong")
            << "select count(*) from CHEQUE T join DESPESA D on D.CD_CLIENTE_EMITENTE = T.CD_CLIENTE_EMITENTE and "
               "D.CD_CLIENTE_PORTADOR = T.CD_CLIENTE_PORTADOR and D.NUM_CHEQUE = T.NUM_CHEQUE and D.NUM_BANCO = "
               "T.NUM_BANCO where T.CD_SITUACAO in (1, 2, 3, 11, 12)";
        QTest::newRow("payments only for settled cheques")
            << "select count(*) from CHEQUE T join QUITACAO Q on Q.CD_CLIENTE_EMITENTE = T.CD_CLIENTE_EMITENTE and "
               "Q.CD_CLIENTE_PORTADOR = T.CD_CLIENTE_PORTADOR and Q.NUM_CHEQUE = T.NUM_CHEQUE and Q.NUM_BANCO = "
               "T.NUM_BANCO where T.CD_SITUACAO not in (7, 8, 9, 10)";
        QTest::newRow("a cheque being settled still owes something")
            << "select count(*) from CHEQUE where CD_SITUACAO = 9 and not FALTA > 0";
        QTest::newRow("blocked clients draw a cheque that blocks")
            << "select count(*) from CLIENTE C where C.SITUACAO_CLIENTE = 'B' and not exists (select 1 from CHEQUE T "
               "join SITUACAO S on S.CD_SITUACAO = T.CD_SITUACAO where T.CD_CLIENTE_EMITENTE = C.CD_CLIENTE and "
               "S.RESULTA = 'BLOQUEAR')";
        QTest::newRow("nothing for the maintenance to archive")
            << "select count(*) from CHEQUE where CD_SITUACAO = 3 and D_DEPOSITO <= :archive";
        QTest::newRow("no returned cheque due to be taken as paid")
            << "select count(*) from CHEQUE where CD_SITUACAO = 4 and ALINEA = '11' and D_DEPOSITO <= :returned";
    }

    void rulesHold()
    {
        QFETCH(QString, sql);
        // Only the parameters a query names are bound. The cutoffs come from ArchiveCutoff, and
        // from ReturnedPaidCutoff with the station's DIAS_DEVOL1, both declared in the daily
        // maintenance header.
        QList<QPair<QString, QVariant>> params;
        if (sql.contains(":today"))
            params.append({"today", m_options.today});
        if (sql.contains(":archive"))
            params.append({"archive", ArchiveCutoff(m_options.today)});
        if (sql.contains(":returned"))
            params.append(
                {"returned", ReturnedPaidCutoff(m_options.today, scalar("select DIAS_DEVOL1 from DIAS").toInt())});
        // A query the database rejects throws fb::Error; catching it turns the exception into a
        // failure of this row that carries the database's message.
        try {
            QCOMPARE(scalar(sql, params).toInt(), 0);
        } catch (const fb::Error& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void theNextMaintenanceClearsTheHundredth()
    {
        // The last maintenance date is the day before today, so the next run is the one this
        // cutoff describes.
        QCOMPARE(scalar("select ULT_DATA from TRANSFERENCIA").toDate(), m_options.today.addDays(-1));
        const QDate cutoff = ClearingCutoff(m_options.today, scalar("select DIAS_EMCOMP from DIAS").toInt());
        // Cheques in situation 2 deposited on or before the clearing cutoff are the ones the next
        // maintenance handles. Their count must equal both the shape's planned figure and the
        // generator's report.
        const int due = scalar("select count(*) from CHEQUE where CD_SITUACAO = 2 and D_DEPOSITO <= :cutoff",
                               {{"cutoff", cutoff}})
                            .toInt();
        QCOMPARE(due, m_options.shape.dueForClearing());
        QCOMPARE(m_counts.dueForClearing, qint64(due));
        // Some situation-2 cheques must fall after the cutoff, so the cutoff really separates the
        // due cheques from the rest.
        QVERIFY(scalar("select count(*) from CHEQUE where CD_SITUACAO = 2").toInt() > due);
    }
};

KESTRO_TEST(TestStationGenerator)
#include "TestStationGenerator.moc"
