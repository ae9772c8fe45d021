/*
 * Checks the shared widget kit. It covers message boxes and the guard that shows a handler's
 * exception, Enter acting as Tab, modal-dialog driving, and ControlMoves' leave notices. It also
 * covers fields that shape or limit what is typed (upper case, time, plate, CEP, date, column
 * length) and the Grid's formatting, red rows and column widening. ScriptedMessages records the
 * boxes that would appear, and the WidgetDriver helpers deliver keys through the window the way a
 * user would.
 */
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "core/Money.h"
#include "data/Transactions.h"
#include "ui/ControlMoves.h"
#include "ui/Edits.h"
#include "ui/EnterAsTab.h"
#include "ui/ErrorHandler.h"
#include "ui/Grid.h"
#include "ui/Modal.h"
#include "ui/Prompt.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <stdexcept>

using namespace kestro;
using namespace kestro::test;

namespace {

// Throws from a slot, as a window's button handler might.
class Thrower : public QPushButton {
public:
    // Clicking the button throws, so notifyGuarded has an exception to catch and report.
    Thrower()
    {
        connect(this, &QPushButton::clicked, this, [] { throw std::runtime_error("Falha na gravação"); });
    }
};

}  // namespace

class TestWidgetKit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageBoxesUseTheKindsButtonsAndLineBreaks_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("ok") << int(MessageButtons::Ok) << QStringList{"OK"};
        QTest::newRow("yes only") << int(MessageButtons::Yes) << QStringList{"&Sim"};
        QTest::newRow("yes/no") << int(MessageButtons::YesNo) << QStringList{"&Sim", "&Não"};
        QTest::newRow("yes/cancel") << int(MessageButtons::YesCancel) << QStringList{"&Sim", "Cancelar"};
        QTest::newRow("ok/cancel") << int(MessageButtons::OkCancel) << QStringList{"OK", "Cancelar"};
    }
    void messageBoxesUseTheKindsButtonsAndLineBreaks()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, texts);
        // A lone \r in the text becomes a line break in the box, and a Confirmation gets the
        // Question icon.
        auto box = MessageBoxSeam::createBox(MessageKind::Confirmation, "Linha um\rLinha dois",
                                             MessageButtons(buttons));
        QCOMPARE(box->text(), QStringLiteral("Linha um\nLinha dois"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        QStringList shown;
        for (QAbstractButton* button : box->buttons())
            shown << button->text();
        // Both lists are sorted, so only which buttons appear is checked, not their order.
        shown.sort();
        texts.sort();
        QCOMPARE(shown, texts);
        // \r\n and a lone \r both become \n.
        QCOMPARE(MessageBoxSeam::displayText("a\r\nb\rc"), QStringLiteral("a\nb\nc"));
    }

    void anErrorThrownByAHandlerIsShownAndTheProgramGoesOn()
    {
        // ScriptedMessages records messages rather than showing them, so the error text can be
        // compared.
        ScriptedMessages messages;
        SetSupportContact("Telvarion TI (11) 5555-0000");
        Thrower button;
        // Space on the button, delivered as the application delivers events.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        // The press alone clicks nothing; the release clicks the button and the handler throws.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QVERIFY(KestroApplication::notifyGuarded(*qApp, &button, &press));
        // notifyGuarded returns false for the event whose handler threw, after showing the error,
        // instead of letting the exception escape.
        const bool delivered = KestroApplication::notifyGuarded(*qApp, &button, &release);
        QVERIFY(!delivered);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        // The error text comes first, then two \r, the support label, \r and the contact set
        // above.
        QCOMPARE(messages.lastText(),
                 QStringLiteral("Falha na gravação\r\r   Suporte técnico: \rTelvarion TI (11) 5555-0000"));
    }

    void enterMovesOnClicksButtonsAndSparesTheExceptions()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit;
        auto* check = new QCheckBox("Marca");
        auto* remark = new QPlainTextEdit;
        auto* button = new QPushButton("OK");
        for (QWidget* w : QList<QWidget*>{first, check, remark, button})
            layout->addWidget(w);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        // remark is exempt, so Enter inside it inserts a line break instead of moving on.
        InstallEnterAsTab(&window, {remark});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Enter on a line edit moves focus to the checkbox.
        PressEnter(first);
        QCOMPARE(QApplication::focusWidget(), check);
        // Enter on the checkbox moves on without toggling it.
        QTest::keyClick(check, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), remark);
        QVERIFY(!check->isChecked());
        TypeText(remark, "linha");
        QTest::keyClick(remark, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), remark);  // the remark keeps its line break
        QCOMPARE(remark->toPlainText(), QStringLiteral("linha\n"));
        // Enter on a push button clicks it instead of moving on.
        PressEnter(button);
        QCOMPARE(clicks, 1);
        // The tab chain wraps from the last widget back to the first.
        QCOMPARE(NextInTabChain(&window, button), first);  // wraps round
    }

    // On a loaded machine the driver's look for a dialog can fall due before
    // the dialog has been given the keyboard: the action must still meet the
    // dialog as a person does, active and with its first field focused.
    void aModalActionMeetsItsDialogWithTheKeyboard()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* field = new QLineEdit(&dialog);
        auto* ok = new QPushButton("OK", &dialog);
        layout->addWidget(field);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        bool active = false;
        bool focused = false;
        // OnNextModal queues the action to run once a modal appears; the flags record what the
        // action found when it ran.
        OnNextModal([&](QWidget* modal) {
            active = modal->isActiveWindow();
            focused = field->hasFocus();
            TypeText(field, "ok");
            Click(ok);
        });
        // Longer than the driver waits between two looks, so that its next
        // look is due before the dialog's activation is delivered.
        QTest::qSleep(50);
        // exec is started only after the sleep, so the driver's next look at the dialog is overdue
        // by then.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // Zero pending actions means the queued action was used up by this dialog and not left for
        // a later one.
        QCOMPARE(PendingModalActions(), 0);
        QVERIFY(active);
        QVERIFY(focused);
        QCOMPARE(field->text(), QStringLiteral("ok"));
    }

    // A field left is told once, even when its handling opens a dialog of its
    // own; a message box taking the keyboard and giving it back is no move.
    void controlMovesTellEachFieldLeftOnce()
    {
        // Real boxes are shown, so the Information box really takes the keyboard and gives it
        // back.
        ScriptedMessages messages;
        messages.showRealBoxes();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QList<QLineEdit*> fields;
        for (const char* name : {"a", "b", "c"}) {
            fields << new QLineEdit(&window);
            fields.last()->setObjectName(name);
            layout->addWidget(fields.last());
        }
        QStringList left;
        bool refuse = true;
        // moves starts as null and is assigned the new object, so the lambda, which captures it by
        // reference, can call moveTo on it.
        ControlMoves* moves = nullptr;
        moves = new ControlMoves(&window, {}, [&](const ControlMove& move) {
            left << move.left->objectName();
            // Only the first leave of "a" is refused; later leaves of any field are just recorded.
            if (move.left != fields[0] || !refuse)
                return;
            // The first time "a" is refused, after a companion came up, and
            // the focus goes back to it.
            refuse = false;
            QDialog companion(&window);
            companion.setLayout(new QVBoxLayout);
            companion.layout()->addWidget(new QLineEdit(&companion));
            InstallEnterAsTab(&companion);
            // The companion closes itself as soon as it is up, so RunModal returns without user
            // input.
            OnNextModal([](QWidget*) { CloseActiveModal(); });
            RunModal(&companion);
            // Focus goes back to "a". Neither that move nor the companion's own focus shifts may
            // add entries to left.
            moves->moveTo(fields[0]);
        });
        QVERIFY(ShowActive(&window));
        fields[0]->setFocus();
        KeyToWindow(&window, Qt::Key_Tab);
        // One entry after the first Tab: opening the companion and returning to "a" counted as no
        // further leave.
        QCOMPARE(left, QStringList{"a"});
        QCOMPARE(WindowFocus(&window), fields[0]);
        KeyToWindow(&window, Qt::Key_Tab);
        // The second Tab is not refused, so "a" is recorded again and focus reaches b.
        QCOMPARE(left, (QStringList{"a", "a"}));
        QCOMPARE(WindowFocus(&window), fields[1]);
        // The box takes focus away and returns it, which must not count as leaving b.
        Prompt::Information("Aviso");
        KeyToWindow(&window, Qt::Key_Tab);
        QCOMPARE(left, (QStringList{"a", "a", "b"}));
        QCOMPARE(WindowFocus(&window), fields[2]);
    }

    void editsShapeWhatIsTyped()
    {
        // Accented letters are upper-cased too.
        UpperLineEdit upper;
        TypeText(&upper, "joão da silva");
        QCOMPARE(upper.text(), QStringLiteral("JOÃO DA SILVA"));

        // The factory's result is owned here through unique_ptr, since it has no parent.
        std::unique_ptr<MaskedLineEdit> time(MaskedLineEdit::Time());
        QCOMPARE(time->displayText(), QStringLiteral("__:__"));
        QVERIFY(time->isBlank());
        // Hour 25 is no time, so time() is null.
        TypeText(time.get(), "2500");
        QVERIFY(time->time().isNull());
        ReplaceText(time.get(), "1405");
        QCOMPARE(time->time(), QTime(14, 5));
        // A one-digit hour is taken as typed and displayed with a placeholder, 8_:30, yet still
        // reads as 08:30.
        ReplaceText(time.get(), "8:30");  // an hour of one digit
        QCOMPARE(time->displayText(), QStringLiteral("8_:30"));
        QCOMPARE(time->time(), QTime(8, 30));
        // Without minutes, time() is null.
        ReplaceText(time.get(), "83");  // minutes missing
        QVERIFY(time->time().isNull());
    }

    // Both plate forms go in as typed; leaving the field shows the form
    // stored. A mask took "ABC1D23" as "ABC-123".
    void plateEditTakesBothForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // while typing
        QTest::addColumn<QString>("left");  // once the field is left
        QTest::addColumn<bool>("complete");
        // The old seven-character form gets its dash once the field is left: abc1234 becomes
        // ABC-1234.
        QTest::newRow("old") << "abc1234"
                             << "ABC1234"
                             << "ABC-1234" << true;
        QTest::newRow("old with its dash") << "abc-1234"
                                           << "ABC-1234"
                                           << "ABC-1234" << true;
        // The Mercosul form has no dash when stored; one typed in is dropped on leaving.
        QTest::newRow("Mercosul") << "abc1d23"
                                  << "ABC1D23"
                                  << "ABC1D23" << true;
        QTest::newRow("Mercosul with a dash") << "abc-1d23"
                                              << "ABC-1D23"
                                              << "ABC1D23" << true;
        // Six or eight characters are not complete and are kept as typed, with no reshaping.
        QTest::newRow("too short: kept as typed") << "abc123"
                                                  << "ABC123"
                                                  << "ABC123" << false;
        QTest::newRow("too long: kept as typed") << "abc12345"
                                                 << "ABC12345"
                                                 << "ABC12345" << false;
    }
    void plateEditTakesBothForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, left);
        QFETCH(bool, complete);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        MaskedLineEdit* plate = MaskedLineEdit::Plate();
        auto* next = new QLineEdit;
        layout->addWidget(plate);
        layout->addWidget(next);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An empty plate's value is an empty string, not a mask's placeholders.
        QVERIFY(plate->isBlank());
        QCOMPARE(plate->value(), QString());

        TypeText(plate, typed);
        QCOMPARE(plate->text(), shown);
        QCOMPARE(plate->isComplete(), complete);
        // value() already gives the stored form before the field is left.
        QCOMPARE(plate->value(), left);
        QVERIFY(!plate->isBlank());
        // Tab leaves the field, which rewrites its text to the stored form.
        QTest::keyClick(plate, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(plate->text(), left);
        QCOMPARE(plate->value(), left);
    }

    // A field holds its column: what would make it longer, a key at the end
    // or a paste (Ctrl+V as well as the context menu's paste), leaves it as it
    // was and a warning names the field by its caption. Upper case and a
    // validator of its own still apply.
    void aFieldRefusesWhatItsColumnCannotHold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("upper-case line") << "upper";
        QTest::newRow("digits only") << "digits";
        QTest::newRow("remark") << "remark";
    }
    void aFieldRefusesWhatItsColumnCannotHold()
    {
        QFETCH(QString, kind);
        ScriptedMessages messages;
        QWidget window;
        auto* form = new QFormLayout(&window);
        QWidget* field = nullptr;
        // Reads the text from either widget type, since the remark row uses a plain-text edit.
        const auto text = [&] {
            if (auto* line = qobject_cast<QLineEdit*>(field))
                return line->text();
            return static_cast<QPlainTextEdit*>(field)->toPlainText();
        };
        // The sample has accents so the limit is counted in characters; the digits kind uses 1234
        // to get past its validator.
        QString sample = QStringLiteral("ação");
        if (kind == "remark") {
            auto* remark = new QPlainTextEdit;
            // Six characters. The caption checked below comes from the form row's label, with the
            // & and the colon removed.
            LimitToColumn(remark, 6);
            kestro::detail::SetUpperCase(remark);
            field = remark;
        } else {
            auto* line = new UpperLineEdit;
            if (kind == "digits") {
                line->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), line));
                sample = "1234";
            }
            LimitToColumn(line, 6);
            field = line;
        }
        form->addRow(QStringLiteral("&Observação:"), field);
        QVERIFY(ShowActive(&window));
        QCOMPARE(ColumnLimit(field), 6);
        QCOMPARE(FieldCaption(field), QStringLiteral("Observação"));

        // For upper the full text is "açãoaç" in upper case; for digits it is 123412.
        const QString full = (sample + sample).left(6);
        // Five characters and then one more make exactly six, which fits, so no warning appears.
        TypeText(field, (sample + sample).left(5));
        TypeText(field, full.right(1));
        QCOMPARE(text(), full.toUpper());
        QCOMPARE(messages.texts(), QStringList());

        // A seventh character is refused, and the warning names the caption and the limit.
        TypeText(field, sample.left(1));  // one more
        QTRY_COMPARE(messages.texts(), QStringList{"O campo \"Observação\" aceita no máximo 6 caracteres."});
        QCOMPARE(text(), full.toUpper());

        // A paste that would not fit is refused whole, wherever the cursor is.
        messages.clear();
        // Home and two Deletes leave four characters with the cursor at the start.
        KeyToWindow(&window, Qt::Key_Home);
        KeyToWindow(&window, Qt::Key_Delete);
        KeyToWindow(&window, Qt::Key_Delete);
        const QString left = text();
        // Three more characters would make seven, so the whole paste is refused, not cut to fit.
        QGuiApplication::clipboard()->setText(sample.left(3));
        KeyToWindow(&window, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(messages.texts().size(), 1);
        QCOMPARE(text(), left);
        // A line edit's paste() goes through a different route from Ctrl+V, so it is checked as
        // well.
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->paste();  // as the context menu does
            QTRY_COMPARE(messages.texts().size(), 2);
            QCOMPARE(text(), left);
        }
        const qsizetype told = messages.texts().size();
        // Two characters bring the text back to six, inserted at the cursor. For upper: "aç" +
        // "ÃOAÇ" gives ÃÇÃOAÇ... in upper case AÇÃOAÇ.
        QGuiApplication::clipboard()->setText(sample.left(2));
        KeyToWindow(&window, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text(), (sample.left(2) + left).toUpper());
        QCoreApplication::processEvents();
        // An accepted paste adds no warning, even after pending events are processed.
        QCOMPARE(messages.texts().size(), told);
    }

    // A CEP goes in with or without its hyphen and is stored with it; one
    // that does not fit is refused whole, never cut to "14025-700".
    void cepEditKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("complete");
        // The hyphen typed or not, the stored value is 14025-700.
        QTest::newRow("with hyphen") << "14025-700"
                                     << "14025-700" << true;
        QTest::newRow("digits") << "14025700"
                                << "14025-700" << true;
        QTest::newRow("short: kept") << "1402570"
                                     << "1402570" << false;
        // A letter makes it not complete, and the text is kept as typed.
        QTest::newRow("letters: kept") << "1402A-700"
                                       << "1402A-700" << false;
    }
    void cepEditKeepsWhatWasTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(bool, complete);
        ScriptedMessages messages;
        std::unique_ptr<MaskedLineEdit> cep(MaskedLineEdit::Cep());
        TypeText(cep.get(), typed);
        QCOMPARE(cep->value(), value);
        QCOMPARE(cep->isComplete(), complete);
        QCOMPARE(messages.texts(), QStringList());

        // The field is emptied first, so the paste below is judged on its own length.
        ReplaceText(cep.get(), QString());
        // Ten characters do not fit the CEP, so the paste is refused with one message and the
        // field stays blank.
        QGuiApplication::clipboard()->setText(QStringLiteral("14025-7001"));
        cep->paste();
        QTRY_COMPARE(messages.texts().size(), 1);
        QVERIFY(cep->isBlank());
    }

    void dateEditReadsTwoDigitYearsAndMayBeEmpty_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("full year") << "05/03/2026" << QDate(2026, 3, 5);
        // Two-digit years up to 49 fall in the 2000s, and from 50 in the 1900s.
        QTest::newRow("49 is 2049") << "31/12/49" << QDate(2049, 12, 31);
        QTest::newRow("50 is 1950") << "01/01/50" << QDate(1950, 1, 1);
        // An impossible day gives a null date, and hasValidInput is false.
        QTest::newRow("no such day") << "31/02/2026" << QDate();
        QTest::newRow("half typed") << "12/0" << QDate();
    }
    void dateEditReadsTwoDigitYearsAndMayBeEmpty()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        DateEdit edit;
        edit.setObjectName("Edit_data");
        QVERIFY(edit.isEmpty());
        TypeText(&edit, typed);
        QCOMPARE(edit.date(), date);
        QCOMPARE(edit.hasValidInput(), date.isValid());
    }
    // 1899-12-30 is taken as no date at all; clear also leaves a null date.
    void dateEditTreatsTheOldZeroDateAsEmpty()
    {
        DateEdit edit;
        edit.setDate(QDate(1899, 12, 30));
        QVERIFY(edit.isEmpty());
        edit.setDate(QDate(2026, 12, 10));
        QCOMPARE(edit.date(), QDate(2026, 12, 10));
        edit.clear();
        QVERIFY(edit.date().isNull());
    }

    void aFilledDateTabbedIntoIsOverwrittenByTyping()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit;
        auto* edit = new DateEdit;
        layout->addWidget(before);
        layout->addWidget(edit);
        // The date is set before the window is shown, so the field is already filled when Tab
        // enters it.
        edit->setDate(QDate(2026, 12, 12));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        // Focus goes to the inner line edit, which is where typing lands.
        QCOMPARE(QApplication::focusWidget(), edit->lineEdit());
        // Focus-in handling is let to run before the keys arrive.
        QCoreApplication::processEvents();
        // The typed date replaces the old one instead of merging with it.
        QTest::keyClicks(edit->lineEdit(), "20/12/2026");
        QCOMPARE(edit->date(), QDate(2026, 12, 20));
    }

    void gridShowsFormatsAndPaintsBlockedRowsRed()
    {
        TestDatabase db;
        Grid grid;
        // The Money column shows a thousands separator on screen. A Date column shows a two-digit
        // year and shows 1900-01-01 as empty.
        grid.setColumns({{"Situação", "NOME"},
                         {"Valor", "VALOR", ColumnFormat::Money},
                         {"Depósito", "DT_DEPOSITO", ColumnFormat::Date}});
        // Red rows follow the blocked rule, which this grid only gets by this call.
        grid.rows()->setBlockedRule();
        RunInTransaction(db.attachment(), fb::TxMode::Read, [&](fb::Transaction& tx) {
            // CD_SITUACAO and RESULTA are selected but are not grid columns; the grid keeps them
            // readable through value.
            fb::Query q(tx,
                        "select s.CD_SITUACAO, s.NOME, s.RESULTA, cast(1234.5 as numeric(9,2)) as VALOR,"
                        " case when s.CD_SITUACAO = 1 then date '1900-01-01' else date '2026-12-10' end as DT_DEPOSITO"
                        " from SITUACAO s where s.CD_SITUACAO in (1, 4) order by s.CD_SITUACAO");
            grid.showRows(ReadRows(q.execute()));
        });
        RowModel* rows = grid.rows();
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(grid.currentRow(), 0);
        // The first row starts as the current row, and 1234.5 shows as 1.234,50.
        QCOMPARE(rows->data(rows->index(0, 1)).toString(), QStringLiteral("1.234,50"));
        QCOMPARE(rows->data(rows->index(0, 2)).toString(), QString());  // the old zero date
        QCOMPARE(rows->data(rows->index(1, 2)).toString(), QStringLiteral("10/12/26"));
        QVERIFY(!rows->isRed(0));  // "A Depositar"
        // Situation 4 paints its row red, and the red reaches the row's cell foreground.
        QVERIFY(rows->isRed(1));  // returned: blocks the client
        QCOMPARE(rows->data(rows->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(rows->value(1, "CD_SITUACAO").toInt(), 4);  // hidden fields stay readable
        // findRow matches even with trailing blanks added, so padded text values are found.
        QCOMPARE(rows->findRow("NOME", rows->value(1, "NOME").toString().trimmed() + "   "), 1);
    }

    // A value its column cuts is widened to whole while the grid has room,
    // the shortest need first; a name that would push the grid past its
    // width stays cut and shows whole in its tooltip.
    void gridWidensCutValuesWhileItHasRoom()
    {
        // Starting widths of 120, 40 and 50 px are too narrow for the values below; the grid is
        // 520 px wide.
        QWidget window;
        window.resize(520, 200);
        Grid grid(&window);
        grid.resize(520, 200);
        grid.setColumns({{"Nome", "NOME", ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter, 120},
                         {"Local", "LOCAL", ColumnFormat::Text, Qt::AlignLeft | Qt::AlignVCenter, 40},
                         {"Valor", "VALOR", ColumnFormat::Money, Qt::AlignRight | Qt::AlignVCenter, 50}});
        // This name alone is too wide for a 520 px grid.
        const QString name = QStringLiteral("TRANSPORTADORA RODOVIÁRIA DE CARGAS PESADAS DO NORTE E NORDESTE LTDA");
        grid.showRows(Rows{{"NOME", "LOCAL", "VALOR"},
                           {{name, QStringLiteral("COFRE DO POSTO"), QVariant::fromValue(Money::fromCents(123456789))},
                            {QStringLiteral("ANA"), QStringLiteral("BANCO"), QVariant::fromValue(Money::fromCents(100))}}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHeaderView* header = grid.horizontalHeader();
        // What a column's values need, as the view measures them.
        const auto needs = [&](int column) { return static_cast<QAbstractItemView&>(grid).sizeHintForColumn(column); };
        // LOCAL and VALOR are widened to fit whole, while NOME stays cut and the header still fits
        // in the viewport.
        QTRY_VERIFY(grid.columnWidth(1) >= needs(1));
        QVERIFY(grid.columnWidth(2) >= needs(2));
        QVERIFY(grid.columnWidth(0) < needs(0));  // no room for the whole name
        QVERIFY(header->length() <= grid.viewport()->width());

        const QRect cell = grid.visualRect(grid.rows()->index(0, 0));
        // A tooltip event at the cut cell's centre, sent as Qt would send it on hover.
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(grid.viewport(), &help);
        // The tooltip carries the whole name that the cell cuts.
        QTRY_COMPARE(QToolTip::text(), name);
        QToolTip::hideText();

        // More room: the name too shows whole.
        window.resize(1300, 200);
        // At 1300 px there is room, so the name column is widened to fit.
        grid.resize(1300, 200);
        QTRY_VERIFY(grid.columnWidth(0) >= needs(0));
    }
};

KESTRO_TEST(TestWidgetKit)
#include "TestWidgetKit.moc"
