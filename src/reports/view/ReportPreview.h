#pragma once

#include "reports/Report.h"

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace kestro::report {

// Shows the report in the print preview, modal until the user closes it.
// From it the user prints (the print dialog, which also prints to a file) or
// saves a PDF ("Salvar PDF"). Each drawing reads the report's rows anew.
void ShowPrintPreview(const Report& report, QWidget* parent);

// Prints at once on the default printer, with a window that follows the
// pages and can cancel. Without a printer it says so and prints nothing.
// Returns true when every page went to the printer.
bool PrintOnDefaultPrinter(const Report& report, QWidget* parent);

// What the station prints on when it prints at once: nullptr when it has no
// printer. The program asks the system for its default printer; a station
// may be pointed elsewhere (a PDF file, for tests). An empty function gives
// the system's back.
using DefaultPrinterSource = std::function<std::unique_ptr<QPrinter>()>;
void InstallDefaultPrinter(DefaultPrinterSource source);

// The text shown when there is no printer to print on.
QString NoPrinterMessage();

}  // namespace kestro::report
