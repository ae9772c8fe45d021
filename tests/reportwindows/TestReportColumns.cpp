/*
 * Lays out every report with rows holding the longest value each column can take, then checks the
 * printed result. Each layout is written to a PDF file and rendered again through a 600 dpi
 * QPdfWriter, and after each pass report::TakeTextOverflows must return nothing. The text read
 * back from the file must hold each expected heading as a word of its own, at least one cut name
 * ending in the ellipsis, and, where a Banco column exists, the Caixa's name on one line.
 * ChequeLists and GeneralReport build the Printed entries the first test loops over; the second
 * test reaches three of the same reports through their windows and print previews.
 */
#include "PreviewDriver.h"
#include "ReportFixture.h"

#include "support/PdfText.h"
#include "support/TestMain.h"

#include "consult/TFrmChqImpgeral.h"
#include "consult/TFrmChqLoc.h"
#include "core/Money.h"
#include "operations/ChequeFilter.h"
#include "reportlayouts/TFrmChqImp.h"
#include "reportlayouts/TFrmChqImpSit.h"
#include "reportlayouts/TFrmCliImp.h"
#include "reportlayouts/TFrmImpLog.h"
#include "reports/ReportPainter.h"
#include "reportwindows/TFrmChqLogRel.h"
#include "reportwindows/TFrmChqSit.h"

#include <QBuffer>
#include <QComboBox>
#include <QPdfWriter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace kestro;
using namespace kestro::test;

