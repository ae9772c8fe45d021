#include "ShownMainWindow.h"

#include "support/TestMain.h"

#include "data/Tdtm.h"
#include "operations/Audit.h"

#include <QSysInfo>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

// A login refused at the station is in the audit trail with the login
// typed, the station and the moment, never the password typed; the user who
// then logs in names what he does.
class TestRefusedLogin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aRefusedLoginLeavesARowWithoutThePassword()
    {
        MainWindowStation s;
        OnNextModal([&](QWidget* dialog) {
            LogInAtTheKeyboard(dialog, "ger", "errada7");
            QCOMPARE(s.messages.texts(), QStringList{"Login ou Senha Incorretos!"});
            // The password field is empty and has the keyboard again.
            TypeToWindow(dialog, "g1");
            KeyToWindow(dialog, Qt::Key_Return);
        });
        s.main->showMaximized();
        QVERIFY(QTest::qWaitFor([&] { return s.main->session().isLoggedIn(); }));
        QCOMPARE(PendingModalActions(), 0);

        const QVariantMap refused = s.row("select * from AUDITORIA where ACAO = 'LOGIN_RECUSADO'");
        QVERIFY(!refused.isEmpty());
        QVERIFY(!refused.value("CD_USUARIO").isValid());  // nobody was logged in
        QCOMPARE(refused.value("ESTACAO").toString(), QSysInfo::machineHostName().left(60));
        QVERIFY(refused.value("MOMENTO").toDateTime().isValid());
        QCOMPARE(s.scalar("select CAMPO || '=' || DEPOIS from AUDITORIA_VALOR where CD_AUDITORIA = :a",
                          {{"a", refused.value("CD_AUDITORIA")}})
                     .toString(),
                 QStringLiteral("LOGIN=GER"));
        QCOMPARE(s.scalar("select count(*) from AUDITORIA_VALOR where upper(ANTES) containing 'ERRADA' "
                          "or upper(DEPOIS) containing 'ERRADA' or upper(REGISTRO) containing 'ERRADA'")
                     .toInt(),
                 0);
        QCOMPARE(s.count("AUDITORIA"), 1);  // the good login is no action
        QCOMPARE(s.messages.texts(), QStringList{"Login ou Senha Incorretos!"});

        // From now on the trail names him, whatever the operation.
        Tdtm::instance().Write([&](fb::Transaction& tx) {
            RecordAudit(tx, {AuditAction::ClientAltered, std::nullopt, 1, {}});
        });
        QCOMPARE(s.scalar("select CD_USUARIO from AUDITORIA where ACAO = 'CLIENTE_ALTERACAO'").toInt(), s.manager);
    }
};

KESTRO_TEST(TestRefusedLogin)
#include "TestRefusedLogin.moc"
