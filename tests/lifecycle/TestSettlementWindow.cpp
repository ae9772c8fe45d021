/*
 * Tests the settlement dialog that the properties window's mi_quitar command opens, on a returned
 * cheque that ReturnedCheque seeds. The tests tick the items to charge, set the interest as a
 * percentage and check the totals the dialog derives. They then save and read the cheque's new
 * situation, FALTA and VALOR_ATUAL, together with its QUITACAO and HISTORICO_CHEQUE rows. A first
 * payment that leaves a remainder comes back as an instalment when the dialog is opened again.
 * Saves that raise the release dialog register a handler with OnNextModal before the key or click
 * that saves. The last test goes through the refusals in turn and checks that nothing was written.
 */
#include "CustodyDriver.h"
#include "CustodyFixture.h"

#include "support/TestMain.h"

#include "lifecycle/TFrmChqneg.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

QLineEdit* Edit(QWidget* w, const char* name) { return Find<QLineEdit>(w, QString::fromLatin1(name)); }
QCheckBox* Tick(QWidget* w, const char* name) { return Find<QCheckBox>(w, QString::fromLatin1(name)); }
QComboBox* Types(QWidget* w) { return Find<QComboBox>(w, "cmb_tipo_quitacao"); }
QString TotalText(QWidget* w) { return Find<QLabel>(w, "lb_total_geral")->text(); }
// isVisibleTo(w) judges a group's visibility relative to the dialog, not to the screen.
bool Shown(QWidget* w, const char* group) { return Find<QGroupBox>(w, QString::fromLatin1(group))->isVisibleTo(w); }

// The combo box's item texts, in list order.
QStringList Items(QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// A returned cheque of 100,00 with 20,00 of expenses and 10 litres.
ChequeKey ReturnedCheque(Custody& s, int situation = 4)
{
    // Value 100,00; the situation is 4 unless a caller passes another.
    const ChequeKey key = s.addCheque({.situation = situation, .value = Cents(10000), .alinea = "12"});
    s.setAmounts(key, Cents(2000), std::nullopt, std::nullopt);
    // The litre count is passed as Cents(1000), so 10 litres are given in hundredths.
    s.setLitres(key, Cents(1000));
    return key;
}

// "Valor" and "Despesas" ticked, "Juros" 10: 132,00.
void ChargeValueAndExpensesAtTen(QWidget* w)
{
    // Value 100,00 plus expenses 20,00 is 120,00; 10 % interest adds 12,00, giving 132,00.
    Click(Tick(w, "cb_valor"));
    Click(Tick(w, "cb_despesas"));
    ReplaceText(Edit(w, "Edit_juros"), "10");
}

}  // namespace

