/*
 * Checks the user windows and functions against a RegistryStation database. TFrmUsrCad registers a
 * user with the password kept as an argon2id hash, and TFrmUsrAlt finds a user by exact full name
 * and changes its login, level or password. TFrmUsrCons lists users whose name starts with the
 * typed text. Tests seed users with s.db.addUser, drive the windows through widgets found by
 * object name, and then confirm what was stored through AuthenticateUser and direct queries. The
 * windows upper-case typed text, so the tests authenticate with the upper-case forms.
 */
#include "registries/RegistryFixture.h"
#include "support/TestMain.h"

#include "core/UserError.h"
#include "operations/UserRegistry.h"
#include "operations/Users.h"
#include "registries/TFrmUsrAlt.h"
#include "registries/TFrmUsrCad.h"
#include "registries/TFrmUsrCons.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kestro;
using namespace kestro::test;

namespace {
// Runs AuthenticateUser in a read transaction; an empty optional means the pair was refused.
std::optional<UserRow> login(RegistryStation& s, const QString& login, const QString& password)
{
    return s.read([&](fb::Transaction& tx) { return AuthenticateUser(tx, login, password); });
}

// Reads the raw SENHA column so a test can check it holds a hash and whether an alteration changed
// it.
QString storedHash(RegistryStation& s, int code)
{
    return s.db.exec("select SENHA from USUARIO where CD_USUARIO = :c", {{"c", code}}).toString();
}
}  // namespace

