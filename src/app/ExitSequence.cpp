#include "app/ExitSequence.h"

#include "app/TFrmFechaCaixa.h"
#include "core/Clock.h"
#include "core/DailyMaintenance.h"
#include "core/Session.h"
#include "data/Tdtm.h"
#include "operations/ControlRow.h"
#include "operations/DailyMaintenance.h"
#include "ui/ErrorHandler.h"
#include "ui/Prompt.h"

#include <cstdio>
#include <exception>

namespace kestro {

namespace {

// The statistics only help the optimiser: a refusal (a station's own login
// on a server may not) or a failure leaves them as they were and the exit
// goes on; the next day's run tries again.
void refreshStatistics(Tdtm& dtm)
{
    try {
        dtm.Write([](fb::Transaction& tx) { RefreshIndexStatistics(tx); });
    } catch (const fb::Error& e) {
        std::fprintf(stderr, "kestro: estatísticas dos índices não atualizadas: %s\n", qPrintable(e.engineText().isEmpty() ? e.message() : e.engineText()));
    }
}

}  // namespace

QDate OfferCashClosing(QWidget* parent, const Session& session)
{
    const ControlRow control = Tdtm::instance().Read([](fb::Transaction& tx) { return ReadControlRow(tx); });
    if (control.cashierCode != 0 && control.cashierCode == session.userCode())
        (new TFrmFechaCaixa(session.userName(), parent))->exec();
    return control.lastMaintenance;
}

bool RunExitSequence(QWidget* parent, const Session& session)
{
    try {
        Tdtm& dtm = Tdtm::instance();
        const QDate lastMaintenance = OfferCashClosing(parent, session);

        // Checked here only to spare a write transaction on every later exit
        // of the day; the run checks again under its claim on the control row.
        const QDate today = Today();
        if (MaintenanceDue(today, lastMaintenance)) {
            const MaintenanceReport report = dtm.Write(
                [&](fb::Transaction& tx) { return RunDailyMaintenance(tx, today); });
            // Said after the commit: these cheques stay where they are, and
            // the exit goes on.
            if (!report.leftInPlace.isEmpty())
                Prompt::Warning(DescribeChequesLeftInPlace(report.leftInPlace));
            if (report.outcome == MaintenanceReport::Outcome::Ran)
                refreshStatistics(dtm);
        }
        return true;
    } catch (const std::exception& e) {
        ShowUnhandledError(e);
        return false;
    }
}

}  // namespace kestro
