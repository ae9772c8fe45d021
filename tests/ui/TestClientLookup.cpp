/*
 * Checks the client chooser from three sides. First, the query that finds clients by the start of
 * a name or document, run in a read transaction on one shared Station. Second, ClientLookupEdit as
 * the operator drives it by keyboard and mouse inside a window where Enter moves focus on and
 * Escape presses Cancel. Third, the listing of the cheques one client issued. initTestCase fills
 * the Station with six clients whose codes the later slots compare against, and the cheque slot
 * adds its cheques to that same Station. The chooser widgets are built with no database argument,
 * yet they find the clients added here.
 */
#include "support/Station.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "operations/ClientLookup.h"
#include "operations/IssuedCheques.h"
#include "ui/ClientLookupEdit.h"
#include "ui/EnterAsTab.h"
#include "ui/WindowKeys.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace kestro;
using namespace kestro::test;

namespace {

// A window as the client choosers sit in one: the chooser, two fields after
// it, "&Cancelar" pressed by Escape, Enter moving on.
struct ChooserWindow : QWidget {
    // The chooser comes first in the layout, so Tab or Enter from it reaches next, then far, then
    // the Cancel button.
    ClientLookupEdit* chooser = new ClientLookupEdit(this);
    QLineEdit* next = new QLineEdit(this);
    QLineEdit* far = new QLineEdit(this);
    QPushButton* cancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    // This is bumped by every click on cancel, and EscapePresses below sends Escape to that
    // button, so it counts the Escapes the window itself handled.
    int cancelled = 0;

    ChooserWindow()
    {
        // keysAndClicksWithTheList identifies the focused widget by these object names; cancel has
        // none because focus is never expected to land there.
        chooser->setObjectName(QStringLiteral("chooser"));
        next->setObjectName(QStringLiteral("next"));
        far->setObjectName(QStringLiteral("far"));
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : QList<QWidget*>{chooser, next, far, cancel})
            layout->addWidget(w);
        resize(600, 200);
        // This counts clicks rather than setting a flag, so a row where two Escapes both reached
        // the window would show 2 instead of passing as 1.
        connect(cancel, &QPushButton::clicked, this, [this] { ++cancelled; });
        EscapePresses(this, cancel);
        // With Enter acting as Tab, the "goes on" rows expect Enter to land on next, and a second
        // Enter to land on far.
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
    // The popup's show or hide, requested by the last key, must be processed before isVisible is
    // read, or the check would see the state from one key earlier.
    QCoreApplication::processEvents();
    if (chooser.choiceCount() == 0) {
        *why = QStringLiteral("an empty list is shown");
        return !view->isVisible();
    }
    if (!view->isVisible()) {
        *why = QStringLiteral("%1 found, no list shown").arg(chooser.choiceCount());
        return false;
    }
    // Each found row must lie wholly inside the viewport. For example, three rows of 20 px in a 40
    // px viewport fail at the third row with "row 3 of 3 out of sight: 20 px high, the list 40
    // px".
    for (int row = 0; row < chooser.choiceCount(); ++row) {
        // Column 1 is measured, the same column the click test aims at.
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
    // One Station serves every slot, so clients from initTestCase and cheques added later stay in
    // it until the test case ends.
    Station s;
    // These hold the codes addClient returned; the tests compare clientCode, resolveClient and
    // ChequeKey against them.
    int ana = 0, anabela = 0, bruno = 0, firm = 0, alfa = 0, threeM = 0;

    // Returns names in the order FindClientsStartingWith yields them, so the data rows below also
    // pin down that order; limit defaults to kClientChoicesShown.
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
        // The Station's clock is set before any client or cheque is added; no slot here depends on
        // the current date beyond that.
        s.at(QDateTime(QDate(2026, 12, 10), QTime(9, 0))).withStaff().withDataModule();
        ana = s.addClient(QStringLiteral("ANA SOUZA"), QStringLiteral("52998224725"));
        anabela = s.addClient(QStringLiteral("ANABELA LIMA"), QStringLiteral("11144477735"));
        // The name contains '%' and an apostrophe so the rows "percent is a letter" and "quote and
        // percent inside a name" can check they are matched as plain characters.
        bruno = s.addClient(QStringLiteral("BRUNO % O'HARA"), QStringLiteral("52998224700"));
        // firm, alfa and threeM have 14-character documents, which the CNPJ rows match. alfa's
        // document holds letters, and threeM's name begins with a digit.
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
        // Names come back in alphabetical order, and lower-case typing matches upper-case names,
        // giving three hits for "ana".
        QTest::newRow("name prefix, any case") << "ana" << QStringList{"ANA POSTO LTDA", "ANA SOUZA", "ANABELA LIMA"};
        // Both CPFs start with 5299822; 52998224700 sorts before 52998224725, so BRUNO comes
        // first, which suggests digit matches are ordered by document.
        QTest::newRow("document digits") << "5299822" << QStringList{"BRUNO % O'HARA", "ANA SOUZA"};
        // With the mask removed this becomes 5299822472, a prefix of 52998224725 but not of
        // 52998224700, so only ANA SOUZA remains.
        QTest::newRow("document with its mask") << "529.982.247-2" << QStringList{"ANA SOUZA"};
        // The digits 11222 begin firm's document but not anabela's 11144477735, although both
        // start with 11.
        QTest::newRow("cnpj with its mask") << "11.222" << QStringList{"ANA POSTO LTDA"};
        // No name begins with '%'; if it worked as a wildcard, every client would match.
        QTest::newRow("percent is a letter") << "%" << QStringList{};
        QTest::newRow("quote and percent inside a name") << "BRUNO % O'" << QStringList{"BRUNO % O'HARA"};
        // Blanks alone match nothing rather than every client.
        QTest::newRow("blank finds nothing") << "   " << QStringList{};
        // Letters and digits: an alphanumeric CNPJ's start, documents first,
        // or a name that begins with a digit.
        QTest::newRow("alphanumeric cnpj with its mask") << "12.abc.3" << QStringList{"TRANSPORTES ALFA LTDA"};
        // 12.abc.3 loses its punctuation and folds to upper case, giving 12ABC3, a prefix of
        // alfa's document.
        QTest::newRow("whole alphanumeric cnpj") << "12ABC34501DE35" << QStringList{"TRANSPORTES ALFA LTDA"};
        // Text starting with a digit is still matched against names, so "3m" reaches 3M DO BRASIL
        // by name.
        QTest::newRow("name beginning with a digit") << "3m" << QStringList{"3M DO BRASIL"};
        QTest::newRow("name beginning with a digit, then a blank") << "3M DO" << QStringList{"3M DO BRASIL"};
    }
    void typedTextFindsByNameOrDocumentPrefix()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        QCOMPARE(namesFound(typed), names);
    }

