/*
 * Writes a PDF 1.4 file straight to a QIODevice, using the two standard Helvetica fonts in WinAnsi
 * encoding. The constructor reserves objects 1 to 5 and writes the catalog and both fonts. After
 * that, each page runs beginPage, then any number of text, clippedText and line calls, which build
 * the content in memory, then endPage, which compresses it and writes a content object and a page
 * object. finish, called once at the end, writes the page tree, the info dictionary and the
 * cross-reference table from the byte offsets beginObject recorded. PdfText turns a QString into
 * WinAnsi bytes and measures it with fixed width tables, so layout can size and elide text without
 * a font engine.
 */
#include "reports/PdfFile.h"

#include "reports/StandardFontWidths.h"

#include <QDateTime>
#include <QIODevice>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace kestro::report {

namespace {

// 72 points per inch over 25.4 mm per inch, about 2.835 points per mm.
constexpr double kPointsPerMm = 72.0 / 25.4;
// Helvetica's ascender and descender, in thousandths of the font size.
constexpr double kAscent = 718;
// Together the two make 925 thousandths. At 10 points that is 925 × 10 / 1000 / 2.835 ≈ 3.26 mm of
// line height.
constexpr double kDescent = 207;
// The WinAnsi byte for the horizontal ellipsis, appended by elided().
constexpr char kEllipsis = char(0x85);
// Fast compression: a page of a long list is mostly the same few commands,
// which the fastest level already shrinks to a fifth.
constexpr int kCompressionLevel = 1;

// The objects written before the pages.
constexpr int kCatalog = 1;
// The catalog, the page dictionaries and the trailer name objects 2 to 5 literally, so these
// numbers must not change.
constexpr int kPageTree = 2;
constexpr int kRegularFont = 3;
constexpr int kBoldFont = 4;
constexpr int kInfo = 5;

// Control characters become spaces. ASCII and U+00A0–U+00FF map to the same byte, so 'ç' (U+00E7)
// gives 0xE7. Everything else is looked up in kWinAnsiSpecials, and anything not found there
// becomes '?'.
char WinAnsiOf(char16_t c)
{
    if (c < 0x20)
        return ' ';
    if (c < 0x7F || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (const WinAnsiSpecial& special : kWinAnsiSpecials) {
        if (special.unicode == c)
            return char(special.code);
    }
    return '?';
}

const std::array<quint16, 256>& WidthsOf(bool bold) { return bold ? kHelveticaBoldWidths : kHelveticaWidths; }

// Sums per-byte widths from the 256-entry table, in thousandths of the font size.
double WidthInThousandths(const QByteArray& bytes, bool bold)
{
    const std::array<quint16, 256>& widths = WidthsOf(bold);
    double sum = 0;
    for (const char c : bytes)
        sum += widths[quint8(c)];
    return sum;
}

// For example, 2000 thousandths at 10 points is 20 points, or about 7.06 mm.
double ToMm(double thousandths, double pointSize) { return thousandths * pointSize / 1000.0 / kPointsPerMm; }

// A number as a PDF writes it: at most two decimals, no exponent.
void AppendNumber(QByteArray& out, double value)
{
    // Rounds to hundredths first: -1.25 becomes -125 and prints "-1.25"; 2.5 prints "2.5"; -0.004
    // rounds to 0 and prints "0" with no minus sign.
    const long long hundredths = std::llround(value * 100.0);
    // The negation is done in unsigned arithmetic so that the most negative long long does not
    // overflow.
    const unsigned long long magnitude = hundredths < 0 ? 0ULL - hundredths : hundredths;
    char buffer[32];
    char* end = buffer;
    if (hundredths < 0)
        *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, magnitude / 100).ptr;
    const unsigned fraction = unsigned(magnitude % 100);
    if (fraction != 0) {
        *end++ = '.';
        *end++ = char('0' + fraction / 10);
        // A trailing zero in the fraction is dropped, so 1.50 prints "1.5".
        if (fraction % 10 != 0)
            *end++ = char('0' + fraction % 10);
    }
    out.append(buffer, end - buffer);
}

void AppendInteger(QByteArray& out, qint64 value)
{
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
}

// Only the parentheses and the backslash need escaping inside a literal string. Bytes at 0x80 and
// above go in unchanged.
void AppendLiteral(QByteArray& out, const QByteArray& bytes)
{
    out.append('(');
    for (const char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            out.append('\\');
        out.append(c);
    }
    out.append(')');
}

// A text string readers show as it is: UTF-16 with its byte-order mark.
QByteArray UnicodeString(const QString& text)
{
    // Each UTF-16 unit becomes four hex digits after the FEFF mark. A character outside the BMP
    // passes through as its two surrogate units.
    QByteArray out("<FEFF");
    for (const QChar c : text) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "%04X", unsigned(c.unicode()));
        out.append(hex, 4);
    }
    out.append('>');
    return out;
}

}  // namespace

