/*
 * Drives a manager's afternoon through the main window, then checks the audit trail it left.
 * Cheques and a payment are seeded straight into the database. The program is started and logged
 * in, and three windows change a situation, correct a value and delete a paid cheque; each dialog
 * is answered by a handler queued with OnNextModal before the click that opens it. The audit
 * window is then filtered to the server's date and the user. Its grid is read as text lines and
 * its printed PDF is read back. The anonymous helpers turn keyboard searches and grid rows into
 * short calls.
 */
#include "StationDay.h"

#include "lifecycle/CustodyDriver.h"
#include "reportwindows/PreviewDriver.h"
#include "support/PdfText.h"
#include "support/TestMain.h"

#include "app/TFrmPrincipal.h"
#include "custody/TFrmChqAlteracao.h"
#include "custody/TFrmChqExc.h"
#include "lifecycle/TFrmChqneg.h"
#include "reportwindows/TFrmAuditoria.h"
#include "ui/ClientLookupEdit.h"
#include "ui/DateEdit.h"
#include "ui/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace kestro;
using namespace kestro::test;

namespace {

// The client picked in a cheque window's lookup by the start of her CPF,
// the Enter that picks her going on to "&Buscar", then Enter on it.
void SearchClient(StationDay& s, QWidget* w, const QString& suffix, const QString& document)
{
    // Six digits narrow the list; Down then Return picks the first choice, and focus is expected
    // to move to the search button, which the last Return presses.
    auto* client = Find<ClientLookupEdit>(w, QStringLiteral("Edit_cpf_") + suffix);
    TypeText(client, document.left(6));
    QTRY_VERIFY(client->choicesView()->isVisible());
    KeyToWindow(w, Qt::Key_Down);
    KeyToWindow(w, Qt::Key_Return);
    QVERIFY(client->clientCode().has_value());
    // Gives the keyboard back to the main window, so the focus check reads the window's real
    // focus.
    s.activate();
    QCOMPARE(WindowFocus(w), Find<QWidget>(w, QStringLiteral("bt_buscar_") + suffix));
    KeyToWindow(w, Qt::Key_Return);
}

// The lines the audit window lists, as "user | action | cheque | table
// column: before -> after".
QStringList Lines(Grid* grid)
{
    // One line per grid row, built from named columns; an empty after-value leaves a line ending
    // in "-> ".
    QStringList lines;
    const RowModel* rows = grid->rows();
    for (int r = 0; r < rows->rowCount(); ++r)
        lines << QStringLiteral("%1 | %2 | %3 | %4 %5: %6 -> %7")
                     .arg(rows->value(r, "NOME_USUARIO").toString(), rows->value(r, "ACAO_NOME").toString(),
                          rows->value(r, "NUM_CHEQUE").toString(), rows->value(r, "TABELA").toString(),
                          rows->value(r, "CAMPO").toString(), rows->value(r, "ANTES").toString(),
                          rows->value(r, "DEPOIS").toString());
    return lines;
}

bool FocusIs(QWidget* window, const char* name)
{
    // KeyTarget is compared rather than the named widget itself, since the focus can sit on the
    // widget that takes its keys.
    return WindowFocus(window) == KeyTarget(Find<QWidget>(window, QString::fromLatin1(name)));
}

bool HasLine(const QStringList& lines, const QString& start)
{
    // A prefix match lets a check leave out the after-value and anything past it.
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); });
}

}  // namespace