namespace {

// Bank name of the second row and of the Caixa cheque; it must print whole on a single line, not
// cut and not wrapped.
const QString kCef = QStringLiteral("CAIXA ECONOMICA FEDERAL");
// The single ellipsis character; the first test expects it right after W's, where a name was too
// long for its cell.
const QString kEllipsis = QStringLiteral("…");

// W is taken as the widest letter, so Ws(3) is "WWW" and Ws(25) fills a 25-character column at its
// widest.
QString Ws(int count) { return QString(count, u'W'); }

// A row of every field the layouts print, each as long as its database
// column lets it be: the widest letter for names, the largest amount a
// column holds, all ten digits of an INTEGER, a formatted CNPJ.
const QStringList kFields = {"CPF_CNPJ", "NUM_CHEQUE", "NOME_BANCO", "NUM_CONTA", "NUM_AGENCIA", "VALOR", "TIPO",
                             "D_RECEBIMENTO", "D_VENCIMENTO", "D_SITUACAO", "LITROS", "PLACA", "NOME_USUARIO",
                             "ALINEA", "NOME_LOCAL", "H_CONSULTA", "RECEBEU", "NOME", "VALDEVOL", "VALPROT", "VALPDD",
                             "VALPDP", "VALDEP", "VALADEP", "TOTAL", "SITUACAO_CLIENTE", "PENDENCIA", "CIDADE", "UF",
                             "FONE1", "FONE2"};

// Values follow kFields position by position, 31 in all; adding a field means adding its value at
// the same index. Only the bank name varies between rows.
QList<QVariant> LongestRow(const QString& bank)
{
    // A day and month of two digits each, the widest a printed date gets.
    const QDate last(2026, 12, 31);
    // 999999999 cents is 9.999.999,99, the largest value with nine digits and two of them
    // decimals.
    const QVariant largest = QVariant::fromValue(Money::fromCents(999999999));  // NUMERIC(9,2)
    // A plain double, wider than any one cheque's amount, since these columns sum several cheques.
    const QVariant owed = 99999999.99;  // a client's cheques in one situation
    return {"99.999.999/9999-99", 2147483647, bank, "99999999", "99999999", largest, "AV", last, last, last,
            largest, "WWW-9999", Ws(40), "WW", Ws(20), QDateTime(last, QTime(23, 59)), "S", Ws(50), owed, owed,
            owed, owed, owed, owed, owed, "W", "W", Ws(30), "WW", "(99)99999-9999", "(99)99999-9999"};
}

// Two rows: the first has a 25-W bank name that must end cut with the ellipsis, the second has the
// Caixa's name that must print whole. A new source is built for each layout that needs one.
report::RowSource LongestRows()
{
    return report::RowsInMemory(kFields, {LongestRow(Ws(25)), LongestRow(kCef)});
}

// name is both the PDF file name and the label in failure messages; headings lists the headings
// that must appear whole in that report's text.
struct Printed {
    QString name;
    report::Report report;
    QStringList headings;
};

// Every caller of the cheque list with its own headings.
QList<Printed> ChequeLists(const ReportHeading& heading)
{
    // The four variable columns of one caller; an alinea with an empty heading gives that caller
    // no fourth column heading.
    struct Caller {
        const char* name;
        const char* title;
        ChequeReportColumn rec, venc, devol, alinea;
    };
    const ChequeReportColumn received{"Recbto", "D_RECEBIMENTO", ValueFormat::Date};
    const ChequeReportColumn due{"Vencto", "D_VENCIMENTO", ValueFormat::Date};
    const ChequeReportColumn plate{"Placa", "PLACA"};
    const ChequeReportColumn litres{"Litros", "LITROS", ValueFormat::Double};
    // The first two callers differ in their title and in swapping the plate and litres columns;
    // the plate report shows the user instead and leaves the fourth column empty.
    const Caller callers[] = {
        {"TFrmChqImp (TFrmChqDep)", "Relatório de Cheques a Depositar ", received, due, plate, litres},
        {"TFrmChqImp (TFrmChqDt)", "Relatório de Cheques Recebidos ", received, due, litres, plate},
        {"TFrmChqImp (TFrmPlaRel)", "Relatório de Cheques por Placa ",
         {"Recebim", "D_RECEBIMENTO", ValueFormat::Date},
         {"Vencim", "D_VENCIMENTO", ValueFormat::Date},
         {"Usuário", "NOME_USUARIO"},
         {}},
    };
    QList<Printed> out;
    for (const Caller& c : callers) {
        TFrmChqImp report;
        report.lb_tit = QString::fromUtf8(c.title);
        report.lb_tipo = QStringLiteral("À Vista/À Prazo");
        report.rec = c.rec;
        report.venc = c.venc;
        report.devol = c.devol;
        report.alinea = c.alinea;
        // The widest count and total the footer can show, so the footer cells are tested too.
        report.lb_quant = QStringLiteral("99999999");
        report.lb_total = QStringLiteral("R$  99999999,99");
        BindChequeReportForDates(report, LongestRows());
        // Seven fixed headings, then the caller's three; the fourth is added below only when it
        // has a heading.
        QStringList headings = {"CPF/CNPJ", "Cheque", "Banco", "Conta", "Agencia", "Valor", "Tipo",
                                c.rec.heading, c.venc.heading, c.devol.heading};
        if (!c.alinea.heading.isEmpty())
            headings << c.alinea.heading;
        // The layout is taken while report is still alive; only the finished report::Report is
        // kept in out.
        out.append({QString::fromUtf8(c.name), report.Layout(heading), headings});
    }
    return out;
}

// The general consultation's report reads its rows from the database: a
// cheque with the longest values, another at the Caixa.
Printed GeneralReport(ReportStation& s, const ReportHeading& heading)
{
    // A bank, a location and a situation name each at the full width of their column, for the
    // cheque inserted below.
    s.scalar(QStringLiteral("insert into BANCO (NUM_BANCO, NOME_BANCO) values (999, :n)"), {{"n", Ws(25)}});
    s.scalar(QStringLiteral("insert into LOCAL (CD_LOCAL, NOME_LOCAL) values (2, :n)"), {{"n", Ws(20)}});
    s.scalar(QStringLiteral("update SITUACAO set NOME = :n where CD_SITUACAO = 13"), {{"n", Ws(25)}});
    const int drawer = s.addClient(Ws(50), QStringLiteral("99.999.999/9999-99"));
    // A bearer name of full length that differs from the drawer's, so both name columns get their
    // own long value.
    const int bearer = s.addClient(Ws(49) + u'M', QStringLiteral("11144477735"));
    ChequeSpec longest{.drawer = drawer,
                       .bearer = bearer,
                       .number = 2147483647,
                       .bank = 999,
                       .situation = 13,
                       .location = 2,
                       .value = Money::fromCents(999999999),
                       .received = QDate(2026, 12, 31),
                       .alinea = QStringLiteral("WW"),
                       .plate = QStringLiteral("WWW-9999"),
                       .account = QStringLiteral("99999999"),
                       .branch = QStringLiteral("99999999")};
    s.addCheque(longest);
    // The same cheque again under another number, at bank 104, whose name the Caixa check expects
    // to be kCef.
    longest.number = 2147483646;
    longest.bank = 104;
    s.addCheque(longest);

    GeneralReportInput input;
    // A long filter description: each repeat is 9 + 50 + 9 = 68 characters, 272 in all.
    input.description = QStringLiteral("( Nome = %1 )   E   ").arg(Ws(50)).repeated(4);
    input.bearerQueried = true;
    input.drawer = {QStringLiteral("C.CD_CLIENTE_EMITENTE = ?"), {drawer}};
    input.bearer = {QStringLiteral("C.CD_CLIENTE_PORTADOR = ?"), {bearer}};
    // Each party has two rows, one per cheque inserted above.
    input.drawerRows = input.bearerRows = 2;
    // The singleton is set up before Layout is called on it, and Layout reads what SetUp stored.
    TFrmChqImpgeral::instance().SetUp(input);
    return {QStringLiteral("TFrmChqImpgeral"),
            TFrmChqImpgeral::instance().Layout(heading),
            {"Nome Emitente", "Cheque", "Banco", "Conta", "Agencia", "Valor", "Vencto", "Recbto", "Alinea", "Placa",
             "CPF/CNPJ", "Emitente", "Situação", "Local", "Nome Portador"}};
}

// One line per overflow, widths to two decimals, so a failure shows which text outgrew which cell.
QString Described(const QList<report::TextOverflow>& overflows)
{
    QStringList lines;
    for (const report::TextOverflow& o : overflows)
        lines << QStringLiteral("%1, page %2: \"%3\" is %4 mm in a cell of %5 mm")
                     .arg(o.document)
                     .arg(o.page)
                     .arg(o.text)
                     .arg(o.textWidthMm, 0, 'f', 2)
                     .arg(o.cellWidthMm, 0, 'f', 2);
    return lines.join(u'\n');
}

// The heading as a word of its own on the page: not cut, and not run into
// its neighbour's letters.
bool HasWhole(const QString& text, const QString& heading)
{
    // The heading is escaped, so "CPF/CNPJ" and "S/ Solução" match literally, and MultilineOption
    // makes ^ and $ match at every line. So "Recbto" is found in "Recbto Vencto" but not in
    // "RecbtoVencto", and a cut "Recbt" does not count.
    const QRegularExpression whole(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(heading)),
                                   QRegularExpression::MultilineOption);
    return whole.match(text).hasMatch();
}

