#pragma once

#include <QString>

namespace kestro::test {

// What the user does in the print preview that the next click opens: looks
// at how many pages it shows, saves it as a PDF at `path` ("Salvar PDF" and
// the file dialog) and closes it. The page count is written to `pages`.
void SavePdfFromNextPreview(const QString& path, int* pages = nullptr);

}  // namespace kestro::test