// A manager's afternoon read back from the audit trail: a return, a value
// corrected and a paid cheque deleted, each found in "Opções" › "Auditoria"
// under his name, the deleted cheque's payments among its lines.
class TestAuditDay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theManagersActionsReadBackInTheAuditWindow()
    {
        StationDay s;
        s.withStaff();
        // The clock is set to 16:00, while the audit is later searched by the server's date.
        s.at(QDateTime(kDay, QTime(16, 0)));
        s.addCheque({.drawer = s.ana.code,
                     .number = 1001,
                     .situation = 1,
                     .received = kDay.addDays(-3),
                     .litres = Money::fromCents(1500)});
        // Cheque 1002 is paid (situation 7) at 120,00, and the payment below gives its deletion a
        // QUITACAO row to remove and audit.
        const ChequeKey paid = s.addCheque({.drawer = s.ana.code,
                                            .number = 1002,
                                            .situation = 7,
                                            .value = Money::fromCents(12000),
                                            .received = kDay.addDays(-20)});
        // The payment is written with no user, dated 05/12/2026, for 123,45.
        s.scalar("insert into QUITACAO (CD_QUITACAO, CD_CLIENTE_EMITENTE, CD_CLIENTE_PORTADOR, NUM_CHEQUE, NUM_BANCO, "
                 "DT_PAGAMENTO, VALOR, CD_USUARIO) values (1, :e, :p, :n, :b, DATE '2026-12-05', 123.45, null)",
                 ChequeKeyParams(paid));
        // This login is the user the audit window lists as GERALDO.
        s.startAndLogIn("ger", "g1");
        // Keys go to the main window, which passes them to the focused child as a keyboard would.
        QWidget* keys = s.main.get();

        // The bank returns cheque 1001: the properties window.
        s.command("mi_chq_propriedades");
        QWidget* properties = s.child<TFrmChqneg>();
        QVERIFY(properties);
        auto* client = Find<ClientLookupEdit>(properties, "Edit_busca_cliente");
        // Typing waits for the focus, or the first keys would land elsewhere.
        QTRY_VERIFY(FocusIs(keys, "Edit_busca_cliente"));
        TypeToWindow(keys, s.ana.typed);
        QTRY_COMPARE(client->choiceCount(), 1);
        KeyToWindow(keys, Qt::Key_Down);
        KeyToWindow(keys, Qt::Key_Return);  // the client, on to the date
        // After two more Returns past the date, the grid is expected to list the client's cheque
        // 1001.
        for (int i = 0; i < 2; ++i)
            KeyToWindow(keys, Qt::Key_Return);
        Grid* list = Find<Grid>(properties, "grid_cheques");
        QTRY_VERIFY(RowOfCheque(list, 1001) >= 0);
        // Queued before the menu click: the change dialog sets Devolvido1, the date 15122026 and
        // "11", and the save opens a second dialog, answered by the nested handler with
        // bt_bloquear.
        OnNextModal([&](QWidget* change) {
            QVERIFY(ChooseInList(Find<QComboBox>(change, "cmb_nova_situacao"), "Devolvido1"));
            KeyToWindow(change, Qt::Key_Return);
            KeyToWindow(change, Qt::Key_Return);
            TypeToWindow(change, "15122026");
            KeyToWindow(change, Qt::Key_Return);
            TypeToWindow(change, "11");
            OnNextModal([](QWidget* blocking) { Click(Find<QAbstractButton>(blocking, "bt_bloquear")); });
            Click(Find<QAbstractButton>(change, "bt_salvar"));
        });
        QMenu* menu = RightClickRow(list, RowOfCheque(list, 1001));
        QVERIFY(menu);
        ClickMenuItem(menu, "mi_alterar_situacao");
        // Zero pending means both queued handlers ran.
        QCOMPARE(PendingModalActions(), 0);
        s.activate();
        // The return leaves situation 4, the after-value the audit line shows.
        QCOMPARE(s.chequeNumbered(1001).value("CD_SITUACAO").toInt(), 4);
        s.closeChild();
        QTRY_COMPARE(s.childCount(), 0);

        // Its value was typed wrong at the counter: "Alterar Cheque".
        s.command("mi_chq_alterar");
        auto* correction = s.child<TFrmChqAlteracao>();
        QVERIFY(correction);
        SearchClient(s, correction, "alt_chq", s.ana.document);
        Grid* correctable = Find<Grid>(correction, "grid_alt_chq");
        QTRY_VERIFY(RowOfCheque(correctable, 1001) >= 0);
        // The row is selected first, so the right-click menu acts on cheque 1001.
        ClickCell(correctable, RowOfCheque(correctable, 1001), 0);
        OnNextModal([](QWidget* dialog) {
            // 150,50 with a decimal comma, stored as 15050 cents.
            ReplaceText(Find<QLineEdit>(dialog, "Edit_valor_alt"), "150,50");
            Click(Find<QAbstractButton>(dialog, "bt_salvar_alt"));
        });
        menu = RightClickRow(correctable, RowOfCheque(correctable, 1001));
        QVERIFY(menu);
        ClickMenuItem(menu, "mi_alterar_dados_chq");
        QCOMPARE(PendingModalActions(), 0);
        s.activate();
        QCOMPARE(s.chequeNumbered(1001).value("VALOR").value<Money>(), Money::fromCents(15050));
        s.closeChild();
        QTRY_COMPARE(s.childCount(), 0);

        // Cheque 1002, paid, was entered twice by mistake: "Excluir Cheque".
        s.command("mi_chq_excluir");
        auto* deletion = s.child<TFrmChqExc>();
        QVERIFY(deletion);
        SearchClient(s, deletion, "exc_chq", s.ana.document);
        Grid* deletable = Find<Grid>(deletion, "grid_exc_chq");
        QTRY_VERIFY(RowOfCheque(deletable, 1002) >= 0);
        ClickCell(deletable, RowOfCheque(deletable, 1002), 0);
        // Earlier messages are cleared, so only the deletion's confirmation is compared; the Yes
        // is queued before the click.
        s.messages.clear();
        s.messages.answerNext(MessageAnswer::Yes);
        Click(Find<QAbstractButton>(deletion, "bt_excluir_exc_chq"));
        QCOMPARE(s.messages.texts(), QStringList{"Deseja Realmente Apagar Este Cheque ?"});
        // Both the cheque and its payment are gone.
        QVERIFY(s.cheque(paid).isEmpty());
        QCOMPARE(s.count("QUITACAO"), 0);
        s.closeChild();
        QTRY_COMPARE(s.childCount(), 0);

        // "Opções" › "Auditoria", on the day the server stamped.
        s.command("mi_auditoria");
        auto* audit = s.child<TFrmAuditoria>();
        QVERIFY(audit);
        QTRY_VERIFY(s.mdiActive()->isMaximized());
        // The range uses the server's current_date, since the audit entries carry the server's
        // date, not the clock set with s.at.
        const QString day = s.scalar("select current_date from RDB$DATABASE").toDate().toString("dd/MM/yyyy");
        ReplaceText(Find<DateEdit>(audit, "edit_inicial"), day);
        ReplaceText(Find<DateEdit>(audit, "edit_final"), day);
        QVERIFY(ChooseInList(Find<QComboBox>(audit, "cmb_usuario"), "GERALDO"));
        Click(Find<QAbstractButton>(audit, "bt_buscar"));
        const QStringList lines = Lines(Find<Grid>(audit, "grid_auditoria"));
        const QString all = lines.join('\n');
        QVERIFY2(HasLine(lines, "GERALDO | Mudança de situação | 1001 | CHEQUE CD_SITUACAO: 1 -> 4"), qPrintable(all));
        QVERIFY2(HasLine(lines, "GERALDO | Correção de cheque | 1001 | CHEQUE VALOR: 100,00 -> 150,50"),
                 qPrintable(all));
        // The after-values of a deletion are not pinned.
        QVERIFY2(HasLine(lines, "GERALDO | Exclusão de cheque | 1002 | CHEQUE VALOR: 120,00 -> "), qPrintable(all));
        // The payment of the deleted cheque, readable as it was.
        QVERIFY2(HasLine(lines, "GERALDO | Exclusão de cheque | 1002 | QUITACAO VALOR: 123,45 -> "), qPrintable(all));
        QVERIFY2(HasLine(lines, "GERALDO | Exclusão de cheque | 1002 | QUITACAO DT_PAGAMENTO: 05/12/2026 -> "),
                 qPrintable(all));
        // The count label must equal the grid's row count.
        QCOMPARE(Find<QLabel>(audit, "lb_quant")->text(), QString::number(lines.size()));

        // Printed through the preview, the payment is there too.
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("auditoria.pdf"));
        // Queued before the click: the preview that bt_imprimir opens is saved to this PDF.
        SavePdfFromNextPreview(pdf);
        Click(Find<QAbstractButton>(audit, "bt_imprimir"));
        QCOMPARE(PendingModalActions(), 0);
        s.activate();
        // simplified turns every run of whitespace, line breaks included, into a single space, so
        // a phrase split across lines in the PDF still matches.
        const QString printed = PdfPages(pdf).join(u'\n').simplified();
        for (const char* expected : {"Relatório de Auditoria", "GERALDO", "Exclusão de cheque", "QUITACAO", "123,45",
                                     "Correção de cheque", "150,50", "Mudança de situação"})
            QVERIFY2(printed.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + " not in: " + printed));
    }
};

KESTRO_TEST(TestAuditDay)
#include "TestAuditDay.moc"
