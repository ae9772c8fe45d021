#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kestro {

// A save that leaves the window open says so on one line of the window, so
// that the operator sees it went through without a box to close: what was
// saved and when, "Cheque 123 de FULANO — R$ 50,00 salvo às 14:05".

// The line, empty until something is saved; plain text, so that a name is
// never read as markup.
QLabel* MakeSavedLine(const QString& objectName, QWidget* parent);

// "<what> <saved> às HH:mm" by the station's clock; `saved` agrees with
// what was saved ("salvo", "salva", "salvos").
QString SavedLineText(const QString& what, const QString& saved = QStringLiteral("salvo"));
void ShowSaved(QLabel* line, const QString& what, const QString& saved = QStringLiteral("salvo"));

}  // namespace kestro
