#include "support/Station.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "operations/ClientLookup.h"
#include "operations/IssuedCheques.h"
#include "ui/ClientLookupEdit.h"
#include "ui/EnterAsTab.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace kestro;
using namespace kestro::test;

namespace {

// A window as the client choosers sit in one: the chooser, a field after
// it, Enter moving on.
struct ChooserWindow : QWidget {
    ClientLookupEdit* chooser = new ClientLookupEdit(this);
    QLineEdit* next = new QLineEdit(this);

    ChooserWindow()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(chooser);
        layout->addWidget(next);
        resize(600, 200);
        InstallEnterAsTab(this);
    }
};

// Between two keys of a person typing.
constexpr int kKeyGap = 100;

// What the list shows now: nothing at all when it found nothing; else every
// row it found, whole, under its headings.
bool ListShowsWhatItFound(ClientLookupEdit& chooser, QString* why)
{
    QAbstractItemView* view = chooser.choicesView();
    QCoreApplication::processEvents();
    if (chooser.choiceCount() == 0) {
        *why = QStringLiteral("an empty list is shown");
        return !view->isVisible();
    }
    if (!view->isVisible()) {
        *why = QStringLiteral("%1 found, no list shown").arg(chooser.choiceCount());
        return false;
    }
    for (int row = 0; row < chooser.choiceCount(); ++row) {
        const QRect shown = view->visualRect(view->model()->index(row, 1));
        if (!view->viewport()->rect().contains(shown)) {
            *why = QStringLiteral("row %1 of %2 out of sight: %3 px high, the list %4 px")
                       .arg(row + 1)
                       .arg(chooser.choiceCount())
                       .arg(shown.height())
                       .arg(view->viewport()->height());
            return false;
        }
    }
    return true;
}

}  // namespace

// Choosing a client as the operator types, and the list of the cheques a
// client issued that the windows working on one client's cheques show.
class TestClientLookup : public QObject {
    Q_OBJECT

private:
    Station s;
    int ana = 0, anabela = 0, bruno = 0, firm = 0, alfa = 0, threeM = 0;

    QStringList namesFound(const QString& typed, int limit = kClientChoicesShown)
    {
        QStringList names;
        s.read([&](fb::Transaction& tx) {
            for (const ClientChoice& c : FindClientsStartingWith(tx, typed, limit))
                names << c.name;
        });
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        s.at(QDateTime(QDate(2026, 12, 10), QTime(9, 0))).withStaff().withDataModule();
        ana = s.addClient(QStringLiteral("ANA SOUZA"), QStringLiteral("52998224725"));
        anabela = s.addClient(QStringLiteral("ANABELA LIMA"), QStringLiteral("11144477735"));
        bruno = s.addClient(QStringLiteral("BRUNO % O'HARA"), QStringLiteral("52998224700"));
        firm = s.addClient(QStringLiteral("ANA POSTO LTDA"), QStringLiteral("11222333000181"), QStringLiteral("L"), {},
                           QStringLiteral("J"));
        alfa = s.addClient(QStringLiteral("TRANSPORTES ALFA LTDA"), QStringLiteral("12ABC34501DE35"), QStringLiteral("L"),
                           {}, QStringLiteral("J"));
        threeM = s.addClient(QStringLiteral("3M DO BRASIL"), QStringLiteral("45985371000108"), QStringLiteral("L"), {},
                             QStringLiteral("J"));
    }

