#include "CounterFixture.h"

#include "support/TestMain.h"

#include "clients/TFrmcadcli_Atualizacao.h"
#include "intake/ChequeGrid.h"
#include "intake/TFrmBcoCad3.h"
#include "intake/TFrmChqAutAtualizacao.h"
#include "intake/TFrmChqIncAtualizacao.h"
#include "ui/DateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

const QDate kLastThursday = kToday.addDays(-7);  // 03/12/2026

// The batch entry beside the counter's fixture: the same station, a user of
// the shop typing a pile of cheques received earlier.
struct Batch : Counter {
    QPointer<TFrmChqIncAtualizacao> batch;

    ~Batch() { delete batch.data(); }

    TFrmChqIncAtualizacao& openBatch()
    {
        batch = new TFrmChqIncAtualizacao(session);
        batch->resize(1000, 750);
        if (!ShowActive(batch))
            qWarning("the batch entry did not become active");
        return *batch;
    }
};

QWidget* Named(QWidget* root, const char* name) { return Find<QWidget>(root, QString::fromLatin1(name)); }
QLineEdit* Edit(QWidget* root, const char* name) { return Find<QLineEdit>(root, QString::fromLatin1(name)); }
QCheckBox* Box(QWidget* root, const char* name) { return Find<QCheckBox>(root, QString::fromLatin1(name)); }

void Type(QWidget* w, const QString& text)
{
    TypeToWindow(w, text);
    KeyToWindow(w, Qt::Key_Return);
}

// The cheque grid has the keyboard: bank, branch, account and number typed
// cell after cell, then Enter past the situation's name (the plate follows).
void TypeChequeData(QWidget* w, const QString& bank, const QString& number)
{
    for (const QString& cell : {bank, QStringLiteral("1234"), QStringLiteral("56789")}) {
        TypeToWindow(w, cell);
        KeyToWindow(w, Qt::Key_Tab);
    }
    Type(w, number);
    KeyToWindow(w, Qt::Key_Return);
}

// Value, cheque data, and Enter through plate and remark onto "&Salvar",
// which Enter presses.
void TypeValueAndSave(QWidget* w, const QString& value, const QString& number)
{
    Type(w, value);
    QCOMPARE(WindowFocus(w), Named(w, "grid_che_inc"));
    TypeChequeData(w, QStringLiteral("341"), number);
    QCOMPARE(WindowFocus(w), Named(w, "Edit_pla_che_inc"));
    KeyToWindow(w, Qt::Key_Return);
    KeyToWindow(w, Qt::Key_Return);
    QCOMPARE(WindowFocus(w), Named(w, "bt_OK_che_inc"));
    KeyToWindow(w, Qt::Key_Return);
}

}  // namespace

class TestBatchEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithEveryInputEmpty()
    {
        Batch b;
        TFrmChqIncAtualizacao& w = b.openBatch();
        QCOMPARE(w.windowTitle(), QStringLiteral("Inserção de Cheques"));
        QCOMPARE(Find<QLabel>(&w, "lb_titulo_che_inc")->text(), QStringLiteral("Incluir Cheque  Em Lote"));
        QCOMPARE(WindowFocus(&w), Named(&w, "cbox_usu"));
        QCOMPARE(Find<QComboBox>(&w, "cbox_usu")->currentIndex(), -1);
        QCOMPARE(Find<QComboBox>(&w, "cbox_usu")->count(), 4);  // the station's users
        QVERIFY(Find<DateEdit>(&w, "edit_dataRec")->isEmpty());
        QVERIFY(Find<DateEdit>(&w, "d_venc_che_inc")->isEmpty());
        for (const char* box : {"CqBox_usu", "cqBox_DRec", "cqBox_DVenc", "CqBox_emi", "CqBox_por"})
            QVERIFY2(!Box(&w, box)->isChecked(), box);
        // Neither reader nor plate search here.
        QVERIFY(w.findChild<QPushButton*>("bt_pega_che_inc") == nullptr);
        QVERIFY(w.findChild<QPushButton*>("bt_placa") == nullptr);
        QVERIFY(TFrmChqInc::OpenInstance() == nullptr);
    }

    // A customer's pile: user, receipt date and drawer held by their boxes,
    // the due date and bearer typed for each cheque. The second repeats the
    // first's number: refused, nothing of it lost, corrected, saved.
    void threeChequesWithCarriedValuesAndADuplicateInTheMiddle()
    {
        Batch b;
        b.messages.showRealBoxes();
        const int joao = b.addClient("JOAO", kCpfA);
        TFrmChqIncAtualizacao& w = b.openBatch();

        Type(&w, "U");  // ULISSES
        Type(&w, kLastThursday.toString("dd/MM/yyyy"));
        Type(&w, "08/12/2026");
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_cpfemi_che_inc"));
        Type(&w, kCpfA);
        QCOMPARE(w.drawerCode(), joao);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfA);
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_valor_che_inc"));
        for (const char* box : {"CqBox_usu", "cqBox_DRec", "CqBox_emi"})
            Click(Box(&w, box));
        QVERIFY(!Named(&w, "cbox_usu")->isEnabled());
        QVERIFY(!Named(&w, "Edit_cpfemi_che_inc")->isEnabled());
        TypeValueAndSave(&w, "100,00", "101");
        QCOMPARE(b.messages.texts(), QStringList());
        QCOMPARE(b.count("CHEQUE"), 1);

        // The next cheque starts at the first input not held: the due date.
        QCOMPARE(WindowFocus(&w), Find<DateEdit>(&w, "d_venc_che_inc")->lineEdit());
        QVERIFY(Find<DateEdit>(&w, "d_venc_che_inc")->isEmpty());
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfA);
        QCOMPARE(Find<QLabel>(&w, "lb_nome_emi_che_inc")->text(), QStringLiteral("JOAO"));  // held, still named
        QVERIFY(Edit(&w, "Edit_cpfpor_che_inc")->text().isEmpty());
        QVERIFY(Find<QLabel>(&w, "lb_nome_por_che_inc")->text().isEmpty());
        QCOMPARE(Find<QComboBox>(&w, "cbox_usu")->currentText(), QStringLiteral("ULISSES"));
        QCOMPARE(Find<DateEdit>(&w, "edit_dataRec")->date(), kLastThursday);

        Type(&w, "08/12/2026");
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_cpfpor_che_inc"));  // the held drawer is skipped
        Type(&w, kCpfA);  // the drawer's text: the drawer is the bearer
        QCOMPARE(w.bearerCode(), joao);
        QCOMPARE(Find<QLabel>(&w, "lb_nome_por_che_inc")->text(), QStringLiteral("JOAO"));
        TypeValueAndSave(&w, "100,00", "101");
        QCOMPARE(b.messages.texts().size(), 1);
        QVERIFY(b.messages.lastText().startsWith(QStringLiteral("Cheque Já Cadastrado!")));
        QCOMPARE(b.count("CHEQUE"), 1);
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("100,00"));
        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        QCOMPARE(grid->number().toInt(), 101);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfA);

        // Back in the grid, the number corrected.
        grid->setFocus();
        grid->goToColumn(ChequeGrid::kNumberColumn);
        KeyToWindow(&w, Qt::Key_F2);
        KeyToWindow(&w, Qt::Key_A, Qt::ControlModifier);
        Type(&w, "102");
        Click(Find<QPushButton>(&w, "bt_OK_che_inc"));
        QCOMPARE(b.count("CHEQUE"), 2);

        Type(&w, "20/12/2026");
        Type(&w, kCpfA);
        TypeValueAndSave(&w, "250,00", "103");
        QCOMPARE(b.messages.texts().size(), 1);
        QCOMPARE(b.count("CHEQUE"), 3);

        const QList<QPair<int, QString>> expected{{101, "AP"}, {102, "AP"}, {103, "AP"}};
        for (const auto& [number, term] : expected) {
            const QVariantMap row = b.row("select * from CHEQUE where NUM_CHEQUE = :n", {{"n", number}});
            QCOMPARE(row["CD_CLIENTE_EMITENTE"].toInt(), joao);
            QCOMPARE(row["CD_CLIENTE_PORTADOR"].toInt(), joao);
            QCOMPARE(row["CD_USUARIO"].toInt(), b.user);
            QCOMPARE(row["D_RECEBIMENTO"].toDate(), kLastThursday);
            QCOMPARE(row["D_CAIXA"].toDate(), kLastThursday);
            QCOMPARE(row["D_SITUACAO"].toDate(), kLastThursday);
            QCOMPARE(row["CD_SITUACAO"].toInt(), 1);
            QCOMPARE(row["CD_LOCAL"].toInt(), 1);
            QCOMPARE(row["TROCADO"].toString(), QStringLiteral("N"));
            // Due five days after the receipt: post-dated from that day,
            // although it is already past at the counter's cash date.
            QCOMPARE(row["TIPO"].toString(), term);
        }
        QCOMPARE(b.row("select D_VENCIMENTO from CHEQUE where NUM_CHEQUE = 103")["D_VENCIMENTO"].toDate(),
                 QDate(2026, 12, 20));
        QCOMPARE(b.row("select VALOR from CHEQUE where NUM_CHEQUE = 103")["VALOR"].value<Money>(),
                 Money::fromCents(25000));
    }

    // The save names no field: the focus goes to the first input not held.
    void missingOrWrongReceiptAndUserAreRefused_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("message");
        QTest::newRow("no user") << "" << kLastThursday.toString("dd/MM/yyyy") << "Preencha os Campos! ";
        QTest::newRow("no receipt date") << "U"
                                         << ""
                                         << "Preencha os Campos! ";
        QTest::newRow("no date") << "U"
                                 << "31/02/2026"
                                 << "Data de Recebimento Inválida!";
        QTest::newRow("tomorrow") << "U" << kToday.addDays(1).toString("dd/MM/yyyy")
                                  << "Data de Recebimento Não Pode Ser Maior Que o Dia Atual!";
    }
    void missingOrWrongReceiptAndUserAreRefused()
    {
        QFETCH(QString, user);
        QFETCH(QString, received);
        QFETCH(QString, message);
        Batch b;
        b.addClient("JOAO", kCpfA);
        TFrmChqIncAtualizacao& w = b.openBatch();
        if (!user.isEmpty())
            TypeToWindow(&w, user);
        KeyToWindow(&w, Qt::Key_Return);
        Type(&w, received);
        Type(&w, "20/12/2026");
        Type(&w, kCpfA);
        Click(Box(&w, "CqBox_emi"));
        TypeValueAndSave(&w, "100,00", "7");
        QCOMPARE(b.messages.texts(), QStringList{message});
        QCOMPARE(b.count("CHEQUE"), 0);
        QWidget* expected = message.startsWith("Preencha") ? Named(&w, "cbox_usu")
                                                           : Find<DateEdit>(&w, "edit_dataRec")->lineEdit();
        QCOMPARE(WindowFocus(&w), expected);
        QCOMPARE(Find<ChequeGrid>(&w, "grid_che_inc")->number().toInt(), 7);
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("100,00"));
    }

    // As at the counter: a cheque whose key is in the archive is refused.
    void archivedKeyIsRefused()
    {
        Batch b;
        const int joao = b.addClient("JOAO", kCpfA);
        b.addArchivedCheque(joao, joao, 55, 341);
        TFrmChqIncAtualizacao& w = b.openBatch();
        Type(&w, "U");
        Type(&w, kLastThursday.toString("dd/MM/yyyy"));
        Type(&w, "20/12/2026");
        Type(&w, kCpfA);
        TypeValueAndSave(&w, "80,00", "55");
        QCOMPARE(b.messages.texts().size(), 1);
        QVERIFY(b.messages.lastText().contains(QStringLiteral("arquivados")));
        QCOMPARE(b.count("CHEQUE"), 0);
    }

    // The twins act on the batch: a bank registration left keeps the cheque
    // at its bank number; a blocked drawer released moves on
    // to the value; a new company registered is handed back to the batch.
    void companionsWorkOnTheBatch()
    {
        Batch b;
        const int maria = b.addClient("MARIA", kCpfB, "B");
        TFrmChqIncAtualizacao& w = b.openBatch();
        Type(&w, "G");  // GERALDO
        Type(&w, kLastThursday.toString("dd/MM/yyyy"));
        Type(&w, "20/12/2026");
        Click(Box(&w, "CqBox_usu"));
        Click(Box(&w, "cqBox_DRec"));
        Click(Box(&w, "cqBox_DVenc"));

        OnNextModal([](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmChqAutAtualizacao*>(dialog));
            TypeText(Find<QLineEdit>(dialog, "Edit_login_aut"), "ger");
            TypeText(Find<QLineEdit>(dialog, "Edit_senha_aut"), "g1");
            Click(Find<QPushButton>(dialog, "bt_lib_aut"));
        });
        Type(&w, kCpfB);  // blocked: the entry locks, "&Liberar" has the keyboard
        QVERIFY(!Box(&w, "CqBox_usu")->isEnabled());
        QVERIFY(!Named(&w, "edit_dataRec")->isEnabled());
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(PendingModalActions(), 0);
        b.activate();
        QCOMPARE(w.drawerCode(), maria);
        QCOMPARE(w.bearerCode(), maria);
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_valor_che_inc"));
        QVERIFY(Box(&w, "CqBox_usu")->isEnabled());
        QVERIFY(!Named(&w, "cbox_usu")->isEnabled());  // still held
        QVERIFY(Named(&w, "Edit_cpfemi_che_inc")->isEnabled());
        Click(Box(&w, "CqBox_emi"));

        // An unknown bank, its registration left: the cheque stays as typed,
        // the keyboard back on the bank's number.
        Type(&w, "100,00");
        OnNextModal([](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmBcoCad3*>(dialog));
            Click(Find<QPushButton>(dialog, "bt_can_bco"));
        });
        TypeChequeData(&w, "998", "9");
        QCOMPARE(PendingModalActions(), 0);
        b.activate();
        QCOMPARE(b.messages.lastText(), QStringLiteral("Banco Não Cadastrado. Cadastrar Agora?"));
        QCOMPARE(Edit(&w, "Edit_valor_che_inc")->text(), QStringLiteral("100,00"));
        auto* grid = Find<ChequeGrid>(&w, "grid_che_inc");
        QCOMPARE(grid->bank().toInt(), 998);
        QCOMPARE(grid->number().toInt(), 9);
        QCOMPARE(Find<QComboBox>(&w, "cbox_usu")->currentText(), QStringLiteral("GERALDO"));
        QCOMPARE(Find<DateEdit>(&w, "d_venc_che_inc")->date(), QDate(2026, 12, 20));
        QCOMPARE(Edit(&w, "Edit_cpfemi_che_inc")->text(), kCpfB);
        QCOMPARE(w.drawerCode(), maria);
        QCOMPARE(Edit(&w, "Edit_cpfpor_che_inc")->text(), kCpfB);
        QCOMPARE(w.bearerCode(), maria);
        QCOMPARE(WindowFocus(&w), Named(&w, "grid_che_inc"));
        QCOMPARE(grid->currentColumn(), ChequeGrid::kBankColumn);

        // Corrected there, the bank is known and the cheque goes on.
        TypeToWindow(&w, "341");
        for (int column = ChequeGrid::kBankColumn; column <= ChequeGrid::kSituationColumn; ++column)
            KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_pla_che_inc"));
        QCOMPARE(grid->bank().toInt(), 341);

        // A company not registered yet as bearer.
        b.messages.answerNext(MessageAnswer::Yes);
        OnNextModal([](QWidget* dialog) {
            QVERIFY(qobject_cast<TFrmcadcli_Atualizacao*>(dialog));
            QVERIFY(Find<QRadioButton>(dialog, "rb_juridica_cli")->isChecked());
            TypeText(Find<QLineEdit>(dialog, "Edit_nome_cli"), "posto amigo");
            Click(Find<QPushButton>(dialog, "bt_salvar_cli"));
        });
        ReplaceText(Edit(&w, "Edit_cpfpor_che_inc"), kCnpjAMasked);
        KeyToWindow(&w, Qt::Key_Return);
        QCOMPARE(PendingModalActions(), 0);
        b.activate();
        const int company = b.scalar("select CD_CLIENTE from CLIENTE where CPF_CNPJ = :d", {{"d", kCnpjA}}).toInt();
        QVERIFY(company != 0);
        QCOMPARE(w.bearerCode(), company);
        QCOMPARE(WindowFocus(&w), Named(&w, "Edit_valor_che_inc"));
        Click(Find<QPushButton>(&w, "bt_OK_che_inc"));
        const QVariantMap row = b.row("select * from CHEQUE");
        QCOMPARE(row["CD_CLIENTE_EMITENTE"].toInt(), maria);
        QCOMPARE(row["CD_CLIENTE_PORTADOR"].toInt(), company);
        QCOMPARE(row["CD_USUARIO"].toInt(), b.manager);
        QCOMPARE(row["NUM_BANCO"].toInt(), 341);
        QCOMPARE(row["NUM_CHEQUE"].toInt(), 9);
        QCOMPARE(row["VALOR"].value<Money>(), Money::fromCents(10000));
        // The cheque the drawer was released for is the one saved.
        QCOMPARE(b.row("select RECEBEU from RELATORIO")["RECEBEU"].toString(), QStringLiteral("S"));
    }
};

KESTRO_TEST(TestBatchEntry)
#include "TestBatchEntry.moc"
