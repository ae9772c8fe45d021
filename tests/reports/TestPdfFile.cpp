#include "support/PdfText.h"
#include "support/TestMain.h"

#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kestro;
using namespace kestro::report;
using namespace kestro::test;

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

// What a poppler tool prints of the file; empty when it failed.
QString Poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(tool), qPrintable(QString::fromLocal8Bit(process.readAllStandardError())));
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word {
    QString text;
    double xMinMm = 0;
    double xMaxMm = 0;
};

// Every word on the file's pages where poppler finds it, from its own
// metrics of the font the file names.
QList<Word> WordsOf(const QString& path)
{
    const QString html = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(3);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        words.append({text, m.captured(1).toDouble() / kPointsPerMm, m.captured(2).toDouble() / kPointsPerMm});
    }
    return words;
}

const Word* Find(const QList<Word>& words, const QString& text)
{
    for (const Word& w : words) {
        if (w.text == text)
            return &w;
    }
    return nullptr;
}

// One text per line, each in a cell of its own: a column of 60 mm from the
// left margin (10 mm), aligned as asked.
Report Lines(const QList<std::pair<QString, Qt::Alignment>>& texts, bool elide = false)
{
    Report r;
    r.documentName = QStringLiteral("Relatório de Situação – teste");
    r.title = Band(8, {ReportItem::Text(0, 0, QStringLiteral("Cheques à Depositar")).size(12).bold()});
    for (const auto& [text, alignment] : texts)
        r.body.append(Section(Band(6, {ReportItem::Text(0, 60, text, alignment).size(9).elided(elide)})));
    return r;
}

}  // namespace

class TestPdfFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a reader extracts is what was printed: Portuguese letters, the
    // typographic signs a Windows text may hold, and the characters the
    // file's syntax gives a meaning of its own.
    void everyTextReadsBackAsItWasPrinted()
    {
        const QStringList texts = {
            QStringLiteral("JOÃO CONCEIÇÃO ÁGUA"), QStringLiteral("ação pé índio côco útil"),
            QStringLiteral("R$ 1.234,56 – 10€"), QStringLiteral("“Aspas” ‘simples’ Nº 7 ª º"),
            QStringLiteral("(Devolvido) \\ barra)"), QStringLiteral("São Paulo/SP ©"),
        };
        QList<std::pair<QString, Qt::Alignment>> lines;
        for (const QString& t : texts)
            lines.append({t, Qt::AlignLeft});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("textos.pdf"));
        QCOMPARE(WritePdf(Lines(lines), path), 1);
        const QString page = PdfPages(path).value(0);
        for (const QString& t : texts)
            QVERIFY2(page.contains(t), qPrintable(t + QStringLiteral("\n--- read:\n") + page));
        QVERIFY(page.contains(QStringLiteral("Cheques à Depositar")));

        const QString info = Poppler(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Relatório de Situação – teste\n"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n"))), qPrintable(info));
        const QString fonts = Poppler(QStringLiteral("pdffonts"), {path});
        QVERIFY2(fonts.contains(QStringLiteral("Helvetica-Bold")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QStringLiteral("Helvetica ")), qPrintable(fonts));
    }

    // Texts stand where their alignment puts them, measured as a reader
    // measures them: a right-aligned amount ends at its cell's right edge,
    // a centred one is as far from both.
    void textsAreAlignedInTheirCellsAsAReaderMeasuresThem()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("alinhados.pdf"));
        WritePdf(Lines({{QStringLiteral("Esquerda"), Qt::AlignLeft},
                        {QStringLiteral("99.999.999,99"), Qt::AlignRight},
                        {QStringLiteral("Centro"), Qt::AlignHCenter}}),
                 path);
        const QList<Word> words = WordsOf(path);
        const Word* left = Find(words, QStringLiteral("Esquerda"));
        const Word* right = Find(words, QStringLiteral("99.999.999,99"));
        const Word* centre = Find(words, QStringLiteral("Centro"));
        QVERIFY(left && right && centre);
        const double cellLeft = 10, cellRight = 70, tolerance = 0.1;
        QVERIFY2(std::abs(left->xMinMm - cellLeft) < tolerance, qPrintable(QString::number(left->xMinMm)));
        QVERIFY2(std::abs(right->xMaxMm - cellRight) < tolerance, qPrintable(QString::number(right->xMaxMm)));
        QVERIFY2(std::abs((centre->xMinMm - cellLeft) - (cellRight - centre->xMaxMm)) < tolerance,
                 qPrintable(QStringLiteral("%1 %2").arg(centre->xMinMm).arg(centre->xMaxMm)));
    }

    // A name longer than its column ends in "…" inside it, and says so in
    // no overflow; the same name in a column that may not shorten it is
    // recorded as printed too wide.
    void aLongNameEndsInAnEllipsisInsideItsColumn()
    {
        const QString name = QStringLiteral("TRANSPORTADORA RODOVIÁRIA DE CARGAS PESADAS DO NORTE LTDA");
        QTemporaryDir dir;
        TakeTextOverflows();
        const QString path = dir.filePath(QStringLiteral("nomes.pdf"));
        WritePdf(Lines({{name, Qt::AlignLeft}}, true), path);
        QVERIFY(TakeTextOverflows().isEmpty());
        const QList<Word> words = WordsOf(path);
        QVERIFY(!words.isEmpty());
        const Word& last = words.constLast();
        QVERIFY2(last.text.endsWith(QStringLiteral("…")), qPrintable(last.text));
        QVERIFY2(last.xMaxMm <= 70.05, qPrintable(QString::number(last.xMaxMm)));
        QVERIFY(PdfPages(path).value(0).contains(QStringLiteral("TRANSPORTADORA RODOVIÁRIA D…")));

        WritePdf(Lines({{name, Qt::AlignLeft}}, false), path);
        const QList<TextOverflow> overflows = TakeTextOverflows();
        QCOMPARE(overflows.size(), 1);
        QCOMPARE(overflows.at(0).text, name);
        QCOMPARE(overflows.at(0).cellWidthMm, 60.0);
    }
};

KESTRO_TEST(TestPdfFile)
#include "TestPdfFile.moc"
