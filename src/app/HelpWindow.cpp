/*
 * Finds the manual's folder and shows manual.md from it in a non-modal top-level window with a
 * back button. Qt's Markdown reader loads each page. After every load, nameHeadings gives the
 * headings the anchor names that the manual's links use, and fitPictures scales each picture to
 * the page width; fitPictures also runs on every resize. Picture sizes are read from their files
 * once and kept in m_pictureSizes, so resizing never reloads an image.
 */
#include "app/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

namespace kestro {

namespace {
// Both folder candidates are tested for this file, and the browser loads it as the first page.
const QString kManualFile = QStringLiteral("manual.md");
}

QString ManualFolder()
{
    // The installed folder is tried first, so an installed program never reads the manual from a
    // source tree. The first candidate that holds manual.md is returned with its "../" cleaned
    // away.
    QStringList candidates{
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/kestro/manual"))};
#ifdef KESTRO_MANUAL_SOURCE_DIR
    candidates << QStringLiteral(KESTRO_MANUAL_SOURCE_DIR);
#endif
    for (const QString& folder : std::as_const(candidates))
        if (QFileInfo::exists(QDir(folder).filePath(kManualFile)))
            return QDir::cleanPath(folder);
    return {};
}

HelpWindow::HelpWindow(QWidget* parent, const QString& manualFolder)
    : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Manual do Kestro"));
    setModal(false);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Browser_manual"));
    m_browser->setOpenExternalLinks(true);
    // An empty folder, which ManualFolder answers when nothing was found, leaves a plain notice
    // instead of a page.
    if (manualFolder.isEmpty()) {
        m_browser->setPlainText(QStringLiteral("O manual não foi encontrado nesta instalação do Kestro."));
    } else {
        // Relative picture and page names in the Markdown are resolved against this folder.
        m_browser->setSearchPaths({manualFolder});
        m_browser->setSource(QUrl::fromLocalFile(QDir(manualFolder).filePath(kManualFile)),
                             QTextDocument::MarkdownResource);
    }

    // Following a link replaces the document and loses the anchors and sizes set on the previous
    // one, so both are redone for each new source. The first page was loaded before this
    // connection existed, hence the direct calls below.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        nameHeadings();
        fitPictures();
    });
    nameHeadings();
    fitPictures();

    auto* back = new QPushButton(QStringLiteral("&Voltar"), this);
    back->setObjectName(QStringLiteral("Btn_voltar"));
    back->setEnabled(false);
    // The button is usable only while the browser has history to go back to.
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    auto* close = new QPushButton(QStringLiteral("&Fechar"), this);
    close->setObjectName(QStringLiteral("Btn_fechar"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);
    resize(900, 650);
}

void HelpWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitPictures();
}

void HelpWindow::nameHeadings()
{
    QTextDocument* document = m_browser->document();
    // Every heading block with text gets an anchor over its whole text. The name is the lowercased
    // text with spaces turned into hyphens, letters, digits, '-' and '_' kept, and everything else
    // dropped: "O Caixa: Abertura" gives "o-caixa-abertura". Two headings with the same text get
    // the same name.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || block.text().isEmpty())
            continue;
        QString name;
        for (const QChar c : block.text().toLower()) {
            if (c.isLetterOrNumber() || c == u'-' || c == u'_')
                name += c;
            else if (c == u' ')
                name += u'-';
        }
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({name});
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(anchor);
    }
}

void HelpWindow::fitPictures()
{
    QTextDocument* document = m_browser->document();
    // The room is the viewport width less both document margins and a scroll bar's width, whether
    // or not a scroll bar shows. A viewport of 880 with margins of 4 and a scroll bar of 16 leaves
    // 852.
    const int scrollBar = m_browser->verticalScrollBar()->sizeHint().width();
    const qreal room = m_browser->viewport()->width() - 2 * document->documentMargin() - scrollBar;
    // Before the viewport has a width there is nothing to fit to.
    if (room <= 0)
        return;
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Picture> pictures;
    // Positions are gathered first and changed afterwards, so the fragment walk never runs over a
    // document that is being edited. A new format keeps each picture's length, so the stored
    // positions stay valid.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                pictures.append({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }
    }
    for (Picture& p : pictures) {
        auto size = m_pictureSizes.constFind(p.format.name());
        // Each file is read once per name. A file that cannot be read or decoded is cached as an
        // empty size and skipped from then on.
        if (size == m_pictureSizes.constEnd()) {
            const QVariant file = m_browser->loadResource(QTextDocument::ImageResource, QUrl(p.format.name()));
            size = m_pictureSizes.insert(p.format.name(), QImage::fromData(file.toByteArray()).size());
        }
        if (size->isEmpty())
            continue;
        // Width is capped at the room and at the file's own width, with the height kept in
        // proportion. A 1200×800 picture in 852 of room becomes 852×568; a picture 600 wide stays
        // 600 wide. A picture already at its target width is left untouched.
        const qreal width = qMin<qreal>(size->width(), room);
        if (qFuzzyCompare(p.format.width(), width))
            continue;
        p.format.setWidth(width);
        p.format.setHeight(width * size->height() / size->width());
        QTextCursor cursor(document);
        cursor.setPosition(p.position);
        cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(p.format);
    }
}

}  // namespace kestro