// Returns the missing headings joined by ", ", or an empty string when every heading is found.
QString MissingHeadings(const QString& text, const QStringList& headings)
{
    QStringList missing;
    for (const QString& h : headings) {
        if (!HasWhole(text, h))
            missing << h;
    }
    return missing.join(QStringLiteral(", "));
}

// The part must sit within one line, so a name wrapped over two lines is not found.
bool HasLineWith(const QString& text, const QString& part)
{
    for (const QString& line : text.split(u'\n')) {
        if (line.contains(part))
            return true;
    }
    return false;
}

}  // namespace

class TestReportColumns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every layout laid out with the longest value each column can hold:
    // nothing printed is wider than its cell, the names too long end in
    // "…", and the Caixa's name prints whole.
    void everyLayoutKeepsTheLongestValuesInTheirColumns()
    {
        // The station gives the database GeneralReport writes to and the directory the PDFs go to.
        ReportStation s;
        // A 35-W trade name and a two-digit day, month and time in the page heading.
        const ReportHeading heading{Ws(35), QDateTime(QDate(2026, 12, 31), QTime(23, 59))};  // NOMEFANTASIA
        QList<Printed> layouts = ChequeLists(heading);
        layouts.append({QStringLiteral("TFrmChqImpSit"),
                        TFrmChqImpSit{LongestRows(), Ws(25), QStringLiteral("99999999"),
                                      QStringLiteral("R$  99999999,99")}
                            .Layout(heading),
                        {"CPF/CNPJ", "Cheque", "Banco", "Valor", "Vencimento", "Recebimento", "Dt Situação", "Alinea",
                         "Local"}});
        layouts.append({QStringLiteral("TFrmImpLog"),
                        TFrmImpLog{LongestRows(), QStringLiteral("99999999"), QStringLiteral("R$  99999999,99")}
                            .Layout(heading),
                        {"Data/Hora", "Aceitou", "Nome Emitente", "Usuário", "Devolvido", "Protestado", "Pdd", "Pdp",
                         "Em Compens", "S/ Solução", "Total"}});
        layouts.append({QStringLiteral("TFrmCliImp"),
                        TFrmCliImp{LongestRows()}.Layout(heading),
                        {"Nome", "CPF/CNPJ", "Sit", "Pend", "Cidade", "UF", "Fone"}});
        layouts.append(GeneralReport(s, heading));

        // Clears overflows recorded so far, so the first check below sees only what this layout's
        // PDF records.
        report::TakeTextOverflows();
        for (const Printed& printed : layouts) {
            const QString path = s.dir.filePath(printed.name + QStringLiteral(".pdf"));
            // WritePdf returns the page count; at least one page must be written.
            QVERIFY(report::WritePdf(printed.report, path) >= 1);
            QList<report::TextOverflow> overflows = report::TakeTextOverflows();
            QVERIFY2(overflows.isEmpty(), qPrintable(Described(overflows)));
            // On paper the printer's painter prints in the screen's font,
            // wider than the PDF's standard one: the columns must hold both.
            {
                // Only the overflows matter here; the rendered bytes stay in the buffer and are
                // dropped at the end of the block.
                QBuffer paper;
                paper.open(QIODevice::WriteOnly);
                QPdfWriter printer(&paper);
                printer.setResolution(600);
                QVERIFY(report::RenderReport(printer, printed.report) >= 1);
            }
            overflows = report::TakeTextOverflows();
            QVERIFY2(overflows.isEmpty(), qPrintable(QStringLiteral("on paper: ") + Described(overflows)));

            // Pages are joined by newlines, and HasWhole and HasLineWith then work line by line.
            const QString text = PdfPages(path).join(u'\n');
            const QString missing = MissingHeadings(text, printed.headings);
            QVERIFY2(missing.isEmpty(), qPrintable(printed.name + QStringLiteral(": cut or run together: ") + missing));
            // At least one name that was too long must end in the ellipsis after its W's.
            QVERIFY2(text.contains(Ws(3) + kEllipsis), qPrintable(printed.name));
            // Only layouts with a Banco column print a bank name, so only those are checked for
            // the Caixa.
            if (printed.headings.contains(QStringLiteral("Banco")))
                QVERIFY2(HasLineWith(text, kCef), qPrintable(printed.name));
        }
    }

    // The general consultation's report and the situation and log reports,
    // saved as PDF from their print previews: every heading whole, the
    // Caixa's name whole on its row, the amount apart from the date.
    void theReportsSavedFromThePreviewReadWhole()
    {
        ReportStation s;
        // One client with one cheque at bank 104 and one consultation feeds all three reports.
        const int maria = s.addClient(QStringLiteral("MARIA GEISA DOS SANTOS"), QStringLiteral("52998224725"), "B");
        s.addCheque({.drawer = maria,
                     .number = 123456,
                     .bank = 104,
                     .situation = 4,
                     .value = Money::fromCents(25050),
                     .received = kYesterday,
                     .due = QDate(2026, 12, 3),
                     .situationDate = kToday,
                     .alinea = QStringLiteral("11"),
                     .plate = QStringLiteral("ABC-1234")});
        s.addConsultation(maria, s.cashier, QDateTime(kToday, QTime(8, 0)));

        // Arms the next preview to save its PDF to the path, presses the window's print button,
        // waits for the window to be active again, and returns the saved text. Each report's
        // windows must be opened before calling it.
        const auto saved = [&](const QString& name) {
            const QString path = s.dir.filePath(name);
            SavePdfFromNextPreview(path);
            Click(Find<QPushButton>(s.window, "bt_imprimir"));
            // QTRY_VERIFY returns nothing when it fails, which this QString lambda cannot do, so
            // it runs in its own void lambda.
            [&] { QTRY_VERIFY(s.window->isActiveWindow()); }();
            return PdfPages(path).join(u'\n');
        };

        auto& general = s.open<TFrmChqLoc>();
        // Presses Down int(FilterCriterion::ChequeNumber) + 1 times to reach the cheque-number
        // criterion in the consultation's filter list.
        for (int i = 0; i <= int(FilterCriterion::ChequeNumber); ++i)
            KeyToWindow(&general, Qt::Key_Down);
        KeyToWindow(&general, Qt::Key_Return);
        TypeToWindow(&general, "123456");
        KeyToWindow(&general, Qt::Key_Return);
        KeyToWindow(&general, Qt::Key_Return);  // "&Monta"
        KeyToWindow(&general, Qt::Key_Return);  // "&Consultar"
        QString text = saved(QStringLiteral("geral.pdf"));
        QString missing = MissingHeadings(text, {"Nome Emitente", "Cheque", "Banco", "Conta", "Agencia", "Valor",
                                                 "Vencto", "Recbto", "Alinea", "Placa", "CPF/CNPJ", "Emitente",
                                                 "Situação", "Local", "Nome Portador"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral("\n") + text));
        QVERIFY2(HasLineWith(text, kCef), qPrintable(text));
        // The amount and the due date must each stand as a separate word, not run into each other.
        QVERIFY2(HasWhole(text, QStringLiteral("250,50")) && HasWhole(text, QStringLiteral("03/12/26")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("COFRE DO POSTO")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("MARIA GEISA DOS SANTOS")), qPrintable(text));
        // The consultation window is deleted before the situation window is opened.
        delete s.window.data();

        auto& situation = s.open<TFrmChqSit>();
        // Lists the situation chosen by its text in the combo box, then searches.
        ChooseInList(Find<QComboBox>(&situation, "cmb_situacao"), "Devolvido1");
        Click(Find<QPushButton>(&situation, "bt_buscar"));
        text = saved(QStringLiteral("situacao.pdf"));
        missing = MissingHeadings(text, {"CPF/CNPJ", "Cheque", "Banco", "Valor", "Vencimento", "Recebimento",
                                         "Dt Situação", "Alinea", "Local"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral("\n") + text));
        QVERIFY2(HasLineWith(text, kCef), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("COFRE DO POSTO")), qPrintable(text));
        delete s.window.data();

        auto& log = s.open<TFrmChqLogRel>();
        Click(Find<QPushButton>(&log, "bt_buscar"));
        text = saved(QStringLiteral("incidencia.pdf"));
        missing = MissingHeadings(text, {"Data/Hora", "Aceitou", "Nome Emitente", "Usuário", "Devolvido", "Protestado",
                                         "Pdd", "Pdp", "Em Compens", "S/ Solução", "Total"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral("\n") + text));
        QVERIFY2(text.contains(QStringLiteral("MARIA GEISA DOS SANTOS")), qPrintable(text));
        // Overflows are not drained during this test, so this one check covers all three previews.
        QVERIFY2(report::TakeTextOverflows().isEmpty(), "a text printed wider than its cell");
    }
};

KESTRO_TEST(TestReportColumns)
#include "TestReportColumns.moc"
