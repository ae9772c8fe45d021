/*
 * Drives the main window at the keyboard through a cheque paid by a company whose CNPJ holds
 * letters. The steps are the login, the counter window registering the unknown drawer, entry of
 * the rest of the cheque with a reader line, and the consultation finding the cheque again by
 * document. Counter builds the station with its cash open and creates the main window. Each modal
 * handler is queued with OnNextModal before the key that raises the dialog, and
 * PendingModalActions() reaching 0 shows that the handler ran. Stored rows are read back through
 * the station to check what was saved.
 */
#include "support/LoginDialog.h"
#include "support/ReaderLines.h"
#include "support/Station.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "app/TFrmPrincipal.h"
#include "consult/TFrmChqBus.h"
#include "intake/TFrmChqInc.h"
#include "operations/ChequeFilter.h"
#include "ui/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace kestro;
using namespace kestro::test;

namespace {

// The Receita Federal's own example of a CNPJ with letters.
const QString kCnpj = QStringLiteral("12ABC34501DE35");
// Typed in lower case below, so the checks also cover upper-casing and the removal of the mask.
const QString kCnpjMasked = QStringLiteral("12.ABC.345/01DE-35");

// The cashier at the counter of a station on 10/12/2026, the cash open.
struct Counter : Station {
    std::unique_ptr<TFrmPrincipal> main;

    Counter()
    {
        at(QDateTime(QDate(2026, 12, 10), QTime(9, 30))).withStaff().withDataModule();
        withCashOpen(cashier, QDate(2026, 12, 10));
        main = std::make_unique<TFrmPrincipal>();
        // A fixed size, whatever the screen the test runs on.
        main->resize(1366, 768);
    }
    ~Counter()
    {
        // Each child window's frame is deleted before the unique_ptr destroys the main window.
        if (main) {
            for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
                delete sub;
        }
    }

    bool logIn()
    {
        // Registered before show(), because showing the main window is what brings up the login
        // dialog.
        OnNextModal([](QWidget* dialog) { LogInAtTheKeyboard(dialog, QStringLiteral("CX1"), QStringLiteral("C1")); });
        main->show();
        // Waits until the session is logged in and the queued handler has run, then makes the main
        // window the active one.
        return QTest::qWaitFor([&] { return main->session().isLoggedIn() && PendingModalActions() == 0; })
            && ShowActive(main.get());
    }

    template <class Window> Window* open(const char* command)
    {
        // Triggers the menu command, then takes whichever subwindow is active; the result is
        // nullptr when there is none or it holds another class.
        main->commandAction(QString::fromLatin1(command))->trigger();
        QMdiSubWindow* frame = main->mdiArea()->activeSubWindow();
        return frame ? qobject_cast<Window*>(frame->widget()) : nullptr;
    }
};

bool FocusIs(QWidget* window, const char* name) { return WindowFocus(window)->objectName() == QLatin1String(name); }

// The type-ahead's list of clients, a pop-up of its own while it shows.
QAbstractItemView* ShownClientChoices()
{
    // Only a visible list counts, so a hidden one left from an earlier lookup is ignored.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String("ClientLookupChoices") && w->isVisible())
            return qobject_cast<QAbstractItemView*>(w);
    return nullptr;
}

}  // namespace

