#include "ui/StatusLine.h"

#include "core/Clock.h"

namespace kestro {

QString SavedAtText(const QString& done)
{
    return done + QStringLiteral(" às ") + Now().toString(QStringLiteral("HH:mm"));
}

StatusLine::StatusLine(const QString& objectName, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
}

void StatusLine::showSaved(const QString& done) { setText(SavedAtText(done)); }

}  // namespace kestro
