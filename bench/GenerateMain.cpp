// kestro-generate: a database the size of a busy station after ten years.
//
//   kestro-generate PATH [--cheques N] [--today AAAA-MM-DD] [--seed N] [--no-forced-writes]

#include "StationGenerator.h"

#include "core/Clock.h"
#include "data/FbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <exception>

namespace {

// Prints the Portuguese help to stderr and returns 2, the exit code main uses for every
// command-line mistake.
int Usage(QTextStream& err)
{
    err << "Uso: kestro-generate BANCO [--cheques N] [--today AAAA-MM-DD] [--seed N] [--no-forced-writes]\n"
           "  cria BANCO (arquivo novo) e o enche como um posto movimentado depois de dez anos:\n"
           "  N cheques em CHEQUE (padrão 1000000), N/10 clientes, N arquivados em CHEQUE_PAGO,\n"
           "  históricos, despesas, quitações e consultas; a manutenção diária do dia --today\n"
           "  (padrão: hoje) move N/100 cheques de 2 para 3.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program name, leaving only the user's arguments.
    const QStringList args = app.arguments().mid(1);

    QString path;
    kestro::bench::GeneratorOptions options;
    options.today = kestro::Today();
    // Forced writes stay on unless --no-forced-writes is given.
    bool forcedWrites = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Consumes the next argument by advancing i, so the loop skips it. With no argument left
        // it returns an empty QString, which then fails its conversion; a bare "--seed" at the end
        // is reported as invalid.
        auto value = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        bool ok = true;
        if (arg == QLatin1String("--cheques")) {
            options.shape.cheques = value().toInt(&ok);
            // Sizes below 100 are rejected. For example, "--cheques 50" converts but sets ok to
            // false and leads to the usage text.
            ok = ok && options.shape.cheques >= 100;
        } else if (arg == QLatin1String("--today")) {
            options.today = QDate::fromString(value(), Qt::ISODate);
            ok = options.today.isValid();
        } else if (arg == QLatin1String("--seed")) {
            options.seed = value().toULongLong(&ok);
        } else if (arg == QLatin1String("--no-forced-writes")) {
            forcedWrites = false;
        } else if (!arg.startsWith(QLatin1String("--")) && path.isEmpty()) {
            path = arg;
        } else {
            ok = false;
        }
        if (!ok) {
            err << "Argumento inválido: " << arg << "\n";
            return Usage(err);
        }
    }
    if (path.isEmpty())
        return Usage(err);
    // An existing file is refused, so the generator only ever fills a new database.
    if (QFileInfo::exists(path)) {
        err << "O arquivo " << path << " já existe.\n";
        return 2;
    }

    // Progress lines go to stderr, flushed at once, so they show while the run goes on and stay
    // apart from the summary on stdout.
    options.progress = [&](const QString& line) { err << line << "\n" << Qt::flush; };
    QElapsedTimer clock;
    clock.start();
    try {
        const auto counts = kestro::bench::CreateStationDatabase(path, options, forcedWrites);
        // The elapsed milliseconds become seconds with one decimal; for example, 83456 ms prints
        // as "83.5".
        out << QStringLiteral("%1: %2 clientes (%3 bloqueados), %4 cheques, %5 arquivados, %6 históricos de situação, "
                              "%7 de local, %8 despesas, %9 quitações, %10 consultas; a manutenção de %11 move %12 "
                              "cheques; %13 s\n")
                   .arg(path)
                   .arg(counts.clients)
                   .arg(counts.blockedClients)
                   .arg(counts.cheques)
                   .arg(counts.archived)
                   .arg(counts.chequeHistory)
                   .arg(counts.locationHistory)
                   .arg(counts.expenses)
                   .arg(counts.payments)
                   .arg(counts.consultations)
                   .arg(options.today.toString(Qt::ISODate))
                   .arg(counts.dueForClearing)
                   .arg(clock.elapsed() / 1000.0, 0, 'f', 1);
    } catch (const kestro::fb::Error& e) {
        // Database errors print their own message. Both kinds of failure exit with 1, apart from
        // the 2 used for usage errors.
        err << "Erro do banco de dados: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "Erro: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