    void typedTextFindsByNameOrDocumentPrefix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("name prefix, any case") << "ana" << QStringList{"ANA POSTO LTDA", "ANA SOUZA", "ANABELA LIMA"};
        QTest::newRow("document digits") << "5299822" << QStringList{"BRUNO % O'HARA", "ANA SOUZA"};
        QTest::newRow("document with its mask") << "529.982.247-2" << QStringList{"ANA SOUZA"};
        QTest::newRow("cnpj with its mask") << "11.222" << QStringList{"ANA POSTO LTDA"};
        QTest::newRow("percent is a letter") << "%" << QStringList{};
        QTest::newRow("quote and percent inside a name") << "BRUNO % O'" << QStringList{"BRUNO % O'HARA"};
        QTest::newRow("blank finds nothing") << "   " << QStringList{};
        // Letters and digits: an alphanumeric CNPJ's start, documents first,
        // or a name that begins with a digit.
        QTest::newRow("alphanumeric cnpj with its mask") << "12.abc.3" << QStringList{"TRANSPORTES ALFA LTDA"};
        QTest::newRow("whole alphanumeric cnpj") << "12ABC34501DE35" << QStringList{"TRANSPORTES ALFA LTDA"};
        QTest::newRow("name beginning with a digit") << "3m" << QStringList{"3M DO BRASIL"};
        QTest::newRow("name beginning with a digit, then a blank") << "3M DO" << QStringList{"3M DO BRASIL"};
    }
    void typedTextFindsByNameOrDocumentPrefix()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        QCOMPARE(namesFound(typed), names);
    }

    void atMostAScreenfulIsFetched() { QCOMPARE(namesFound(QStringLiteral("A"), 2).size(), 2); }

    void theChooserForgetsItsChoiceWhenTheTextChanges()
    {
        ClientLookupEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QSignalSpy chosen(&edit, &ClientLookupEdit::clientChosen);

        QTest::keyClicks(&edit, QStringLiteral("anab"));
        QCOMPARE(edit.choiceCount(), 1);
        QVERIFY(edit.choicesView()->isVisible());
        QTest::keyClick(edit.choicesView(), Qt::Key_Down);
        QTest::keyClick(edit.choicesView(), Qt::Key_Return);
        QCOMPARE(edit.clientCode(), std::optional<int>(anabela));
        QCOMPARE(edit.text(), QStringLiteral("111.444.777-35"));
        QCOMPARE(chosen.size(), 1);

        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.clientCode(), std::nullopt);
        QCOMPARE(edit.resolveClient(), std::nullopt);  // eleven characters are no document

        edit.clearClient();
        QTest::keyClicks(&edit, QStringLiteral("52998224725"));
        QCOMPARE(edit.clientCode(), std::nullopt);
        QCOMPARE(edit.resolveClient(), std::optional<int>(ana));
        QCOMPARE(chosen.size(), 2);
    }

    // Typed key after key, as a person types a name or a CPF with its
    // punctuation: whenever the list is down it shows each client it found
    // beneath its headings; when it finds none, it is not down.
    void theListDownShowsTheClientsItFound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a name, down to one client and past it") << "anabx";
        QTest::newRow("a CPF with its punctuation") << "529.982.247-25";
    }
    void theListDownShowsTheClientsItFound()
    {
        QFETCH(QString, typed);
        ChooserWindow w;
        QVERIFY(ShowActive(&w));
        w.chooser->setFocus();
        for (int i = 0; i < typed.size(); ++i) {
            TypeToWindow(&w, typed.mid(i, 1));
            QTest::qWait(kKeyGap);
            QString why;
            QVERIFY2(ListShowsWhatItFound(*w.chooser, &why),
                     qPrintable(QStringLiteral("after \"%1\": %2").arg(typed.left(i + 1), why)));
        }
    }

    // Enter with the list down: on a client picked with the arrows it
    // chooses that client; with none picked it moves on, as everywhere in
    // the window, and the list goes.
    void enterWithTheListDown()
    {
        ChooserWindow w;
        QVERIFY(ShowActive(&w));
        w.chooser->setFocus();
        TypeToWindow(&w, QStringLiteral("ana"));
        QVERIFY(w.chooser->choicesView()->isVisible());
        KeyToWindow(&w, Qt::Key_Return);
        QVERIFY(!w.chooser->choicesView()->isVisible());
        QCOMPARE(WindowFocus(&w), w.next);
        QCOMPARE(w.chooser->text(), QStringLiteral("ANA"));
        QCOMPARE(w.chooser->clientCode(), std::nullopt);

        w.chooser->setFocus();
        TypeToWindow(&w, QStringLiteral("B"));
        QCOMPARE(w.chooser->choiceCount(), 1);
        KeyToWindow(&w, Qt::Key_Down);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(w.chooser->clientCode(), std::optional<int>(anabela));
        QVERIFY(!w.chooser->choicesView()->isVisible());
    }

    void aClientsIssuedChequesCarryTheirNamesAndComeInReceiptOrder()
    {
        s.addCheque({.drawer = ana, .bearer = bruno, .number = 7, .situation = 4, .received = QDate(2026, 12, 5)});
        s.addCheque({.drawer = ana, .number = 3, .received = QDate(2026, 12, 1)});
        s.addCheque({.drawer = ana, .number = 2, .received = QDate(2026, 12, 5)});
        s.addCheque({.drawer = bruno, .bearer = ana, .number = 9});  // only bore it

        const Rows all = s.read([&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, ana); });
        QCOMPARE(all.size(), 3);
        QList<int> numbers;
        for (int r = 0; r < all.size(); ++r)
            numbers << all.value(r, QStringLiteral("NUM_CHEQUE")).toInt();
        QCOMPARE(numbers, (QList<int>{3, 2, 7}));
        QCOMPARE(all.value(2, QStringLiteral("NOME_PORTADOR")).toString().trimmed(), QStringLiteral("BRUNO % O'HARA"));
        QCOMPARE(all.value(2, QStringLiteral("NOME_EMITENTE")).toString().trimmed(), QStringLiteral("ANA SOUZA"));
        QVERIFY(!all.value(2, QStringLiteral("RESULTA")).toString().isEmpty());
        QVERIFY(!all.value(2, QStringLiteral("NOME_SITUACAO")).toString().isEmpty());

        const Rows fromDate = s.read(
            [&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, ana, QDate(2026, 12, 5)); });
        QCOMPARE(fromDate.size(), 2);

        const ChequeKey key = ChequeKeyAt(all, 2);
        QCOMPARE(key, (ChequeKey{ana, bruno, 1, 7}));
        const Rows one = s.read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, key); });
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.value(0, QStringLiteral("NUM_CHEQUE")).toInt(), 7);
        QVERIFY(s.read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, {ana, ana, 1, 99}); }).isEmpty());
    }
};

KESTRO_TEST(TestClientLookup)
#include "TestClientLookup.moc"