    // At least three names start with "A", so getting exactly two proves the limit caps the fetch.
    void atMostAScreenfulIsFetched() { QCOMPARE(namesFound(QStringLiteral("A"), 2).size(), 2); }

    void theChooserForgetsItsChoiceWhenTheTextChanges()
    {
        // A bare chooser with no window around it, so Enter and Escape reach only the chooser and
        // its list.
        ClientLookupEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QSignalSpy chosen(&edit, &ClientLookupEdit::clientChosen);

        QTest::keyClicks(&edit, QStringLiteral("anab"));
        QCOMPARE(edit.choiceCount(), 1);
        QVERIFY(edit.choicesView()->isVisible());
        // Down marks the one row and Return picks it, which sets clientCode, replaces the text
        // with the masked document and emits clientChosen once.
        QTest::keyClick(edit.choicesView(), Qt::Key_Down);
        QTest::keyClick(edit.choicesView(), Qt::Key_Return);
        QCOMPARE(edit.clientCode(), std::optional<int>(anabela));
        QCOMPARE(edit.text(), QStringLiteral("111.444.777-35"));
        QCOMPARE(chosen.size(), 1);

        // One Backspace leaves 111.444.777-3 and drops the picked code, so an edited text can
        // never keep the old client.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.clientCode(), std::nullopt);
        QCOMPARE(edit.resolveClient(), std::nullopt);  // eleven characters are no document

        // The chooser is cleared before typing, so the digits are not appended to the leftover
        // text.
        edit.clearClient();
        QTest::keyClicks(&edit, QStringLiteral("52998224725"));
        // A complete document typed in, with nothing picked from the list, leaves clientCode
        // empty; only resolveClient turns it into ana.
        QCOMPARE(edit.clientCode(), std::nullopt);
        QCOMPARE(edit.resolveClient(), std::optional<int>(ana));
        // The second clientChosen comes from the typed-document path, since no list pick happened
        // after the first.
        QCOMPARE(chosen.size(), 2);
    }

