#include "WindowFit.h"

#include "support/Station.h"
#include "support/LoginDialog.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "app/TFrmMsgDestino.h"
#include "app/TFrmPrincipal.h"
#include "app/TRemote_DTM.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

const QString kOpenWindows = QStringLiteral("ATENÇÃO : Existe(m) uma ou mais janelas abertas no momento !!!\r");

// What another station's messaging program gets back from its call.
struct Reply {
    int exitCode = -1;
    QString output;
};

// The call as another program makes it, by gdbus or dbus-send. The program
// runs while this one goes on handling events, as it does when it waits for
// calls.
Reply Send(const QString& tool, const QString& text, const QString& sender)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (tool == QLatin1String("gdbus"))
        p.start("gdbus", {"call", "--session", "--dest", TRemote_DTM::kService, "--object-path", TRemote_DTM::kPath,
                          "--method", TRemote_DTM::kInterface + ".Mensagem", text, sender});
    else
        p.start("dbus-send", {"--session", "--print-reply", "--dest=" + TRemote_DTM::kService, TRemote_DTM::kPath,
                              TRemote_DTM::kInterface + ".Mensagem", "string:" + text, "string:" + sender});
    Reply r;
    if (!p.waitForStarted())
        return r;
    if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000))
        return r;
    if (p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit)
        r.exitCode = p.exitCode();
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

// A station with its main window and the message service on the session bus.
struct ReceivingStation : Station {
    std::unique_ptr<TFrmPrincipal> main;
    std::unique_ptr<TRemote_DTM> service;
    QString registration;

    ReceivingStation()
    {
        at(QDateTime(QDate(2026, 12, 10), QTime(9, 30, 15))).withStaff().withDataModule();
        main = std::make_unique<TFrmPrincipal>();
        service = std::make_unique<TRemote_DTM>(main.get());
        registration = service->Register(QDBusConnection::sessionBus());
    }

    ~ReceivingStation()
    {
        service.reset();
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            delete sub;
    }

    // The main window comes up and asks for the login, as at the start.
    bool showAndLogIn(const QString& login, const QString& password)
    {
        OnNextModal([=](QWidget* dialog) {
            LogInAtTheKeyboard(dialog, login, password);
        });
        main->show();
        return QTest::qWaitFor([&] { return main->session().isLoggedIn() && PendingModalActions() == 0; })
            && ShowActive(main.get());
    }

    TFrmMsgDestino* messageWindow() const { return main->findChild<TFrmMsgDestino*>(); }
    QString text(const QString& name) const { return Find<QLabel>(messageWindow(), name)->text(); }
    QString memo() const { return Find<QPlainTextEdit>(messageWindow(), "Memo_MsgDestino")->toPlainText(); }
};

bool HaveSessionBus() { return QDBusConnection::sessionBus().isConnected(); }

}  // namespace

