#include "support/PdfText.h"
#include "support/TestMain.h"

#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

using namespace kestro;
using namespace kestro::report;

namespace {

Report Lines(int rowCount)
{
    QList<QList<QVariant>> rows;
    for (int i = 0; i < rowCount; ++i)
        rows.append({QStringLiteral("Linha %1").arg(i)});
    Report r;
    r.documentName = QStringLiteral("Linhas");
    r.body = {Section(Band(5, {ReportItem::Field(0, 80, "NOME")}), RowsInMemory({"NOME"}, rows))};
    return r;
}

// What happened to the files of a folder, by name, as the kernel saw it.
class FolderEvents {
public:
    explicit FolderEvents(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                          IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_OPEN);
    }
    ~FolderEvents() { ::close(m_fd); }

    // Every event on `name` since the watch began: "create", "write", "open", "renamed here".
    QStringList on(const QString& name)
    {
        QStringList events;
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0 && QFile::decodeName(e->name) == name) {
                    if (e->mask & IN_CREATE)
                        events << "create";
                    if (e->mask & IN_MODIFY)
                        events << "write";
                    if (e->mask & IN_OPEN)
                        events << "open";
                    if (e->mask & IN_MOVED_TO)
                        events << "renamed here";
                }
                p += sizeof(inotify_event) + e->len;
            }
        }
        return events;
    }

private:
    int m_fd;
};

}  // namespace

class TestPdfFileWrite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The chosen name only ever holds a whole PDF: the old file until the
    // new one, complete, is renamed over it; nothing else stays behind.
    void aPdfAppearsUnderItsNameOnlyWhenComplete()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("relatorio.pdf");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("o relatório de ontem");
        old.close();

        FolderEvents events(dir.path());
        const int pages = WritePdf(Lines(200), path);
        QVERIFY(pages > 1);
        QCOMPARE(events.on("relatorio.pdf"), QStringList{"renamed here"});
        QCOMPARE(test::PdfPages(path).size(), pages);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.pdf"});
    }
};

KESTRO_TEST(TestPdfFileWrite)
#include "TestPdfFileWrite.moc"