    // Typed key after key, as a person types a name or a CPF with its
    // punctuation: whenever the list is down it shows each client it found
    // beneath its headings; when it finds none, it is not down.
    void theListDownShowsTheClientsItFound_data()
    {
        QTest::addColumn<QString>("typed");
        // anab narrows the list to one client and the x after it to none, so the last check
        // requires the list to be hidden.
        QTest::newRow("a name, down to one client and past it") << "anabx";
        QTest::newRow("a CPF with its punctuation") << "529.982.247-25";
    }
    // Each character is typed separately and checked, so a list that is wrong only midway, for
    // example after "529.", still fails and is reported with the text typed so far.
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

    // The list down (or closed) and the operator's keys or click, in a
    // window whose Enter moves on: one Enter picks the client marked with the
    // arrows and moves on, as in any field; with none marked it only moves
    // on; Escape closes the list and nothing else; a click picks and stays.
    // Where the pick itself takes the focus on, Enter adds nothing; where
    // the owner keeps the pick to itself (a grid's cell editor), Enter only
    // picks.
    void keysAndClicksWithTheList_data()
    {
        // goesOn is passed to setEnterGoesOnAfterPick; pickMovesOn links clientChosen to a focus
        // move onto far; chosen, text, focus and cancelled are the expected results.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("click");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("pickMovesOn");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("cancelled");
        const int down = Qt::Key_Down, enter = Qt::Key_Return, escape = Qt::Key_Escape;
        const QString anabela = QStringLiteral("ANABELA LIMA"), shown = QStringLiteral("111.444.777-35");
        QTest::newRow("Enter on a marked client") << "anab" << QList<int>{down, enter} << false << true << false
                                                  << anabela << shown << "next" << 0;
        QTest::newRow("keypad Enter on a marked client")
            << "anab" << QList<int>{down, Qt::Key_Enter} << false << true << false << anabela << shown << "next" << 0;
        // With no row marked, Enter does not pick; the text stays as typed but upper-cased, and
        // focus moves to next.
        QTest::newRow("Enter with none marked") << "ana" << QList<int>{enter} << false << true << false << ""
                                                << "ANA" << "next" << 0;
        QTest::newRow("Enter, the list closed by Escape") << "anab" << QList<int>{down, escape, enter} << false << true
                                                          << false << "" << "ANAB" << "next" << 0;
        // The first Enter picks and moves to next, and the second, now an ordinary field's Enter,
        // moves on to far.
        QTest::newRow("Enter again after a pick") << "anab" << QList<int>{down, enter, enter} << false << true << false
                                                  << anabela << shown << "far" << 0;
        QTest::newRow("Escape closes the list only") << "anab" << QList<int>{down, escape} << false << true << false
                                                     << "" << "ANAB" << "chooser" << 0;
        // The first Escape closes the list and the second reaches the window's Cancel button, so
        // cancelled is 1 while focus stays on the chooser.
        QTest::newRow("a second Escape is the window's") << "anab" << QList<int>{down, escape, escape} << false
                                                         << true << false << "" << "ANAB" << "chooser" << 1;
        QTest::newRow("a click picks and stays") << "anab" << QList<int>{} << true << true << false << anabela << shown
                                                 << "chooser" << 0;
        QTest::newRow("Enter after a click") << "anab" << QList<int>{enter} << true << true << false << anabela << shown
                                             << "next" << 0;
        // The pick itself already moved focus to far, so the Enter that made the pick must not
        // move focus a second step.
        QTest::newRow("the pick took the focus on") << "anab" << QList<int>{down, enter} << false << true << true
                                                    << anabela << shown << "far" << 0;
        // With goesOn false, Enter only picks and focus stays; the next row shows that the
        // following Enter then moves on to next.
        QTest::newRow("kept to a cell editor") << "anab" << QList<int>{down, enter} << false << false << false
                                               << anabela << shown << "chooser" << 0;
        QTest::newRow("a cell editor's next Enter") << "anab" << QList<int>{down, enter, enter} << false << false
                                                    << false << anabela << shown << "next" << 0;
    }
    void keysAndClicksWithTheList()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, keys);
        QFETCH(bool, click);
        QFETCH(bool, goesOn);
        QFETCH(bool, pickMovesOn);
        QFETCH(QString, chosen);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(int, cancelled);
        ChooserWindow w;
        // This is set before the window is shown and before any typing, so it is in force for the
        // first key.
        w.chooser->setEnterGoesOnAfterPick(goesOn);
        // The lambda captures w by reference, which holds because w outlives every signal within
        // this slot.
        if (pickMovesOn)
            connect(w.chooser, &ClientLookupEdit::clientChosen, w.far, [&w] { w.far->setFocus(); });
        QVERIFY(ShowActive(&w));
        w.chooser->setFocus();
        TypeToWindow(&w, typed);
        QAbstractItemView* list = w.chooser->choicesView();
        QVERIFY(list->isVisible());
        // The click targets the centre of row 0, column 1. The list's closing is waited for with
        // QTRY because the click may close it only after further events.
        if (click) {
            const QRect row = list->visualRect(list->model()->index(0, 1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
            QTRY_VERIFY(!list->isVisible());
        }
        // Keys go through the window, not straight to the list, so Enter-as-tab and the Escape
        // shortcut get their turn.
        for (int key : keys)
            KeyToWindow(&w, Qt::Key(key));
        // Every row ends with the list closed, whether it was closed by a pick, by Escape, or
        // never reopened.
        QVERIFY(!list->isVisible());
        // With no client held, the expected value is an empty name.
        QCOMPARE(w.chooser->client() ? w.chooser->client()->name : QString(), chosen);
        QCOMPARE(w.chooser->text(), text);
        QCOMPARE(WindowFocus(&w)->objectName(), focus);
        QCOMPARE(w.cancelled, cancelled);
    }

    // Four cheques are added: three drawn by ana, received 12-01 and twice on 12-05, and one drawn
    // by bruno with ana only as bearer, which must not be listed.
    void aClientsIssuedChequesCarryTheirNamesAndComeInReceiptOrder()
    {
        // This is the only cheque with a bearer and a situation, so it is the row whose joined
        // names and situation are checked.
        s.addCheque({.drawer = ana, .bearer = bruno, .number = 7, .situation = 4, .received = QDate(2026, 12, 5)});
        s.addCheque({.drawer = ana, .number = 3, .received = QDate(2026, 12, 1)});
        s.addCheque({.drawer = ana, .number = 2, .received = QDate(2026, 12, 5)});
        s.addCheque({.drawer = bruno, .bearer = ana, .number = 9});  // only bore it

        // ListChequesIssuedBy is called without a date, so all of ana's cheques are returned.
        const Rows all = s.read([&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, ana); });
        QCOMPARE(all.size(), 3);
        QList<int> numbers;
        for (int r = 0; r < all.size(); ++r)
            numbers << all.value(r, QStringLiteral("NUM_CHEQUE")).toInt();
        // The cheque received 12-01 comes first; of the two received 12-05, number 2 comes before
        // 7.
        QCOMPARE(numbers, (QList<int>{3, 2, 7}));
        // The names are compared after trimming, since the read values may carry trailing blanks.
        QCOMPARE(all.value(2, QStringLiteral("NOME_PORTADOR")).toString().trimmed(), QStringLiteral("BRUNO % O'HARA"));
        QCOMPARE(all.value(2, QStringLiteral("NOME_EMITENTE")).toString().trimmed(), QStringLiteral("ANA SOUZA"));
        QVERIFY(!all.value(2, QStringLiteral("RESULTA")).toString().isEmpty());
        QVERIFY(!all.value(2, QStringLiteral("NOME_SITUACAO")).toString().isEmpty());

        // From 12-05 onward only numbers 2 and 7 remain; number 3, received 12-01, is left out.
        const Rows fromDate = s.read(
            [&](fb::Transaction& tx) { return ListChequesIssuedBy(tx, ana, QDate(2026, 12, 5)); });
        QCOMPARE(fromDate.size(), 2);

        // The key read from row 2 names drawer ana, bearer bruno, the 1 and cheque number 7, and
        // ReadIssuedCheque takes it to find exactly that cheque again.
        const ChequeKey key = ChequeKeyAt(all, 2);
        QCOMPARE(key, (ChequeKey{ana, bruno, 1, 7}));
        const Rows one = s.read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, key); });
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.value(0, QStringLiteral("NUM_CHEQUE")).toInt(), 7);
        // Cheque number 99 was never added, so the read with that key returns no rows.
        QVERIFY(s.read([&](fb::Transaction& tx) { return ReadIssuedCheque(tx, {ana, ana, 1, 99}); }).isEmpty());
    }
};

KESTRO_TEST(TestClientLookup)
#include "TestClientLookup.moc"
