/*
 * Maps registry window class names to their factories and opens a registry window by class name.
 * An opener installed by the main window takes over entirely. Until one is installed,
 * OpenChildWindow looks for an MDI area above `from` and raises the window of that class if one is
 * already open there. Otherwise it creates a new window, tagged with its class, either inside that
 * area or on its own.
 */
#include "registries/RegistryWindows.h"

#include "registries/TFrmBcoAlt.h"
#include "registries/TFrmBcoCad1.h"
#include "registries/TFrmBcoCons.h"
#include "registries/TFrmCadDiasDevol1.h"
#include "registries/TFrmCadEmpresa.h"
#include "registries/TFrmLocCad.h"
#include "registries/TFrmSitCad.h"
#include "registries/TFrmSuporte.h"
#include "registries/TFrmUsrAlt.h"
#include "registries/TFrmUsrCad.h"
#include "registries/TFrmUsrCons.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace kestro {

namespace {
// Factory for windows whose constructor takes only a parent; the argument is ignored.
template <class Window>
QWidget* make(QWidget* parent, const QString&)
{
    return new Window(parent);
}

// A function-local static, built on first use; it stays empty until SetChildWindowOpener installs
// one.
ChildWindowOpener& installedOpener()
{
    static ChildWindowOpener opener;
    return opener;
}

// Walks from `from` up through its parents. At each level it prefers a main window whose central
// widget is an MDI area, and otherwise takes any MDI area found among that widget's descendants. A
// null `from` gives null.
QMdiArea* mdiAreaOf(QWidget* from)
{
    for (QWidget* w = from; w; w = w->parentWidget()) {
        if (auto* main = qobject_cast<QMainWindow*>(w))
            if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
                return area;
        if (auto* area = w->findChild<QMdiArea*>())
            return area;
    }
    return nullptr;
}
}  // namespace

const QList<QPair<QString, RegistryWindowFactory>>& RegistryWindowFactories()
{
    static const QList<QPair<QString, RegistryWindowFactory>> factories = {
        {QStringLiteral("TFrmBcoCad1"), make<TFrmBcoCad1>},
        {QStringLiteral("TFrmBcoAlt"), make<TFrmBcoAlt>},
        {QStringLiteral("TFrmBcoCons"), make<TFrmBcoCons>},
        {QStringLiteral("TFrmUsrCad"), make<TFrmUsrCad>},
        {QStringLiteral("TFrmUsrAlt"), make<TFrmUsrAlt>},
        {QStringLiteral("TFrmUsrCons"), make<TFrmUsrCons>},
        {QStringLiteral("TFrmSuporte"),
         [](QWidget* parent, const QString& argument) -> QWidget* { return new TFrmSuporte(parent, argument); }},
        {QStringLiteral("TFrmSitCad"), make<TFrmSitCad>},
        {QStringLiteral("TFrmLocCad"), make<TFrmLocCad>},
        {QStringLiteral("TFrmCadDiasDevol1"), make<TFrmCadDiasDevol1>},
        {QStringLiteral("TFrmCadEmpresa"), make<TFrmCadEmpresa>},
    };
    return factories;
}

// The search is linear in the table's order, and the first matching name wins; an unknown class
// gives an empty function, and OpenChildWindow then opens nothing.
RegistryWindowFactory FindRegistryWindowFactory(const QString& windowClass)
{
    for (const auto& [name, factory] : RegistryWindowFactories())
        if (name == windowClass)
            return factory;
    return {};
}

void SetChildWindowOpener(ChildWindowOpener opener) { installedOpener() = std::move(opener); }

void OpenChildWindow(const QString& windowClass, QWidget* from)
{
    if (installedOpener()) {
        installedOpener()(windowClass);
        return;
    }
    const RegistryWindowFactory factory = FindRegistryWindowFactory(windowClass);
    if (!factory)
        return;
    QMdiArea* area = mdiAreaOf(from);
    if (area) {
        for (QMdiSubWindow* sub : area->subWindowList()) {
            // Only windows that were tagged with their class when created here can match; windows
            // without the property are never reused.
            if (sub->widget() && sub->widget()->property("kestroWindowClass").toString() == windowClass) {
                sub->showNormal();
                area->setActiveSubWindow(sub);
                return;
            }
        }
    }
    // Created without a parent; addSubWindow then places it in the area.
    QWidget* window = factory(nullptr, {});
    window->setProperty("kestroWindowClass", windowClass);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!area) {
        window->show();
        return;
    }
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Deleting the window also deletes its frame, so no empty sub-window remains when the widget
    // closes itself.
    QObject::connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
    window->show();
    sub->show();
    area->setActiveSubWindow(sub);
}

}  // namespace kestro
