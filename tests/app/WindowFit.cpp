#include "WindowFit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTabBar>
#include <QWidget>

namespace kestro::test {

namespace {

// The program's windows are tried on the stations' screen: the offscreen
// platform, which CTest uses, is given one screen of 1366 x 768 before the
// application starts (its default is 800 x 600). Another platform (Xvfb) is
// left with the screen it has.
struct StationScreen {
    StationScreen()
    {
        if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
            return;
        // One file per run: test programs of other work trees may start at
        // the same moment. The platform reads it while the application
        // starts; it goes when the program ends.
        path = QDir::temp().filePath(QStringLiteral("kestro-offscreen-%1x%2-%3.json")
                                         .arg(kStationScreenWidth)
                                         .arg(kStationScreenHeight)
                                         .arg(QCoreApplication::applicationPid()));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(QStringLiteral("{\"screens\": [{\"name\": \"estacao\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                  "\"height\": %2}]}\n")
                       .arg(kStationScreenWidth)
                       .arg(kStationScreenHeight)
                       .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    }
    ~StationScreen()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
    StationScreen(const StationScreen&) = delete;
    StationScreen& operator=(const StationScreen&) = delete;

    QString path;
};
const StationScreen stationScreen;

// Parts of Qt's composite widgets (a combo's list, a spin box's edit, a
// view's headers and editors, a tab bar's scroll buttons) are sized by the
// widget that holds them: only the whole widget is a control here.
bool InsideComposite(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p)
            || qobject_cast<const QCalendarWidget*>(p))
            return true;
    }
    return false;
}

bool NotAControl(const QWidget* w)
{
    return w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QScrollBar*>(w)
        || qobject_cast<const QSizeGrip*>(w) || qobject_cast<const QMenu*>(w) || w->isWindow();
}

// The smallest size a layout gives the widget (as QLayout computes it).
QSize LayoutMinimum(const QWidget* w)
{
    const QSize hint = w->sizeHint();
    const QSize minHint = w->minimumSizeHint();
    const QSizePolicy policy = w->sizePolicy();
    QSize s(0, 0);
    if (policy.horizontalPolicy() != QSizePolicy::Ignored)
        s.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag ? minHint.width()
                                                                       : qMax(hint.width(), minHint.width()));
    if (policy.verticalPolicy() != QSizePolicy::Ignored)
        s.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag ? minHint.height()
                                                                      : qMax(hint.height(), minHint.height()));
    s = s.boundedTo(w->maximumSize());
    if (w->minimumWidth() > 0)
        s.setWidth(w->minimumWidth());
    if (w->minimumHeight() > 0)
        s.setHeight(w->minimumHeight());
    return s.expandedTo(QSize(0, 0));
}

// The part of the screen in which `w` can be seen: the rectangles of its
// ancestors up to its window, then the MDI viewport the window sits in (a
// child window) or the screen (a dialog, the main window).
QRect VisibleArea(const QWidget* w)
{
    QRect area = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        area &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow())
            break;
    }
    if (const QScreen* screen = w->screen())
        area &= screen->geometry();
    return area;
}

QString Describe(const QWidget* w)
{
    QString text = QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    for (const char* property : {"text", "title"}) {
        const QVariant value = w->property(property);
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            return text + QStringLiteral(" '%1'").arg(value.toString().left(30));
    }
    return text;
}

}  // namespace

QStringList MisfitControls(QWidget* window)
{
    QStringList misfits;
    const QString windowName = window->windowTitle().isEmpty() ? Describe(window) : window->windowTitle();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || NotAControl(w) || InsideComposite(w, window))
            continue;
        bool skip = false;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            skip = skip || NotAControl(p);
        if (skip)
            continue;
        const QSize minimum = LayoutMinimum(w);
        if (w->width() < minimum.width() || w->height() < minimum.height())
            misfits << QStringLiteral("%1: %2 is %3x%4, needs %5x%6")
                           .arg(windowName, Describe(w))
                           .arg(w->width())
                           .arg(w->height())
                           .arg(minimum.width())
                           .arg(minimum.height());
        const QRect whole(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!w->size().isEmpty() && VisibleArea(w) != whole)
            misfits << QStringLiteral("%1: %2 is not wholly in sight (%3,%4 %5x%6, seen %7x%8)")
                           .arg(windowName, Describe(w))
                           .arg(whole.x())
                           .arg(whole.y())
                           .arg(whole.width())
                           .arg(whole.height())
                           .arg(VisibleArea(w).width())
                           .arg(VisibleArea(w).height());
    }
    return misfits;
}

}  // namespace kestro::test