// One byte per UTF-16 unit, so the byte count equals text.size(). Each surrogate unit is converted
// on its own.
PdfText PdfText::Of(const QString& text, double pointSize, bool bold)
{
    PdfText pdf;
    pdf.bytes.reserve(text.size());
    for (const QChar c : text)
        pdf.bytes.append(WinAnsiOf(c.unicode()));
    pdf.pointSize = pointSize;
    pdf.bold = bold;
    return pdf;
}

double PdfText::widthMm() const { return ToMm(WidthInThousandths(bytes, bold), pointSize); }

// The limit is in thousandths. For example, 20 mm at 10 points gives 20 × 2.835 × 1000 / 10 ≈
// 5669. Text that already fits comes back unchanged.
PdfText PdfText::elided(double widthMm) const
{
    const double limit = widthMm * kPointsPerMm * 1000.0 / pointSize;
    const std::array<quint16, 256>& widths = WidthsOf(bold);
    if (WidthInThousandths(bytes, bold) <= limit)
        return *this;
    // The longest start that leaves room for the ellipsis.
    double used = widths[quint8(kEllipsis)];
    // Takes characters while they fit next to the ellipsis. If not even the first one fits, the
    // result is the ellipsis alone.
    qsizetype kept = 0;
    while (kept < bytes.size() && used + widths[quint8(bytes.at(kept))] <= limit)
        used += widths[quint8(bytes.at(kept++))];
    // Trailing spaces are dropped so the ellipsis sits right after the last visible character.
    while (kept > 0 && bytes.at(kept - 1) == ' ')
        --kept;
    PdfText cut = *this;
    cut.bytes = bytes.left(kept) + kEllipsis;
    return cut;
}

double PdfAscentMm(double pointSize) { return ToMm(kAscent, pointSize); }

double PdfLineHeightMm(double pointSize) { return ToMm(kAscent + kDescent, pointSize); }

// Reserving objects 1 to 5 first means page objects start at 6. The page tree and info objects are
// only written in finish, which works because the cross-reference table records each object's
// offset in whatever order the objects were written.
PdfFile::PdfFile(QIODevice& out, const QString& title)
    : m_out(out)
    , m_title(title)
{
    // The second line's high bytes tell transfer programs the file is binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    for (int i = 0; i < kInfo; ++i)
        reserveObject();
    beginObject(kCatalog);
    write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
    for (const auto& [number, name] : {std::pair(kRegularFont, "Helvetica"), std::pair(kBoldFont, "Helvetica-Bold")}) {
        beginObject(number);
        write(QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + name
              + " /Encoding /WinAnsiEncoding >>\nendobj\n");
    }
}

// Returns the new object's 1-based number, which is the list size after appending. Its offset
// stays -1 until beginObject is called for it.
int PdfFile::reserveObject()
{
    m_offsets.append(-1);
    return int(m_offsets.size());
}

// Records the current byte offset in slot number − 1, so `number` must already have been reserved.
void PdfFile::beginObject(int number)
{
    m_offsets[number - 1] = m_written;
    QByteArray head;
    AppendInteger(head, number);
    head.append(" 0 obj\n");
    write(head);
}

// After the first short write, m_failed stays set and all later writes are skipped. m_written then
// stops growing and finish returns false.
void PdfFile::write(const QByteArray& bytes)
{
    if (m_failed)
        return;
    if (m_out.write(bytes) != bytes.size()) {
        m_failed = true;
        return;
    }
    m_written += bytes.size();
}

// Resetting m_font to -1 makes the page's first text set its font, since nothing carries over from
// the previous page's stream.
void PdfFile::beginPage(const QSizeF& paperMm)
{
    m_paperMm = paperMm;
    m_content.clear();
    m_inText = false;
    m_font = -1;
}

void PdfFile::endText()
{
    if (m_inText)
        m_content.append("ET\n");
    m_inText = false;
}

// PDF y runs upward from the bottom edge. For example, 10 mm down a 297 mm sheet gives (297 − 10)
// × 2.835 ≈ 813.54 points.
void PdfFile::appendPoint(const QPointF& mm)
{
    // The page's origin is its bottom-left corner, in points.
    AppendNumber(m_content, mm.x() * kPointsPerMm);
    m_content.append(' ');
    AppendNumber(m_content, (m_paperMm.height() - mm.y()) * kPointsPerMm);
}