class TestMessageService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!HaveSessionBus())
            QSKIP("no session bus: CTest runs this program under dbus-run-session");
        for (const char* tool : {"gdbus", "dbus-send"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
    }

    void aMessageComesUpWithSenderTimeAndThreeBeeps_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("gdbus") << "gdbus";
        QTest::newRow("dbus-send") << "dbus-send";
    }
    void aMessageComesUpWithSenderTimeAndThreeBeeps()
    {
        QFETCH(QString, tool);
        ReceivingStation s;
        QVERIFY2(s.registration.isEmpty(), qPrintable(s.registration));
        const Reply reply = Send(tool, "Cheque do Sr. Souza voltou, ligar para ele", "CAIXA 2");
        QVERIFY2(reply.exitCode == 0, qPrintable(reply.output));

        TFrmMsgDestino* window = s.messageWindow();
        QVERIFY(window);
        QVERIFY(window->isVisibleTo(s.main.get()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Messagem Recebida"));
        QStringList labels;
        for (QLabel* l : window->findChildren<QLabel*>())
            labels << l->text();
        QVERIFY2(labels.contains("Mensagem Recebida"), qPrintable(labels.join('|')));
        QCOMPARE(s.text("lb_remetente"), QStringLiteral("CAIXA 2"));
        QCOMPARE(s.text("lb_hora"), QStringLiteral("Hora:  09:30:15"));
        QCOMPARE(s.memo(), QStringLiteral("Cheque do Sr. Souza voltou, ligar para ele"));
        QCOMPARE(s.messages.beeps(), 3);
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 1);
        QVERIFY(s.messages.shown().isEmpty());
    }

    // The second message takes the first one's place in the same window; the
    // window's time and beeps are those of its coming up.
    void aSecondMessageReplacesTheFirstInTheSameWindow()
    {
        ReceivingStation s;
        QVERIFY(Send("gdbus", "primeira", "GERENTE").exitCode == 0);
        QPointer<TFrmMsgDestino> first = s.messageWindow();
        s.at(QDateTime(QDate(2026, 12, 10), QTime(9, 41, 2)));
        QVERIFY(Send("gdbus", "", "").exitCode == 0);
        QCOMPARE(s.messageWindow(), first.data());
        QCOMPARE(s.main->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(s.memo(), QString());
        QCOMPARE(s.text("lb_remetente"), QString());
        QCOMPARE(s.text("lb_hora"), QStringLiteral("Hora:  09:30:15"));
        QCOMPARE(s.messages.beeps(), 3);
    }

    // Another program's text is shown as it was sent: markup stays text.
    void markupIsShownAsText()
    {
        ReceivingStation s;
        const QString text
            = QStringLiteral("<b>urgente</b> & <a href=\"http://x\">clique</a>\nlinha 2 — ação 100%");
        const QString sender = QStringLiteral("<i>CAIXA</i> <img src=x>");
        QVERIFY(Send("gdbus", text, sender).exitCode == 0);
        QCOMPARE(s.memo(), text);
        auto* senderLabel = Find<QLabel>(s.messageWindow(), "lb_remetente");
        QCOMPARE(senderLabel->text(), sender);
        QCOMPARE(senderLabel->textFormat(), Qt::PlainText);
    }

    // A sender sent as line breaks around a name comes up on one line: the
    // name in sight, "Fechar" clear of it, the window whole in the main one.
    void aSenderIsShownOnOneLine()
    {
        ReceivingStation s;
        QVERIFY(s.showAndLogIn("GER", "G1"));
        const QString breaks(48, u'\n');
        QVERIFY(Send("gdbus", "Ligar para o banco", breaks + "CX2" + breaks).exitCode == 0);
        TFrmMsgDestino* window = s.messageWindow();
        QVERIFY(window);
        auto* sender = Find<QLabel>(window, "lb_remetente");
        auto* close = Find<QPushButton>(window, "bt_fechar");
        QCOMPARE(sender->text(), QStringLiteral("CX2"));
        QVERIFY(sender->height() < 2 * sender->fontMetrics().lineSpacing());
        const QRect senderArea(sender->mapTo(window, QPoint(0, 0)), sender->size());
        const QRect closeArea(close->mapTo(window, QPoint(0, 0)), close->size());
        QVERIFY(!senderArea.intersects(closeArea));
        const QStringList misfits = MisfitControls(window);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
    }

    // Up to the limits a message comes up; one character more is refused
    // with a D-Bus error that says why, and no window comes up.
    void textsLongerThanTheLimitsGetAnError_data()
    {
        QTest::addColumn<int>("textLength");
        QTest::addColumn<int>("senderLength");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("both at their limits") << TRemote_DTM::kMaxTextLength << TRemote_DTM::kMaxSenderLength
                                              << QString();
        QTest::newRow("text one over") << TRemote_DTM::kMaxTextLength + 1 << 5
                                       << "O texto da mensagem tem 2001 caracteres; o máximo é 2000.";
        QTest::newRow("sender one over") << 5 << TRemote_DTM::kMaxSenderLength + 1
                                         << "O nome do remetente tem 101 caracteres; o máximo é 100.";
        QTest::newRow("text far over") << 50000 << 5 << "O texto da mensagem tem 50000 caracteres; o máximo é 2000.";
    }
    void textsLongerThanTheLimitsGetAnError()
    {
        QFETCH(int, textLength);
        QFETCH(int, senderLength);
        QFETCH(QString, refusal);
        ReceivingStation s;
        // "ç" is one character of two bytes: the limit counts characters.
        const Reply reply = Send("gdbus", QString(textLength, u'ç'), QString(senderLength, u'é'));
        if (refusal.isEmpty()) {
            QVERIFY2(reply.exitCode == 0, qPrintable(reply.output));
            QCOMPARE(s.memo().size(), textLength);
            return;
        }
        QVERIFY(reply.exitCode != 0);
        QVERIFY2(reply.output.contains(TRemote_DTM::kTooLongError), qPrintable(reply.output));
        QVERIFY2(reply.output.contains(refusal), qPrintable(reply.output));
        QVERIFY(!s.messageWindow());
        QCOMPARE(s.messages.beeps(), 0);
    }

    // While the message is open it is a child window like any other: the
    // exit ("Sair"), the logout and the backup are refused with their
    // messages. "Fechar" (Enter on it, as it has the focus) empties and
    // closes it, and the exit goes on.
    void exitLogoutAndBackupWaitForTheMessageWindow()
    {
        ReceivingStation s;
        QVERIFY(s.showAndLogIn("GER", "G1"));
        QVERIFY(Send("gdbus", "Fechamento às 18h", "GERENTE").exitCode == 0);
        QVERIFY(s.messageWindow());

        s.main->commandAction("mi_sair")->trigger();
        s.main->commandAction("mi_logout")->trigger();
        s.main->commandAction("mi_backup")->trigger();
        QCOMPARE(s.messages.texts(),
                 (QStringList{kOpenWindows + "Feche todas as janelas antes de encerrar a execução do Sistema",
                              kOpenWindows + "Feche todas as janelas antes de fazer Logoff no Sistema",
                              kOpenWindows + "Feche todas as janelas antes de fazer um BACKUP DO SISTEMA."}));
        QVERIFY(s.main->isVisible());
        QVERIFY(s.messageWindow()->isVisible());
        QCOMPARE(s.main->session().userCode(), s.manager);

        QPointer<TFrmMsgDestino> window = s.messageWindow();
        auto* memo = Find<QPlainTextEdit>(window, "Memo_MsgDestino");
        QSignalSpy emptied(memo, &QPlainTextEdit::textChanged);
        QCOMPARE(WindowFocus(s.main.get()), static_cast<QWidget*>(Find<QPushButton>(window, "bt_fechar")));
        KeyToWindow(s.main.get(), Qt::Key_Return);
        QTRY_VERIFY(!window);
        QCOMPARE(emptied.count(), 1);
        QTRY_COMPARE(s.main->mdiArea()->subWindowList().size(), 0);

        s.messages.clear();
        QVERIFY(s.main->close());
        QVERIFY(s.messages.texts().isEmpty());
    }

    // Another program (another Kestro open in the same session) holds the
    // name: the operator is told that messages will not come up here, and the
    // program works on; once the name is free a new start takes it.
    void aNameHeldByAnotherProgramIsToldAndTheProgramStarts()
    {
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other-kestro");
        QVERIFY(other.isConnected());
        QVERIFY(other.registerService(TRemote_DTM::kService));

        Station s;
        s.at(QDateTime(QDate(2026, 12, 10), QTime(9, 30))).withStaff().withDataModule();
        TFrmPrincipal main;
        const std::unique_ptr<TRemote_DTM> service = TRemote_DTM::Start(&main);
        QCOMPARE(s.messages.shown().size(), 1);
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Warning);
        QVERIFY2(s.messages.lastText().startsWith("Outro programa já recebe as mensagens deste terminal"),
                 qPrintable(s.messages.lastText()));
        QVERIFY(s.messages.lastText().contains("O Kestro funciona normalmente"));
        QVERIFY(s.messages.lastText().contains(TRemote_DTM::kService));
        const QString owner = QDBusConnection::sessionBus().interface()->serviceOwner(TRemote_DTM::kService);
        QCOMPARE(owner, other.baseService());

        OnNextModal([](QWidget* dialog) {
            LogInAtTheKeyboard(dialog, "GER", "G1");
        });
        QVERIFY(main.RunLogin());

        QVERIFY(other.unregisterService(TRemote_DTM::kService));
        QDBusConnection::disconnectFromBus("other-kestro");
        s.messages.clear();
        const std::unique_ptr<TRemote_DTM> next = TRemote_DTM::Start(&main);
        QVERIFY(s.messages.shown().isEmpty());
    }
};

KESTRO_TEST(TestMessageService)
#include "TestMessageService.moc"
