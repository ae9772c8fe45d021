#pragma once

#include <QDialog>
#include <QHash>
#include <QSize>
#include <QString>

class QTextBrowser;

namespace kestro {

// The folder of the station's manual (manual.md and its pictures): the one
// installed beside the program (share/kestro/manual), else the one of the
// source tree the program was built from; empty when neither is there.
QString ManualFolder();

// The "Manual do Kestro" in a window of its own beside the main window
// (F1), so the cashier can read a step while doing it. Links between pages
// and the pictures resolve relative to the manual's folder.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr, const QString& manualFolder = ManualFolder());

    QTextBrowser* browser() const { return m_browser; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The pictures are of whole windows, wider than the page: each is shown
    // as wide as the page has room for, never wider than it is.
    void fitPictures();
    // The manual's links to its own sections ("#o-caixa-abertura") name
    // the headings as the usual Markdown readers do; Qt's Markdown gives
    // headings no names, so they are named here.
    void nameHeadings();

    QTextBrowser* m_browser = nullptr;
    QHash<QString, QSize> m_pictureSizes;  // as the files are, by name in the manual
};

}  // namespace kestro
