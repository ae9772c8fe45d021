#pragma once

#include <QString>
#include <QStringList>

namespace kestro::test {

// The text of a PDF file as pdftotext (poppler-utils) reads it, keeping the
// layout of each line; one entry per page. Empty when the file cannot be
// read, with a warning that says why.
QStringList PdfPages(const QString& path);

}  // namespace kestro::test