class TestUsers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Walks the registration by keyboard. Enter moves from name to login to password to the level
    // combo, whose items are CX, GR, US. Save stays disabled until Key_Down moves the combo from
    // no selection to its first item, CX.
    void registrationStoresTheHashAndTheUserLogsIn()
    {
        RegistryStation s;
        TFrmUsrCad w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Cadastro de Usuario"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo")->text(), QStringLiteral("Cadastro de Usuário"));
        KESTRO_FIND(name, QLineEdit, &w, "Edit_nome_usr_cad");
        KESTRO_FIND(loginEdit, QLineEdit, &w, "Edit_login_usr_cad");
        KESTRO_FIND(password, QLineEdit, &w, "Edit_senha_usr_cad");
        KESTRO_FIND(level, QComboBox, &w, "cmb_nivel_usr_cad");
        KESTRO_FIND(save, QPushButton, &w, "bt_salvar_usr_cad");
        KESTRO_FIND(novo, QPushButton, &w, "bt_novo_usr_cad");
        QCOMPARE(QApplication::focusWidget(), name);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE((QStringList{level->itemText(0), level->itemText(1), level->itemText(2)}),
                 (QStringList{"CX", "GR", "US"}));
        QVERIFY(!save->isEnabled());
        QVERIFY(!novo->isEnabled());

        TypeText(name, "maria souza");
        PressEnter(name);
        QCOMPARE(QApplication::focusWidget(), loginEdit);
        TypeText(loginEdit, "maria");
        PressEnter(loginEdit);
        TypeText(password, "segredo1");
        PressEnter(password);
        QCOMPARE(QApplication::focusWidget(), level);
        QTest::keyClick(level, Qt::Key_Down);  // chooses "CX"
        QCOMPARE(level->currentText(), QStringLiteral("CX"));
        QVERIFY(save->isEnabled());
        Click(save);

        // After saving, save is disabled, novo is enabled and focused, and the password field is
        // cleared.
        QCOMPARE(s.messages.texts(), QStringList{"Usuário Salvo com Sucesso!"});
        QVERIFY(!save->isEnabled());
        QVERIFY(novo->isEnabled());
        QCOMPARE(QApplication::focusWidget(), novo);
        QVERIFY(password->text().isEmpty());

        const int code = s.db.exec("select CD_USUARIO from USUARIO where NOME_USUARIO = 'MARIA SOUZA'").toInt();
        QVERIFY(code > 0);
        const QString hash = storedHash(s, code);
        // The stored value must not contain the upper-cased password and must carry the argon2id
        // prefix.
        QVERIFY(!hash.contains("SEGREDO1"));
        QVERIFY(hash.startsWith("$argon2id$"));
        const auto user = login(s, "MARIA", "SEGREDO1");
        QVERIFY(user);
        QCOMPARE(user->code, code);
        QCOMPARE(user->level, AccessLevel::Cashier);
        // The window upper-cased segredo1 before hashing, and AuthenticateUser does not, so only
        // SEGREDO1 authenticates.
        QVERIFY(!login(s, "MARIA", "segredo1"));

        // Novo clears the form, leaves the level unselected at index -1, and returns focus and
        // buttons to the start state.
        Click(novo);
        QVERIFY(name->text().isEmpty());
        QCOMPARE(level->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), name);
        QVERIFY(!novo->isEnabled());
        QVERIFY(!save->isEnabled());
    }

    // The password is left empty, so save is refused with the generic message, focus returns to
    // the name, and no row is written.
    void registrationWithAMissingFieldWritesNothing()
    {
        RegistryStation s;
        TFrmUsrCad w;
        QVERIFY(ShowActive(&w));
        TypeText(Find<QLineEdit>(&w, "Edit_nome_usr_cad"), "SEM SENHA");
        TypeText(Find<QLineEdit>(&w, "Edit_login_usr_cad"), "SS");
        Find<QComboBox>(&w, "cmb_nivel_usr_cad")->setCurrentIndex(1);
        Click(Find<QPushButton>(&w, "bt_salvar_usr_cad"));
        QCOMPARE(s.messages.texts(), QStringList{"Preencha os Campos! "});
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(&w, "Edit_nome_usr_cad"));
        QCOMPARE(s.count("select count(*) from USUARIO"), 0);
    }

    // A login already in use gives a warning with one beep and focus on the login. The other
    // fields keep their text, so changing only the login lets the same save succeed while the
    // earlier ANA still logs in.
    void registrationRefusesALoginAnotherUserHas()
    {
        RegistryStation s;
        s.db.addUser("ANA LIMA", "ANA", "CX", "A1");
        TFrmUsrCad w;
        QVERIFY(ShowActive(&w));
        KESTRO_FIND(name, QLineEdit, &w, "Edit_nome_usr_cad");
        KESTRO_FIND(loginEdit, QLineEdit, &w, "Edit_login_usr_cad");
        KESTRO_FIND(password, QLineEdit, &w, "Edit_senha_usr_cad");
        KESTRO_FIND(save, QPushButton, &w, "bt_salvar_usr_cad");
        TypeText(name, "ana souza");
        TypeText(loginEdit, "ana");
        TypeText(password, "a2");
        Find<QComboBox>(&w, "cmb_nivel_usr_cad")->setCurrentIndex(2);
        Click(save);
        QCOMPARE(s.messages.texts(), QStringList{"O login \"ANA\" já pertence a outro usuário. Escolha outro login."});
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Warning);
        QCOMPARE(s.messages.beeps(), 1);
        QCOMPARE(QApplication::focusWidget(), loginEdit);
        QCOMPARE(s.count("select count(*) from USUARIO"), 1);
        // Nothing typed is lost: another login and the same save go through.
        QCOMPARE(name->text(), QStringLiteral("ANA SOUZA"));
        ReplaceText(loginEdit, "anas");
        Click(save);
        QCOMPARE(s.messages.lastText(), QStringLiteral("Usuário Salvo com Sucesso!"));
        QVERIFY(login(s, "ANAS", "A2"));
        QVERIFY(login(s, "ANA", "A1"));
    }

    // Refused alterations keep the stored row as it was and the typed values on screen.
    void alterationRefusesWhatWouldLockTheUserOut_data()
    {
        QTest::addColumn<QString>("newLogin");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("warning");  // a warning that puts the operator back on "Login"
        // The cases take another user's login, empty the login, and type only blanks as the
        // password. Blanks differ from an empty password, which keeps the stored hash.
        QTest::newRow("another user's login") << "ANA"
                                              << ""
                                              << "O login \"ANA\" já pertence a outro usuário." << true;
        QTest::newRow("login emptied") << ""
                                       << ""
                                       << "O login não pode ficar vazio" << false;
        QTest::newRow("password of blanks") << "CARLOS"
                                            << "   "
                                            << "A senha não pode ser feita só de espaços." << false;
    }
    // Finds CARLOS CAIXA by full name, replaces login and password with the row's values, and
    // saves. It then checks for exactly one message of the expected kind, the typed login still on
    // screen, save still enabled, and the stored login, hash and other user untouched.
    void alterationRefusesWhatWouldLockTheUserOut()
    {
        QFETCH(QString, newLogin);
        QFETCH(QString, newPassword);
        QFETCH(QString, message);
        QFETCH(bool, warning);
        RegistryStation s;
        s.db.addUser("ANA LIMA", "ANA", "CX", "A1");
        const int code = s.db.addUser("CARLOS CAIXA", "CARLOS", "CX", "C1");
        const QString hash = storedHash(s, code);
        TFrmUsrAlt w;
        QVERIFY(ShowActive(&w));
        KESTRO_FIND(loginEdit, QLineEdit, &w, "Edit_login_usr_alt");
        KESTRO_FIND(password, QLineEdit, &w, "Edit_senha_usr_alt");
        KESTRO_FIND(save, QPushButton, &w, "bt_salvar_usr_alt");
        TypeText(Find<QLineEdit>(&w, "Edit_busca_usr_alt"), "CARLOS CAIXA");
        Click(Find<QPushButton>(&w, "bt_buscar_usr_alt"));
        ReplaceText(loginEdit, newLogin);
        ReplaceText(password, newPassword);
        Click(save);

        QCOMPARE(s.messages.shown().size(), 1);
        // Matched with contains rather than equality, since the shown text may carry more than the
        // quoted part.
        QVERIFY2(s.messages.lastText().contains(message), qPrintable(s.messages.lastText()));
        QCOMPARE(s.messages.shown().first().kind, warning ? MessageKind::Warning : MessageKind::Error);
        if (warning)
            QCOMPARE(QApplication::focusWidget(), loginEdit);
        QCOMPARE(loginEdit->text(), newLogin);
        QVERIFY(save->isEnabled());
        QCOMPARE(s.db.exec("select LOGIN from USUARIO where CD_USUARIO = :c", {{"c", code}}).toString(),
                 QStringLiteral("CARLOS"));
        QCOMPARE(storedHash(s, code), hash);
        QCOMPARE(login(s, "ANA", "A1")->name, QStringLiteral("ANA LIMA"));
    }

    // Cancel drops the typed row without writing and leaves the state a save would: save off, novo
    // on and focused.
    void cancelDiscardsTheRowBeingTyped()
    {
        RegistryStation s;
        TFrmUsrCad w;
        QVERIFY(ShowActive(&w));
        TypeText(Find<QLineEdit>(&w, "Edit_nome_usr_cad"), "DESISTIU");
        Find<QComboBox>(&w, "cmb_nivel_usr_cad")->setCurrentIndex(0);
        Click(Find<QPushButton>(&w, "bt_cancelar_usr_cad"));
        QVERIFY(!Find<QPushButton>(&w, "bt_salvar_usr_cad")->isEnabled());
        QVERIFY(Find<QPushButton>(&w, "bt_novo_usr_cad")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(&w, "bt_novo_usr_cad"));
        QCOMPARE(s.count("select count(*) from USUARIO"), 0);
    }

    // The alteration combo lists US, CX, GR, a different order from registration's CX, GR, US. A
    // lower-case full name still finds the user, and the password field stays empty. Saving with
    // it empty keeps the stored hash while GR reads back as Manager at the next authentication.
    void alteredLevelTakesEffectAtTheNextLogin()
    {
        RegistryStation s;
        const int code = s.db.addUser("CARLOS CAIXA", "CARLOS", "CX", "C1");
        const QString hash = storedHash(s, code);
        TFrmUsrAlt w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Alteracao de Usuarios"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo")->text(), QStringLiteral("Alteração de Usuário"));
        KESTRO_FIND(search, QLineEdit, &w, "Edit_busca_usr_alt");
        KESTRO_FIND(find, QPushButton, &w, "bt_buscar_usr_alt");
        KESTRO_FIND(name, QLineEdit, &w, "Edit_nome_usr_alt");
        KESTRO_FIND(loginEdit, QLineEdit, &w, "Edit_login_usr_alt");
        KESTRO_FIND(password, QLineEdit, &w, "Edit_senha_usr_alt");
        KESTRO_FIND(level, QComboBox, &w, "cmb_nivel_usr_alt");
        KESTRO_FIND(save, QPushButton, &w, "bt_salvar_usr_alt");
        QCOMPARE(QApplication::focusWidget(), search);
        QVERIFY(!save->isEnabled());
        QCOMPARE((QStringList{level->itemText(0), level->itemText(1), level->itemText(2)}),
                 (QStringList{"US", "CX", "GR"}));

        TypeText(search, "carlos caixa");
        PressEnter(search);
        QCOMPARE(QApplication::focusWidget(), find);
        PressEnter(find);
        QVERIFY(save->isEnabled());
        QCOMPARE(QApplication::focusWidget(), name);
        QCOMPARE(name->text(), QStringLiteral("CARLOS CAIXA"));
        QCOMPARE(loginEdit->text(), QStringLiteral("CARLOS"));
        QVERIFY(password->text().isEmpty());  // never shown
        QCOMPARE(level->currentText(), QStringLiteral("CX"));

        level->setCurrentIndex(level->findText("GR"));
        Click(save);
        QCOMPARE(s.messages.texts(), QStringList{"Usuario Alterado com Sucesso!"});
        QVERIFY(!save->isEnabled());
        QVERIFY(search->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), search);

        QCOMPARE(storedHash(s, code), hash);  // left empty: the password stays
        const auto user = login(s, "CARLOS", "C1");
        QVERIFY(user);
        QCOMPARE(user->level, AccessLevel::Manager);
    }

    // AlterUser given nova lets NOVA authenticate, so the function itself upper-cases the password
    // before hashing. VELHA stops working.
    void aTypedPasswordReplacesTheStoredOne()
    {
        RegistryStation s;
        const int code = s.db.addUser("ANA", "ANA", "US", "VELHA");
        s.write([&](fb::Transaction& tx) { AlterUser(tx, {code, "ANA", "ANA", AccessLevel::User, "nova"}); });
        QVERIFY(!login(s, "ANA", "VELHA"));
        QVERIFY(login(s, "ANA", "NOVA"));
        QVERIFY(!storedHash(s, code).contains("NOVA"));
    }

    // A name of a single blank throws UserError, and the level stays US instead of becoming GR, so
    // nothing of the alteration is stored.
    void alterationRefusesAnEmptyNameAndWritesNothing()
    {
        RegistryStation s;
        const int code = s.db.addUser("ANA", "ANA", "US", "A1");
        QVERIFY_THROWS_EXCEPTION(UserError, s.write([&](fb::Transaction& tx) {
            AlterUser(tx, {code, " ", "ANA", AccessLevel::Manager, {}});
        }));
        QCOMPARE(s.db.exec("select NIVEL_ACESSO from USUARIO where CD_USUARIO = :c", {{"c", code}}).toString(),
                 QStringLiteral("US"));
    }

    // An empty search does nothing and shows nothing. A partial name, CARLOS for CARLOS CAIXA, is
    // not found: it gives a warning and a beep, puts focus back on the search, and keeps save
    // disabled.
    void alterationSearchesTheExactFullName()
    {
        RegistryStation s;
        s.db.addUser("CARLOS CAIXA", "CARLOS", "CX", "C1");
        TFrmUsrAlt w;
        QVERIFY(ShowActive(&w));
        auto* search = Find<QLineEdit>(&w, "Edit_busca_usr_alt");
        Click(Find<QPushButton>(&w, "bt_buscar_usr_alt"));  // empty: nothing
        QVERIFY(s.messages.shown().isEmpty());
        TypeText(search, "CARLOS");
        Click(Find<QPushButton>(&w, "bt_buscar_usr_alt"));
        QCOMPARE(s.messages.texts(), QStringList{"Usuario Não Cadastrado!"});
        QCOMPARE(s.messages.shown().first().kind, MessageKind::Warning);
        QCOMPARE(s.messages.beeps(), 1);
        QCOMPARE(QApplication::focusWidget(), search);
        QVERIFY(!Find<QPushButton>(&w, "bt_salvar_usr_alt")->isEnabled());
    }

    // The grid opens empty with two columns. Typing filters by the start of the name: mar matches
    // MARIA SOUZA and MARCOS LIMA but not ANA MARIA, and mari narrows to MARIA SOUZA. Clearing the
    // box after typing lists all three users. The fetched fields never include SENHA.
    void consultationFiltersByTheBeginningOfTheName()
    {
        RegistryStation s;
        s.db.addUser("MARIA SOUZA", "MARIA", "CX", "M1");
        s.db.addUser("MARCOS LIMA", "MARCOS", "US", "M2");
        s.db.addUser("ANA MARIA", "ANA", "GR", "A1");
        TFrmUsrCons w;
        QVERIFY(ShowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Consulta de Usuarios"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo")->text(), QStringLiteral("Consulta de Usuários"));
        KESTRO_FIND(search, QLineEdit, &w, "Edit_busca_usr_cons");
        KESTRO_FIND(grid, Grid, &w, "grid_usr_cons");
        QCOMPARE(grid->rows()->rowCount(), 0);
        QCOMPARE(grid->model()->columnCount(), 2);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome do Usuário"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nivel"));

        TypeText(search, "mar");
        QCOMPARE(grid->rows()->rowCount(), 2);
        QCOMPARE(grid->rows()->value(0, "NOME_USUARIO").toString(), QStringLiteral("MARIA SOUZA"));
        QCOMPARE(grid->rows()->value(1, "NOME_USUARIO").toString(), QStringLiteral("MARCOS LIMA"));
        QVERIFY(!grid->rows()->fields().contains("SENHA", Qt::CaseInsensitive));
        TypeText(search, "i");
        QCOMPARE(grid->rows()->rowCount(), 1);
        search->clear();
        QCOMPARE(grid->rows()->rowCount(), 3);
    }
};

KESTRO_TEST(TestUsers)
#include "TestUsers.moc"