// Any open text object is closed first, because a path cannot be drawn inside BT … ET.
void PdfFile::line(const QLineF& mm, double widthMm)
{
    endText();
    AppendNumber(m_content, widthMm * kPointsPerMm);
    m_content.append(" w ");
    appendPoint(mm.p1());
    m_content.append(" m ");
    appendPoint(mm.p2());
    m_content.append(" l S\n");
}

// Tf is emitted only when the weight or the size changes. /F1 and /F2 are the names that endPage
// maps to objects 3 and 4.
void PdfFile::useFont(const PdfText& text)
{
    const int font = text.bold ? 1 : 0;
    if (font == m_font && text.pointSize == m_fontSize)
        return;
    m_content.append(font == 1 ? "/F2 " : "/F1 ");
    AppendNumber(m_content, text.pointSize);
    m_content.append(" Tf\n");
    m_font = font;
    m_fontSize = text.pointSize;
}

// Tm sets an absolute position on every call, so each text stands on its own regardless of the
// text drawn before it.
void PdfFile::text(const QPointF& baselineMm, const PdfText& text)
{
    if (!m_inText) {
        m_content.append("BT\n");
        m_inText = true;
    }
    useFont(text);
    m_content.append("1 0 0 1 ");
    appendPoint(baselineMm);
    m_content.append(" Tm ");
    AppendLiteral(m_content, text.bytes);
    m_content.append(" Tj\n");
}

// q saves the graphics state, "re W n" makes the rectangle the clip, and Q restores the state. In
// Qt coordinates bottomLeft is the larger y, which after the flip is the lower edge on the page.
void PdfFile::clippedText(const QRectF& clipMm, const QPointF& baselineMm, const PdfText& text)
{
    endText();
    m_content.append("q ");
    appendPoint(clipMm.bottomLeft());
    m_content.append(' ');
    AppendNumber(m_content, clipMm.width() * kPointsPerMm);
    m_content.append(' ');
    AppendNumber(m_content, clipMm.height() * kPointsPerMm);
    m_content.append(" re W n\n");
    this->text(baselineMm, text);
    endText();
    m_content.append("Q\n");
    // The font chosen inside ends with the saved state.
    m_font = -1;
}

void PdfFile::endPage()
{
    endText();
    // qCompress puts the length in front of the zlib stream.
    const QByteArray stream = qCompress(m_content, kCompressionLevel).mid(4);
    // The content object is numbered and written before the page object, so a page's contents are
    // always object N and the page itself N + 1.
    const int contents = reserveObject();
    beginObject(contents);
    QByteArray head("<< /Length ");
    AppendInteger(head, stream.size());
    head.append(" /Filter /FlateDecode >>\nstream\n");
    write(head);
    write(stream);
    write("\nendstream\nendobj\n");

    const int page = reserveObject();
    beginObject(page);
    QByteArray dictionary("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ");
    AppendNumber(dictionary, m_paperMm.width() * kPointsPerMm);
    dictionary.append(' ');
    AppendNumber(dictionary, m_paperMm.height() * kPointsPerMm);
    dictionary.append("] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents ");
    AppendInteger(dictionary, contents);
    dictionary.append(" 0 R >>\nendobj\n");
    write(dictionary);
    m_pages.append(page);
    m_content.clear();
}

// Call this once, after the last endPage. Objects 2 and 5 are written only now, when the full list
// of pages is known.
bool PdfFile::finish()
{
    beginObject(kPageTree);
    QByteArray tree("<< /Type /Pages /Kids [");
    for (const int page : std::as_const(m_pages)) {
        AppendInteger(tree, page);
        tree.append(" 0 R ");
    }
    tree.append("] /Count ");
    AppendInteger(tree, m_pages.size());
    tree.append(" >>\nendobj\n");
    write(tree);

    beginObject(kInfo);
    write("<< /Title " + UnicodeString(m_title) + " /Creator (Kestro) /Producer (Kestro) /CreationDate (D:"
          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ") >>\nendobj\n");

    // The byte offset where the table begins is the number startxref points to.
    const qint64 xref = m_written;
    QByteArray table("xref\n0 ");
    // The count includes the free object 0 plus every reserved object.
    AppendInteger(table, m_offsets.size() + 1);
    table.append("\n0000000000 65535 f \n");
    for (const qint64 offset : std::as_const(m_offsets)) {
        char entry[21];
        // Every entry must be exactly 20 bytes: a ten-digit offset, a five-digit generation, 'n',
        // and a space plus newline. The 21st byte of the buffer only holds snprintf's terminator.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        table.append(entry, 20);
    }
    table.append("trailer\n<< /Size ");
    AppendInteger(table, m_offsets.size() + 1);
    table.append(" /Root 1 0 R /Info 5 0 R >>\nstartxref\n");
    AppendInteger(table, xref);
    table.append("\n%%EOF\n");
    write(table);
    return !m_failed;
}

}  // namespace kestro::report
