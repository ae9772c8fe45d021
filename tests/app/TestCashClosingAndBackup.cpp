#include "support/Station.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "app/ExitSequence.h"
#include "app/TFrmFechaCaixa.h"
#include "app/TFrm_bkp.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "data/Transactions.h"
#include "operations/ControlRow.h"
#include "reports/ReportLayout.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kestro;
using namespace kestro::test;

namespace {

// A station whose installation folder holds a backup script that only notes
// each start (and the KESTRO.INI it was handed) in a file beside it.
struct BackupStation : Station {
    QString marks;
    Session session;

    explicit BackupStation(bool withScript = true)
    {
        // A fixed clock makes the recorded backup moment and the date labels exact to the second.
        at(QDateTime(QDate(2026, 12, 10), QTime(18, 45, 12)));
        cashier = addUser("CARLA", "CX1", "CX", "C1");
        withCashOpen(cashier, QDate(2026, 12, 10));
        const QString folder = QFileInfo(db.iniPath()).absolutePath();
        marks = folder + "/started.txt";
        // With `withScript` false no script exists, which the test of a failed start needs.
        if (withScript) {
            QFile script(folder + "/tvKestroBKP.sh");
            script.open(QIODevice::WriteOnly);
            script.write(QStringLiteral("#!/bin/sh\necho \"$KESTRO_INI\" >> '%1'\n").arg(marks).toUtf8());
            script.close();
            // Without the owner's execute bit the script could not be started at all.
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        withDataModule();
        session.logIn(cashier, "CARLA", AccessLevel::Cashier);
    }

    ControlRow control() { return read(ReadControlRow); }

    QStringList starts() const
    {
        QFile file(marks);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the final newline, so the list length equals
        // the number of starts.
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

}  // namespace

class TestCashClosingAndBackup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closingTheCashRecordsTheBackupAndStartsTheScript()
    {
        BackupStation s;
        // Checks the dialog's title and texts, then confirms the closing with the close button.
        OnNextModal([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Encerramento de Caixa"));
            QVERIFY(!dialog->findChildren<QLabel*>().isEmpty());
            QStringList texts;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            QVERIFY(texts.contains("Deseja Fazer o Encerramento do Seu Caixa ?"));
            QVERIFY(texts.contains("Caixa:  CARLA"));
            Click(Find<QPushButton>(dialog, "bt_fechar_caixa"));
        });
        OfferCashClosing(nullptr, s.session);
        QCOMPARE(s.messages.texts(), QStringList{"Caixa Encerrado Com Sucesso!"});
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Confirmation);
        const ControlRow row = s.control();
        QVERIFY(row.cashClosed);
        QCOMPARE(row.cashierCode, s.cashier);  // the same cashier is asked again later
        // The last backup is stamped with the fixed clock's moment, 18:45:12 on 10/12/2026.
        QCOMPARE(row.lastBackup, QDateTime(QDate(2026, 12, 10), QTime(18, 45, 12)));
        // Polls because the script runs on its own; exactly one start, handed the test database's
        // KESTRO.INI.
        QTRY_COMPARE(s.starts(), QStringList{s.db.iniPath()});
    }

