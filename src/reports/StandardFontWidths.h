#pragma once

#include <QtGlobal>

#include <array>

namespace kestro::report {

// The advance widths of Helvetica and Helvetica-Bold, in thousandths of the
// font size, by WinAnsiEncoding code (0 where the code has no glyph).
extern const std::array<quint16, 256> kHelveticaWidths;
extern const std::array<quint16, 256> kHelveticaBoldWidths;

// The characters outside Latin-1 that WinAnsiEncoding places in 128-159.
struct WinAnsiSpecial {
    char16_t unicode;
    quint8 code;
};
extern const std::array<WinAnsiSpecial, 27> kWinAnsiSpecials;

}  // namespace kestro::report