// The settlement window: a first payment with its items and interest, an
// instalment, an employee's payment, and what it refuses.
class TestSettlementWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aFirstPaymentWithInterestPaidInFull()
    {
        Custody s;
        const ChequeKey key = ReturnedCheque(s);
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_quitar", [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Quitação de Cheques"));
            // A first payment offers both payment types.
            QCOMPARE(Items(Types(w)), (QStringList{"PG PELO CLIENTE", "PG PELO FUNCIONÁRIO"}));
            QVERIFY(ChooseInList(Types(w), "PG PELO CLIENTE"));
            QVERIFY(Shown(w, "grp_primeiro_pagamento"));
            QVERIFY(!Shown(w, "grp_parcela"));
            QCOMPARE(Edit(w, "Edit_valor")->text(), QStringLiteral("R$ 100,00"));
            QCOMPARE(Edit(w, "Edit_valor_atual")->text(), QStringLiteral("R$ 60,00"));  // 10 litres at 6,00
            QCOMPARE(Edit(w, "Edit_despesas")->text(), QStringLiteral("R$ 20,00"));
            // With nothing ticked, the interest is "0" and both totals are 0,00.
            QCOMPARE(Edit(w, "Edit_juros")->text(), QStringLiteral("0"));
            QCOMPARE(TotalText(w), QStringLiteral("R$ 0,00"));
            QCOMPARE(Edit(w, "Edit_total_primeiro")->text(), QStringLiteral("R$ 0,00"));
            QCOMPARE(Find<DateEdit>(w, "Edit_data_primeiro")->date(), kToday);

            ChargeValueAndExpensesAtTen(w);
            QCOMPARE(Edit(w, "Edit_subtotal")->text(), QStringLiteral("R$ 120,00"));
            QCOMPARE(TotalText(w), QStringLiteral("R$ 132,00"));
            QCOMPARE(Edit(w, "Edit_total_primeiro")->text(), QStringLiteral("R$ 132,00"));
            // "Valor" and "Valor Atual " exclude each other.
            Click(Tick(w, "cb_valor_atual"));
            QVERIFY(!Tick(w, "cb_valor")->isChecked());
            // Valor Atual 60,00 plus expenses 20,00 is 80,00; with 10 % that is 88,00.
            QCOMPARE(Edit(w, "Edit_subtotal")->text(), QStringLiteral("R$ 80,00"));
            QCOMPARE(TotalText(w), QStringLiteral("R$ 88,00"));
            Click(Tick(w, "cb_valor"));
            QVERIFY(!Tick(w, "cb_valor_atual")->isChecked());
            // "2.5" reads as 2,5 %.
            ReplaceText(Edit(w, "Edit_juros"), "2.5");
            QCOMPARE(TotalText(w), QStringLiteral("R$ 123,00"));
            ReplaceText(Edit(w, "Edit_juros"), "10");

            TypeText(Find<DateEdit>(w, "Edit_data_primeiro"), "10122026");
            // Return moves from the date to "Total a Pagar", then straight to "&Salvar", which the
            // last Return presses.
            KeyToWindow(w, Qt::Key_Return);  // to "Total a Pagar"
            QVERIFY(Edit(w, "Edit_total_primeiro")->hasFocus());
            KeyToWindow(w, Qt::Key_Return);  // straight to "&Salvar"
            QVERIFY(Find<QPushButton>(w, "bt_salvar")->hasFocus());
            // Saving raises the release dialog, so its handler is registered before the Return
            // that saves.
            OnNextModal([&](QWidget* d) {
                QCOMPARE(Find<QLabel>(d, "lb_titulo")->text(), QStringLiteral("Escolha o Cliente para Desbloqueio"));
                Click(Find<QPushButton>(d, "bt_desbloquear"));
            });
            KeyToWindow(w, Qt::Key_Return);
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.messages.texts(), QStringList());
        const QVariantMap c = s.cheque(key);
        // Paid in full, the cheque gets situation 7, which the list shows as "Pg Depois Devol",
        // dated today; the priced 60,00 is stored as VALOR_ATUAL.
        QCOMPARE(c.value("CD_SITUACAO").toInt(), 7);
        QCOMPARE(c.value("D_SITUACAO").toDate(), kToday);
        QCOMPARE(c.value("VALOR_ATUAL").value<Money>(), Cents(6000));
        const QList<QVariantMap> payments = s.rowsOf("QUITACAO", key);
        QCOMPARE(payments.size(), 1);
        QCOMPARE(payments[0].value("VALOR").value<Money>(), Cents(13200));
        QCOMPARE(s.rowsOf("HISTORICO_CHEQUE", key).size(), 1);
        // Pressing bt_desbloquear set the client's SITUACAO_CLIENTE to "L".
        QCOMPARE(s.client(s.ana).value("SITUACAO_CLIENTE").toString(), QStringLiteral("L"));
        QCOMPARE(Find<Grid>(s.properties, "grid_cheques")->model()->index(0, 5).data().toString(),
                 QStringLiteral("Pg Depois Devol"));
    }

    void aPartPaymentThenTheRest()
    {
        Custody s;
        const ChequeKey key = ReturnedCheque(s, 6);
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_quitar", [&](QWidget* w) {
            QVERIFY(ChooseInList(Types(w), "PG PELO CLIENTE"));
            ChargeValueAndExpensesAtTen(w);
            TypeText(Find<DateEdit>(w, "Edit_data_primeiro"), "09122026");
            // Paying 100,00 of the 132,00 leaves 32,00 in FALTA and changes the situation to 9
            // without any release dialog.
            ReplaceText(Edit(w, "Edit_total_primeiro"), "100");
            Click(Find<QPushButton>(w, "bt_salvar"));  // 9 neither blocks nor releases
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 9);
        QCOMPARE(s.cheque(key).value("FALTA").value<Money>(), Cents(3200));

        s.command(0, "mi_quitar", [&](QWidget* w) {
            // On an instalment only the client payment type is offered.
            QCOMPARE(Items(Types(w)), QStringList{"PG PELO CLIENTE"});
            auto* pages = Find<QTabWidget>(w, "pgc_quitacao");
            pages->setCurrentIndex(1);
            QCOMPARE(Find<QLabel>(w, "lb_falta")->text(), QStringLiteral("Falta Pagar: R$ 32,00"));
            Grid* payments = Find<Grid>(w, "grid_pagamentos");
            QCOMPARE(payments->rows()->rowCount(), 1);
            QCOMPARE(payments->model()->index(0, 0).data().toString(), QStringLiteral("09/12/2026"));
            QCOMPARE(payments->model()->index(0, 1).data().toString(), QStringLiteral("100,00"));
            pages->setCurrentIndex(0);

            QVERIFY(ChooseInList(Types(w), "PG PELO CLIENTE"));
            QVERIFY(Shown(w, "grp_parcela"));
            // The instalment group shows the 32,00 still due and the 100,00 already paid, and
            // offers the remainder as its total.
            QCOMPARE(Edit(w, "Edit_restante")->text(), QStringLiteral("R$ 32,00"));
            QCOMPARE(Edit(w, "Edit_valor_pago")->text(), QStringLiteral("R$ 100,00"));
            QCOMPARE(Edit(w, "Edit_total_parcela")->text(), QStringLiteral("R$ 32,00"));
            TypeText(Find<DateEdit>(w, "Edit_data_parcela"), "10122026");
            OnNextModal([&](QWidget* d) { Click(Find<QPushButton>(d, "bt_desbloquear")); });
            Click(Find<QPushButton>(w, "bt_salvar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        const QVariantMap c = s.cheque(key);
        QCOMPARE(c.value("CD_SITUACAO").toInt(), 8);  // protested before
        // Paid off, FALTA is an empty Money.
        QCOMPARE(c.value("FALTA").value<Money>(), Money());
        // The history has one row for each situation the cheque left: 6 at the first payment and 9
        // at this one, dated today.
        const QList<QVariantMap> history = s.rowsOf("HISTORICO_CHEQUE", key);
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[0].value("CD_SITUACAO").toInt(), 6);
        QCOMPARE(history[1].value("CD_SITUACAO").toInt(), 9);
        QCOMPARE(history[1].value("DT_ACONTECIMENTO").toDate(), kToday);
    }

    void anEmployeePays()
    {
        Custody s;
        const ChequeKey key = ReturnedCheque(s, 5);
        s.openProperties();
        s.search(kCpfAna);
        s.command(0, "mi_quitar", [&](QWidget* w) {
            QVERIFY(ChooseInList(Types(w), "PG PELO FUNCIONÁRIO"));
            QVERIFY(Shown(w, "grp_funcionario"));
            // The employee pays the cheque's value alone, 100,00, without the 20,00 of expenses.
            QCOMPARE(Edit(w, "Edit_total_funcionario")->text(), QStringLiteral("R$ 100,00"));
            QCOMPARE(Items(Find<QComboBox>(w, "cmb_funcionario")), (QStringList{"GERALDO", "ULISSES", "CARLA", "CAIO"}));
            QVERIFY(ChooseInList(Find<QComboBox>(w, "cmb_funcionario"), "CARLA"));
            TypeText(Find<DateEdit>(w, "Edit_data_funcionario"), "10122026");
            KeyToWindow(w, Qt::Key_Return);
            QVERIFY(Find<QPushButton>(w, "bt_salvar")->hasFocus());
            OnNextModal([&](QWidget* d) { Click(Find<QPushButton>(d, "bt_desbloquear")); });
            KeyToWindow(w, Qt::Key_Return);
        });
        QCOMPARE(PendingModalActions(), 0);
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 10);
        const QList<QVariantMap> payments = s.rowsOf("QUITACAO", key);
        QCOMPARE(payments[0].value("VALOR").value<Money>(), Cents(10000));
        // The payment row carries s.cashier in CD_USUARIO.
        QCOMPARE(payments[0].value("CD_USUARIO").toInt(), s.cashier);
    }

    void whatTheSettlementRefuses()
    {
        Custody s;
        const ChequeKey key = ReturnedCheque(s);
        s.addCheque({.situation = 2, .received = QDate(2026, 12, 2)});
        s.openProperties();
        s.search(kCpfAna);

        // Row 1 is the cheque in situation 2, the one whose refusal message reads "Em
        // Compensação".
        s.command(1, "mi_quitar", [&](QWidget* w) {
            // Picking a type and then giving the combo box focus makes the dialog refuse: the type
            // is cleared to -1 and focus moves to "Cancelar" after a moment.
            Types(w)->setCurrentIndex(0);
            Types(w)->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(Find<QPushButton>(w, "bt_cancelar")->hasFocus());
            QCOMPARE(s.messages.lastText(), QStringLiteral("Este Cheque Já foi Baixado como ( Em Compensação )\r\r"
                                                           "Não é Mais Possível Quitar Este Cheque!"));
            QCOMPARE(Types(w)->currentIndex(), -1);
            KeyToWindow(w, Qt::Key_Escape);
        });
        QCOMPARE(PendingModalActions(), 0);

        s.messages.clear();
        s.command(0, "mi_quitar", [&](QWidget* w) {
            QVERIFY(ChooseInList(Types(w), "PG PELO CLIENTE"));
            TypeText(Find<DateEdit>(w, "Edit_data_primeiro"), "10122026");
            Click(Tick(w, "cb_despesas"));
            Click(Find<QPushButton>(w, "bt_salvar"));
            // Expenses ticked alone are refused with the message naming the required fields and
            // items.
            QCOMPARE(s.messages.lastText(),
                     QStringLiteral("Preencha os Campos! (Data, Valor) ou Escolha os Itens para "
                                    "Pagamento(Valor, Valor Atual , Despesas)"));

            Click(Tick(w, "cb_valor"));
            ReplaceText(Edit(w, "Edit_juros"), "10");
            QCOMPARE(TotalText(w), QStringLiteral("R$ 132,00"));
            // The "x" appended gives "10x", which is no number, so the totals keep their last
            // value; saving is refused, focus goes back to the field and the text is kept.
            TypeText(Edit(w, "Edit_juros"), "x");  // no number: the totals stay
            QCOMPARE(TotalText(w), QStringLiteral("R$ 132,00"));
            Click(Find<QPushButton>(w, "bt_salvar"));
            QVERIFY(s.messages.lastText().startsWith(QStringLiteral("Juros Inválido!")));
            QVERIFY(Edit(w, "Edit_juros")->hasFocus());
            QCOMPARE(Edit(w, "Edit_juros")->text(), QStringLiteral("10x"));

            ReplaceText(Edit(w, "Edit_juros"), "10");
            ReplaceText(Edit(w, "Edit_total_primeiro"), "150,00");
            // 150,00 is more than the 132,00 due, so the dialog asks first; No keeps the dialog
            // open with the amount formatted.
            s.messages.answerNext(MessageAnswer::No);
            Click(Find<QPushButton>(w, "bt_salvar"));
            QCOMPARE(s.messages.lastText(), QStringLiteral("O Valor a Pagar (R$ 150,00) é Maior que o Total Devido "
                                                           "(R$ 132,00)!\r\rConfirma o Pagamento Deste Valor?"));
            // The amount typed, shown as every amount is once left.
            QCOMPARE(Edit(w, "Edit_total_primeiro")->text(), QStringLiteral("R$ 150,00"));

            // Text that is no amount is refused and left unchanged.
            ReplaceText(Edit(w, "Edit_total_primeiro"), "abc");
            Click(Find<QPushButton>(w, "bt_salvar"));
            QVERIFY(s.messages.lastText().startsWith(QStringLiteral("Total a Pagar Inválido!")));
            QCOMPARE(Edit(w, "Edit_total_primeiro")->text(), QStringLiteral("abc"));  // as typed

            // 11/12/2026 is after today, 10/12/2026, so the date is refused and the dialog stays
            // open.
            ReplaceText(Find<DateEdit>(w, "Edit_data_primeiro"), "11122026");
            ReplaceText(Edit(w, "Edit_total_primeiro"), "132,00");
            Click(Find<QPushButton>(w, "bt_salvar"));
            QVERIFY(s.messages.lastText().startsWith(QStringLiteral("Data Inválida!")));
            QVERIFY(w->isVisible());
            Click(Find<QPushButton>(w, "bt_cancelar"));
        });
        QCOMPARE(PendingModalActions(), 0);
        // Nothing written, not even the current value priced on the way.
        QCOMPARE(s.dependentRows(key), 0);
        // VALOR_ATUAL stays unset although the dialog showed 60,00, and the situation is still 4.
        QVERIFY(!s.cheque(key).value("VALOR_ATUAL").isValid());
        QCOMPARE(s.cheque(key).value("CD_SITUACAO").toInt(), 4);
    }
};

KESTRO_TEST(TestSettlementWindow)

#include "TestSettlementWindow.moc"