// A company registered since July 2026 pays with a cheque: its CNPJ has
// letters, and the station takes it as it takes any other.
class TestAlphanumericCnpj : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aCompanyWithLettersInItsCnpjPaysAndIsFoundAgain()
    {
        Counter s;
        QVERIFY(s.logIn());

        // At the counter: unknown, registered on the spot as a company.
        auto* counter = s.open<TFrmChqInc>("mi_chq_incluir");
        QVERIFY(counter);
        QVERIFY(FocusIs(counter, "Edit_cpfemi_che_inc"));
        // Answers Yes to the next message box, the offer to register the unknown client.
        s.messages.answerNext(MessageAnswer::Yes);
        QString offered;
        bool company = false;
        // Set up before typing, because the Return below opens the registration dialog; the
        // handler records what the dialog offered and fills in the name.
        OnNextModal([&](QWidget* registration) {
            offered = Find<QLineEdit>(registration, "Edit_cpf_cli")->text();
            company = Find<QRadioButton>(registration, "rb_juridica_cli")->isChecked();
            QVERIFY(FocusIs(registration, "Edit_nome_cli"));
            TypeToWindow(registration, QStringLiteral("transportes alfa ltda"));
            Click(Find<QAbstractButton>(registration, "bt_salvar_cli"));
        });
        // Lower case and masked: "12.abc.345/01de-35" must come back as kCnpj.
        TypeToWindow(counter, kCnpjMasked.toLower());
        KeyToWindow(counter, Qt::Key_Return);
        // Zero means the registration handler ran during that Return.
        QCOMPARE(PendingModalActions(), 0);
        QVERIFY(ShowActive(s.main.get()));
        QCOMPARE(s.messages.texts(), QStringList{QStringLiteral("Cliente Não Cadastrado. Cadastrar Agora?")});
        s.messages.clear();
        QCOMPARE(offered, kCnpj);
        QVERIFY(company);
        const QVariantMap client = s.row(QStringLiteral("select * from CLIENTE where CPF_CNPJ = :d"), {{"d", kCnpj}});
        // The name, typed in lower case, is stored in upper case.
        QCOMPARE(client.value("NOME").toString(), QStringLiteral("TRANSPORTES ALFA LTDA"));
        QCOMPARE(client.value("TIPO_CLIENTE").toString(), QStringLiteral("J"));
        QCOMPARE(counter->drawerCode(), client.value("CD_CLIENTE").toInt());
        // The bearer field takes the drawer's document.
        QCOMPARE(Find<QLineEdit>(counter, "Edit_cpfpor_che_inc")->text(), kCnpj);

        // The rest of the cheque, the reader passing it.
        QVERIFY(FocusIs(counter, "Edit_cpfpor_che_inc"));
        KeyToWindow(counter, Qt::Key_Return);
        TypeToWindow(counter, QStringLiteral("250,00"));
        KeyToWindow(counter, Qt::Key_Return);
        // The next Return brings up the reader dialog, which receives the line for bank 341,
        // cheque 4321.
        OnNextModal([](QWidget* reader) { TypeToWindow(reader, ReaderLineFor(341, 4321)); });
        KeyToWindow(counter, Qt::Key_Return);
        QCOMPARE(PendingModalActions(), 0);
        QVERIFY(ShowActive(s.main.get()));
        QVERIFY(FocusIs(counter, "Edit_pla_che_inc"));
        // Typed in lower case.
        TypeToWindow(counter, QStringLiteral("abc1d23"));
        KeyToWindow(counter, Qt::Key_Return);
        KeyToWindow(counter, Qt::Key_Return);
        QVERIFY(FocusIs(counter, "bt_OK_che_inc"));
        KeyToWindow(counter, Qt::Key_Return);
        // No message at all, so the save went through without a complaint.
        QCOMPARE(s.messages.texts(), QStringList());
        const QVariantMap cheque = s.row(QStringLiteral("select * from CHEQUE where NUM_CHEQUE = 4321"));
        QCOMPARE(cheque.value("CD_CLIENTE_EMITENTE"), client.value("CD_CLIENTE"));
        QCOMPARE(cheque.value("CD_CLIENTE_PORTADOR"), client.value("CD_CLIENTE"));
        QCOMPARE(cheque.value("NUM_BANCO").toInt(), 341);

        // In the consultation: the CNPJ's start offers the company, the
        // whole CNPJ finds its cheque.
        auto* consultation = s.open<TFrmChqBus>("mi_chq_consultar");
        QVERIFY(consultation);
        // Presses Down once for each criterion up to and including Document, then Return.
        for (int i = 0; i <= int(FilterCriterion::Document); ++i)
            KeyToWindow(consultation, Qt::Key_Down);
        KeyToWindow(consultation, Qt::Key_Return);
        // left(6) is "12.ABC", which is enough to bring up the client list.
        TypeToWindow(consultation, kCnpjMasked.left(6));
        // QTRY waits for the pop-up, which may show only after a delay.
        QTRY_VERIFY(ShownClientChoices());
        QAbstractItemView* choices = ShownClientChoices();
        QCOMPARE(choices->model()->rowCount(), 1);
        QCOMPARE(choices->model()->index(0, 0).data().toString(), kCnpj);
        QCOMPARE(choices->model()->index(0, 1).data().toString(), QStringLiteral("TRANSPORTES ALFA LTDA"));
        // mid(6) is ".345/01DE-35", which completes the document.
        TypeToWindow(consultation, kCnpjMasked.mid(6));
        KeyToWindow(consultation, Qt::Key_Return);
        KeyToWindow(consultation, Qt::Key_Return);
        KeyToWindow(consultation, Qt::Key_Return);
        QCOMPARE(s.messages.texts(), QStringList());
        Grid* list = Find<Grid>(consultation, QStringLiteral("grid_mostra"));
        QCOMPARE(list->rows()->rowCount(), 1);
        QCOMPARE(list->rows()->value(0, QStringLiteral("NUM_CHEQUE")).toInt(), 4321);
        // Trimmed before comparing, so trailing blanks in the stored value do not matter.
        QCOMPARE(list->rows()->value(0, QStringLiteral("CPF_EMITENTE")).toString().trimmed(), kCnpj);
    }
};

KESTRO_TEST(TestAlphanumericCnpj)

#include "TestAlphanumericCnpj.moc"
