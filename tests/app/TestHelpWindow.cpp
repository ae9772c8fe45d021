#include "ShownMainWindow.h"

#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include "app/HelpWindow.h"
#include "app/TFrmPrincipal.h"

#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

using namespace kestro;
using namespace kestro::test;

namespace {

// The pictures the manual's text names, as the help window loads them.
QStringList PicturesOf(QTextBrowser* browser)
{
    QStringList names;
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
    return names;
}

}  // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    // F1 from the main window, with a window of the day open in it, brings
    // up the manual with its pictures; a second F1 brings the same window
    // forward instead of opening another.
    void f1OpensTheManual()
    {
        MainWindowStation s;
        QVERIFY(ShowAndLogIn(*s.main, "GER", "G1"));
        s.main->commandAction("mi_chq_propriedades")->trigger();
        QTRY_VERIFY(s.main->mdiArea()->activeSubWindow());

        KeyToWindow(s.main.get(), Qt::Key_F1);
        auto* help = s.main->findChild<HelpWindow*>();
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Manual do Kestro"));
        KESTRO_FIND(browser, QTextBrowser, help, "Browser_manual");
        QVERIFY2(browser->document()->toPlainText().startsWith(QStringLiteral("Manual do Kestro")),
                 qPrintable(browser->document()->toPlainText().left(200)));

        const QStringList pictures = PicturesOf(browser);
        QVERIFY(!pictures.isEmpty());
        for (const QString& name : pictures) {
            const QVariant data = browser->loadResource(QTextDocument::ImageResource, QUrl(name));
            QVERIFY2(!QImage::fromData(data.toByteArray()).isNull(), qPrintable(name));
        }
        // A picture of a whole window is shown as wide as the page, not wider.
        for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const qreal width = it.fragment().charFormat().toImageFormat().width();
                    QVERIFY(width > 0 && width <= browser->viewport()->width());
                }

        // The contents lead to their sections.
        const int top = browser->verticalScrollBar()->value();
        browser->scrollToAnchor(QStringLiteral("backup"));
        QVERIFY(browser->verticalScrollBar()->value() > top);

        help->close();
        ShowActive(s.main.get());
        KeyToWindow(s.main.get(), Qt::Key_F1);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(s.main->findChildren<HelpWindow*>().size(), 1);
        for (QMdiSubWindow* sub : s.main->mdiArea()->subWindowList())
            delete sub;
    }

    // A manual that is not there is said so, not shown as an empty page.
    void aMissingManualIsSaidSo()
    {
        HelpWindow help(nullptr, QString());
        QCOMPARE(help.browser()->toPlainText(), QStringLiteral("O manual não foi encontrado nesta instalação do Kestro."));
    }
};

KESTRO_TEST(TestHelpWindow)
#include "TestHelpWindow.moc"
