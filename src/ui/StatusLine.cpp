#include "ui/StatusLine.h"

#include "core/Clock.h"

namespace kestro {

QString SavedAtText(const QString& done)
{
    return done + QStringLiteral(" às ") + Now().toString(QStringLiteral("HH:mm"));
}

QString ChequeSavedText(int chequeNumber, const QString& drawer, const QString& what)
{
    // One pass over the pattern: a name is never read as a placeholder.
    return QStringLiteral("Cheque %1%2 — %3")
        .arg(QString::number(chequeNumber), drawer.isEmpty() ? QString() : QStringLiteral(" de ") + drawer, what);
}

StatusLine::StatusLine(const QString& objectName, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
}

void StatusLine::showSaved(const QString& done) { setText(SavedAtText(done)); }

}  // namespace kestro