    // Before the question, what the period took in: only this cashier's
    // cheques of this cash date, whatever happened to them since.
    void theClosingShowsAndPrintsWhatThePeriodTookIn()
    {
        BackupStation s;
        const int ana = s.addClient("ANA SOUZA", "52998224725");
        // Only cheques 1 and 2 count: 15000 + 4050 cents = R$ 190,50. Cheque 2 counts although its
        // situation is 2, cheque 3 has the previous cash date, and cheque 4 belongs to CAIO.
        s.addCheque({.drawer = ana, .number = 1, .user = s.cashier, .value = Money::fromCents(15000)});
        s.addCheque({.drawer = ana, .number = 2, .situation = 2, .user = s.cashier, .value = Money::fromCents(4050)});
        s.addCheque({.drawer = ana, .number = 3, .user = s.cashier, .value = Money::fromCents(999)});  // yesterday's
        const int other = s.addUser("CAIO", "CX2", "CX", "C2");
        s.addCheque({.drawer = ana, .number = 4, .user = other, .value = Money::fromCents(7000)});
        // Cash dates are set afterwards by cheque number: every cheque but 3 gets 10/12, and
        // cheque 3 gets 9/12.
        s.db.exec("update CHEQUE set D_CAIXA = :d where NUM_CHEQUE <> 3", {{"d", QDate(2026, 12, 10)}});
        s.db.exec("update CHEQUE set D_CAIXA = :d where NUM_CHEQUE = 3", {{"d", QDate(2026, 12, 9)}});

        QString summaryText;
        QList<report::Page> pages;
        OnNextModal([&](QWidget* dialog) {
            summaryText = Find<QLabel>(dialog, "lb_resumo")->text();
            // The summary report is laid out while the dialog is still open, before "Não Fechar"
            // closes it.
            pages = report::LayOutReport(qobject_cast<TFrmFechaCaixa*>(dialog)->SummaryReport());
            Click(Find<QPushButton>(dialog, "bt_nao_fechar"));
        });
        OfferCashClosing(nullptr, s.session);
        QCOMPARE(summaryText, QStringLiteral("Cheques recebidos no caixa de 10/12/2026: 2 — total R$ 190,50"));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].rowCount(), 2);
        const QStringList summary = pages[0].textsOf(report::BandKind::Summary);
        QCOMPARE(summary, (QStringList{"Quantidade: 2", "Total: R$ 190,50"}));
        // 9,99 is cheque 3's value, so its absence shows the previous day's cheque left out of the
        // report.
        QVERIFY(pages[0].find("150,00") && pages[0].find("40,50") && !pages[0].find("9,99"));
        QVERIFY(pages[0].find("Caixa: CARLA    Data do caixa: 10/12/2026"));
    }

    void notClosingWritesNothing()
    {
        BackupStation s;
        OnNextModal([](QWidget* dialog) { Click(Find<QPushButton>(dialog, "bt_nao_fechar")); });
        OfferCashClosing(nullptr, s.session);
        QVERIFY(s.messages.texts().isEmpty());
        QVERIFY(!s.control().cashClosed);
        QVERIFY(!s.control().lastBackup.isValid());
        // Escape is "Não Fechar" too.
        OnNextModal(
            [](QWidget* dialog) { PressKey(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape); });
        OfferCashClosing(nullptr, s.session);
        QVERIFY(!s.control().cashClosed);
        // Gives a wrongly started script time to leave a mark, so an empty list means no start
        // happened.
        QTest::qWait(100);
        QVERIFY(s.starts().isEmpty());
    }

    void onlyTheCashierOfThePeriodIsAsked()
    {
        BackupStation s;
        // Logs in as a user code other than the one holding the open cash, so the offer finds
        // nothing for this user.
        s.session.logIn(s.cashier + 100, "CAIO", AccessLevel::Cashier);
        OfferCashClosing(nullptr, s.session);  // no dialog comes up: nothing scheduled, nothing waits
        QCOMPARE(PendingModalActions(), 0);
        QVERIFY(!s.control().cashClosed);
    }

    void eachBackupRecordsItsMomentAndStartsTheScriptAgain()
    {
        BackupStation s;
        TFrm_bkp window;
        OnNextModal([&](QWidget* dialog) {
            // Date and time are shown as dd/MM/yy, three spaces, hh:mm:ss; the last-backup label
            // starts empty because no backup has been recorded.
            QCOMPARE(Find<QLabel>(dialog, "lb_data_atual")->text(), QStringLiteral("10/12/26   18:45:12"));
            QCOMPARE(Find<QLabel>(dialog, "lb_ultimo_backup")->text(), QString());
            Click(Find<QToolButton>(dialog, "bt_backup"));
            // The clock moves between the two clicks, so the stored moment shows that the second
            // backup overwrote the first.
            SetClockForTesting(QDateTime(QDate(2026, 12, 10), QTime(19, 0, 1)));
            Click(Find<QToolButton>(dialog, "bt_backup"));
            CloseActiveModal();
        });
        window.exec();
        // Each click reports success on its own.
        QCOMPARE(s.messages.texts(),
                 (QStringList{"Copia De Segurança ExecuTada Com Sucesso!",
                              "Copia De Segurança ExecuTada Com Sucesso!"}));
        QCOMPARE(s.control().lastBackup, QDateTime(QDate(2026, 12, 10), QTime(19, 0, 1)));
        // Two clicks give two script starts.
        QTRY_COMPARE(s.starts().size(), 2);

        // Shown again, it reads the control row again.
        OnNextModal([&](QWidget* dialog) {
            QCOMPARE(Find<QLabel>(dialog, "lb_ultimo_backup")->text(), QStringLiteral("10/12/26   19:00:01"));
            CloseActiveModal();
        });
        window.exec();
    }

    void aScriptThatCannotStartIsNotReportedAsABackup()
    {
        BackupStation s(false);
        TFrm_bkp window;
        OnNextModal([&](QWidget* dialog) {
            Click(Find<QToolButton>(dialog, "bt_backup"));
            CloseActiveModal();
        });
        window.exec();
        // Only the error is shown; no success message follows it.
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Error);
        QVERIFY(s.messages.lastText().startsWith("Não foi possível iniciar a cópia de segurança:"));
        QVERIFY(s.control().lastBackup.isValid());  // the request itself is recorded
    }
};

KESTRO_TEST(TestCashClosingAndBackup)
#include "TestCashClosingAndBackup.moc"
