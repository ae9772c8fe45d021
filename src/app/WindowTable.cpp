/*
 * Maps each window class name to a function that creates that window, so a command can open a
 * window by name. The table is one function-local static hash, filled on first use and shared by
 * the lookup and the registration, so a factory added at run time stays for the rest of the
 * program. Most entries come from two templates that differ only in whether the constructor also
 * takes the session. Entries that need the command's argument are written as lambdas.
 */
#include "app/WindowTable.h"

#include "app/TFrmMsgDestino.h"
#include "app/TFrmSobre.h"

#include "clients/TFrmCliAlt.h"
#include "clients/TFrmCliBloq.h"
#include "clients/TFrmCliCad.h"
#include "clients/TFrmCliDbloq.h"
#include "clients/TFrmCliExc.h"
#include "consult/TFrmChqBus.h"
#include "consult/TFrmChqLoc.h"
#include "consult/TFrmChqPropCons.h"
#include "consult/TFrmCliBus.h"
#include "custody/TFrmChqAltSitCaixa.h"
#include "custody/TFrmChqAlteracao.h"
#include "custody/TFrmChqDep.h"
#include "custody/TFrmChqExc.h"
#include "intake/TFrmChqBusPla.h"
#include "intake/TFrmChqInc.h"
#include "intake/TFrmChqIncANTIGO.h"
#include "intake/TFrmChqIncAtualizacao.h"
#include "lifecycle/TFrmChqneg.h"
#include "panel/TFrmPainel.h"
#include "registries/TFrmBcoAlt.h"
#include "registries/TFrmBcoCad1.h"
#include "registries/TFrmBcoCons.h"
#include "registries/TFrmCadDiasDevol1.h"
#include "registries/TFrmCadEmpresa.h"
#include "registries/TFrmLocCad.h"
#include "registries/TFrmPrecoDiesel.h"
#include "registries/TFrmSitCad.h"
#include "registries/TFrmSuporte.h"
#include "registries/TFrmUsrAlt.h"
#include "registries/TFrmUsrCad.h"
#include "registries/TFrmUsrCons.h"
#include "reportwindows/TFrmAuditoria.h"
#include "reportwindows/TFrmChqDt.h"
#include "reportwindows/TFrmChqLogRel.h"
#include "reportwindows/TFrmChqRecHj.h"
#include "reportwindows/TFrmChqSit.h"
#include "reportwindows/TFrmCliRel.h"
#include "reportwindows/TFrmPlaRel.h"

#include "ui/Guard.h"

#include <QHash>

namespace kestro {

namespace {
// Ignores both the argument and the session. It only fits windows whose constructor takes just the
// parent.
template <class Window> QWidget* make(QWidget* parent, const QString&, Session&) { return new Window(parent); }

// For windows whose constructor takes the session first, then the parent. The window gets the
// session by reference, not a copy of it.
template <class Window> QWidget* makeInSession(QWidget* parent, const QString&, Session& session)
{
    return new Window(session, parent);
}

// Every window a menu item or a tool-bar button opens, by class name. Wiring a
// new window is one line here; the command table says how it opens.
QHash<QString, WindowFactory>& factories()
{
    // Built once, on the first call to factories(). C++ makes that first initialisation happen
    // once even if calls race. Every later lookup and insert works on this same hash.
    static QHash<QString, WindowFactory> table = {
        {"TFrmUsrCad", make<TFrmUsrCad>},
        {"TFrmUsrAlt", make<TFrmUsrAlt>},
        {"TFrmUsrCons", make<TFrmUsrCons>},
        {"TFrmCliCad", make<TFrmCliCad>},
        {"TFrmCliAlt", make<TFrmCliAlt>},
        {"TFrmCliExc", make<TFrmCliExc>},
        {"TFrmCliBloq", make<TFrmCliBloq>},
        {"TFrmCliDbloq", make<TFrmCliDbloq>},
        {"TFrmChqInc", makeInSession<TFrmChqInc>},
        {"TFrmChqIncAtualizacao", makeInSession<TFrmChqIncAtualizacao>},
        {"TFrmChqIncANTIGO", makeInSession<TFrmChqIncANTIGO>},
        {"TFrmChqBusPla", make<TFrmChqBusPla>},
        {"TFrmChqneg", makeInSession<TFrmChqneg>},
        {"TFrmChqAltSitCaixa", makeInSession<TFrmChqAltSitCaixa>},
        {"TFrmChqAlteracao", make<TFrmChqAlteracao>},
        {"TFrmChqExc", make<TFrmChqExc>},
        // The tool button " Lista Cheques a Depositar Hoje" opens the desk on
        // yesterday and today, listed once the window is up.
        {"TFrmChqDep",
         [](QWidget* parent, const QString& argument, Session&) -> QWidget* {
             auto* desk = new TFrmChqDep(parent);
             // Only the exact argument "HOJE" lists the day's cheques; any other argument,
             // including an empty one, opens the desk idle. The call is queued with the desk as
             // its context. It runs once control is back in the event loop, after the caller has
             // shown the window, and it is dropped if the desk is deleted before then.
             if (argument == QLatin1String("HOJE"))
                 QMetaObject::invokeMethod(desk, [desk] { Guarded([&] { desk->Hoje(); }); }, Qt::QueuedConnection);
             return desk;
         }},
        {"TFrmBcoCad1", make<TFrmBcoCad1>},
        {"TFrmBcoAlt", make<TFrmBcoAlt>},
        {"TFrmBcoCons", make<TFrmBcoCons>},
        {"TFrmLocCad", make<TFrmLocCad>},
        {"TFrmSitCad", make<TFrmSitCad>},
        {"TFrmSuporte",
         [](QWidget* parent, const QString& target, Session&) -> QWidget* { return new TFrmSuporte(parent, target); }},
        {"TFrmCadDiasDevol1", make<TFrmCadDiasDevol1>},
        {"TFrmCadEmpresa", make<TFrmCadEmpresa>},
        {"TFrmPrecoDiesel", makeInSession<TFrmPrecoDiesel>},
        {"TFrmChqLoc", make<TFrmChqLoc>},
        {"TFrmChqBus", make<TFrmChqBus>},
        {"TFrmCliBus", make<TFrmCliBus>},
        {"TFrmChqPropCons", make<TFrmChqPropCons>},
        {"TFrmSobre", make<TFrmSobre>},
        {"TFrmMsgDestino", make<TFrmMsgDestino>},
        {"TFrmChqRecHj", make<TFrmChqRecHj>},
        {"TFrmChqDt", make<TFrmChqDt>},
        {"TFrmPlaRel", make<TFrmPlaRel>},
        {"TFrmChqSit", make<TFrmChqSit>},
        {"TFrmChqLogRel", make<TFrmChqLogRel>},
        {"TFrmCliRel", make<TFrmCliRel>},
        {"TFrmAuditoria", make<TFrmAuditoria>},
        {"TFrmPainel", make<TFrmPainel>},
    };
    // A reference, so RegisterWindowFactory's insert changes the same table that FindWindowFactory
    // reads.
    return table;
}
}  // namespace

// QHash::value returns a default-constructed std::function for an unknown name, and that function
// is empty. Callers must test it before calling, or the call throws std::bad_function_call.
WindowFactory FindWindowFactory(const QString& windowClass) { return factories().value(windowClass); }

void RegisterWindowFactory(const QString& windowClass, WindowFactory factory)
{
    // insert replaces any factory already under that name, built-in ones included. The last
    // registration wins.
    factories().insert(windowClass, std::move(factory));
}

}  // namespace kestro
