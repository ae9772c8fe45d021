// kestro-test-station: what one station does, run as a process of its own,
// for the tests in which two stations act at the same moment or a station is
// killed half-way through an operation.
//
//   kestro-test-station --ini INI --today AAAA-MM-DD --user CODE exit
//       the main window's exit sequence (RunExitSequence): the cash-closing
//       offer and, on the first exit of the day, the daily maintenance
//   kestro-test-station --ini INI --today AAAA-MM-DD --user CODE save-cheque DRAWER BEARER NUMBER BANK [OBS]
//       a cheque of R$ 150,00 as the counter saves it (SaveCheque in one
//       write transaction)
//
// The messages the program would show come out on standard error. Exit
// code: 0 done, 3 refused with a message, 1 failed, 2 wrong arguments.

#include "app/ExitSequence.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "core/UserError.h"
#include "data/Config.h"
#include "data/Tdtm.h"
#include "operations/ChequeEntry.h"
#include "operations/DieselPrice.h"
#include "ui/ErrorHandler.h"

#include <QApplication>

#include <cstdio>
#include <exception>

using namespace kestro;

namespace {

int SaveOneCheque(const Session& session, const QStringList& args)
{
    if (args.size() < 4)
        return 2;
    NewCheque cheque = PrepareNewCheque(session, Today());
    cheque.drawer = args[0].toInt();
    cheque.bearer = args[1].toInt();
    cheque.chequeNumber = args[2].toInt();
    cheque.bank = args[3].toInt();
    cheque.branch = QStringLiteral("0001");
    cheque.account = QStringLiteral("0012345");
    cheque.value = Money::fromCents(15000);
    cheque.remark = args.value(4);
    DeriveLitresAndTerm(cheque, session.dieselPrice());
    try {
        Tdtm::instance().Write([&](fb::Transaction& tx) { SaveCheque(tx, cheque); });
    } catch (const UserError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 3;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString ini;
    int user = 0;
    while (args.size() >= 2 && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        const QString value = args.takeFirst();
        if (option == QLatin1String("--ini"))
            ini = value;
        else if (option == QLatin1String("--today"))
            SetClockForTesting(QDateTime(QDate::fromString(value, Qt::ISODate), QTime(18, 0)));
        else if (option == QLatin1String("--user"))
            user = value.toInt();
        else
            return 2;
    }
    if (ini.isEmpty() || args.isEmpty())
        return 2;
    try {
        Tdtm dtm(KestroConfig::load(ini));
        Session session;
        session.logIn(user, QStringLiteral("ESTACAO DE TESTE"), AccessLevel::Manager);
        session.setDieselPrice(dtm.Read([](fb::Transaction& tx) { return ReadDieselPrice(tx); }));
        const QString command = args.takeFirst();
        if (command == QLatin1String("exit"))
            return RunExitSequence(nullptr, session) ? 0 : 1;
        if (command == QLatin1String("save-cheque"))
            return SaveOneCheque(session, args);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(ErrorMessageOf(e)));
        return 1;
    }
}
