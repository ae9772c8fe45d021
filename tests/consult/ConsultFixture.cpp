/*
 * Builds the consultation station and the key and mouse helpers declared with it. Windows opened
 * through show are kept as guarded pointers and deleted in the destructor. The filter helpers pick
 * a criterion with Down and Enter before typing its value.
 */
#include "ConsultFixture.h"

#include "core/Clock.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kestro::test {

// Sets the clock, the staff and the data module, then inserts the location and keeps the key the
// insert returns.
Consulting::Consulting()
{
    at(QDateTime(kToday, QTime(9, 30))).withStaff().withDataModule();
    notary = scalar("insert into LOCAL (CD_LOCAL, NOME_LOCAL) values (1, 'CARTÓRIO') returning CD_LOCAL").toInt();
}

Consulting::~Consulting()
{
    // QPointer turns null if a window was already deleted elsewhere, and deleting null does
    // nothing.
    for (const QPointer<QWidget>& w : m_windows)
        delete w.data();
}

void Consulting::show(QWidget* window)
{
    m_windows.append(window);
    window->resize(1200, 800);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window did not become active");
}

void Consulting::activate(QWidget* window)
{
    QApplication::processEvents();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window did not become active");
}

void ChooseAndType(QWidget* window, FilterCriterion criterion, const QString& value)
{
    // One Down per position plus one: criterion 0 takes one press, criterion 2 takes three.
    for (int i = 0; i <= int(criterion); ++i)
        KeyToWindow(window, Qt::Key_Down);
    KeyToWindow(window, Qt::Key_Return);
    TypeToWindow(window, value);
    KeyToWindow(window, Qt::Key_Return);
}

void AddCriterion(QWidget* window, FilterCriterion criterion, const QString& value)
{
    ChooseAndType(window, criterion, value);
    KeyToWindow(window, Qt::Key_Return);
}

void ClickButton(QWidget* window, const char* name) { Click(Find<QPushButton>(window, QString::fromLatin1(name))); }

void RightClick(QWidget* widget, const QPoint& at)
{
    QWidget* top = widget->window();
    // Sent to the top-level window's handle at the widget point mapped into it, so it passes
    // through the window system.
    QTest::mouseClick(top->windowHandle(), Qt::RightButton, {}, widget->mapTo(top, at));
}

QString LabelText(QWidget* window, const char* name) { return Find<QLabel>(window, QString::fromLatin1(name))->text(); }

QList<int> ChequeNumbers(Grid* grid)
{
    QList<int> numbers;
    for (int r = 0; r < grid->rows()->rowCount(); ++r)
        numbers << grid->rows()->value(r, QStringLiteral("NUM_CHEQUE")).toInt();
    return numbers;
}

}  // namespace kestro::test
