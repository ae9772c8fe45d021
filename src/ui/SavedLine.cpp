/*
 * Builds the one-line label a window uses to confirm a save, and fills it with what was saved plus
 * the hour and minute of the program's clock.
 */
#include "ui/SavedLine.h"

#include "core/Clock.h"

#include <QLabel>

namespace kestro {

QLabel* MakeSavedLine(const QString& objectName, QWidget* parent)
{
    auto* line = new QLabel(parent);
    line->setObjectName(objectName);
    line->setTextFormat(Qt::PlainText);
    return line;
}

QString SavedLineText(const QString& what, const QString& saved)
{
    // Now() is read at each call, so the time shown is that of this save: "Cheque 123" with
    // "salvo" gives "Cheque 123 salvo às 14:05".
    return what + u' ' + saved + QStringLiteral(" às ") + Now().toString(QStringLiteral("HH:mm"));
}

void ShowSaved(QLabel* line, const QString& what, const QString& saved)
{
    if (line)
        line->setText(SavedLineText(what, saved));
}

}  // namespace kestro
