#pragma once

// A PDF file written page by page, for printed reports: lines and single-line
// texts in the standard fonts Helvetica and Helvetica-Bold, which every PDF
// reader has and a file therefore names without embedding. A report is
// thousands of short texts on a few fonts; Qt's general PDF engine shapes,
// subsets and positions each glyph and compresses every page hard, five
// times the cost of reading the rows. Here a text is one show command, its
// width a sum from a table, and a page is held only until it is written.
//
// Positions are millimetres from the sheet's top-left corner, as the
// report's layout places them. Texts are written in WinAnsiEncoding (the
// Latin-1 letters, "…", "–", "€" and the typographic quotes); any other
// character prints as "?".

#include <QByteArray>
#include <QList>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QIODevice;

namespace kestro::report {

// A text ready for the file: its WinAnsi bytes and its font.
struct PdfText {
    QByteArray bytes;
    double pointSize = 8;
    bool bold = false;

    static PdfText Of(const QString& text, double pointSize, bool bold);
    double widthMm() const;
    // The text cut where it ends in "…" within `widthMm`; itself when it fits.
    PdfText elided(double widthMm) const;
};

// The standard fonts' line: what a text of `pointSize` takes above its
// baseline, and from its top to its bottom.
double PdfAscentMm(double pointSize);
double PdfLineHeightMm(double pointSize);

class PdfFile {
public:
    // Writes the file's header to `out`; `title` is the document's title as
    // readers show it.
    PdfFile(QIODevice& out, const QString& title);

    void beginPage(const QSizeF& paperMm);
    void line(const QLineF& mm, double widthMm);
    // The text with its baseline starting at `baselineMm`.
    void text(const QPointF& baselineMm, const PdfText& text);
    // The same, showing only what falls inside `clipMm`.
    void clippedText(const QRectF& clipMm, const QPointF& baselineMm, const PdfText& text);
    void endPage();

    // The page tree, the document's information and the cross-reference
    // table. False when anything could not be written.
    bool finish();

    int pageCount() const { return int(m_pages.size()); }

private:
    int reserveObject();
    void beginObject(int number);
    void write(const QByteArray& bytes);
    void useFont(const PdfText& text);
    // Ends the text object the page's texts are being shown in, if any.
    void endText();
    // A point of the page, in millimetres from its top-left corner, as the
    // content writes it.
    void appendPoint(const QPointF& mm);

    QIODevice& m_out;
    QString m_title;
    qint64 m_written = 0;
    bool m_failed = false;
    QList<qint64> m_offsets;  // by object number - 1
    QList<int> m_pages;  // the page objects
    QSizeF m_paperMm;
    QByteArray m_content;  // the page being drawn
    bool m_inText = false;
    int m_font = -1;  // the font the content last chose, 0 or 1
    double m_fontSize = 0;
};

}  // namespace kestro::report
