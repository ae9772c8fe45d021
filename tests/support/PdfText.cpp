/*
 * Runs the external pdftotext tool on the file, with its UTF-8 text sent to standard output, and
 * splits that text into pages.
 */
#include "support/PdfText.h"

#include <QProcess>

namespace kestro::test {

QStringList PdfPages(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                     QStringLiteral("-")});
    // A run that goes past 60 seconds, crashes or exits non-zero gives an empty list and a
    // warning.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitStatus() != QProcess::NormalExit
        || pdftotext.exitCode() != 0) {
        qWarning("pdftotext could not read %s: %s", qPrintable(path),
                 qPrintable(QString::fromLocal8Bit(pdftotext.readAllStandardError()) + pdftotext.errorString()));
        return {};
    }
    // Pages end with a form feed.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    // The form feed after the last page leaves an empty piece behind; it is dropped so that there
    // is one entry per page.
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

}  // namespace kestro::test
