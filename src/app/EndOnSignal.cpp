#include "app/EndOnSignal.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kestro {

namespace {

int g_pipe[2] = {-1, -1};
bool g_ending = false;

void onSignal(int signal)
{
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    // Nothing else is safe here; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

void install(int signal, void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void endNow(int signal)
{
    if (g_ending)
        return;
    g_ending = true;
    std::fprintf(stderr, "kestro: encerrado pelo sinal %s\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
    // A second signal while the ending hangs ends the process at once.
    install(SIGTERM, SIG_DFL);
    install(SIGINT, SIG_DFL);
    // Open dialogs answer "cancel"; every event loop then returns, the
    // ones still to come as well, so main() destroys the windows (whose
    // transactions roll back) and then the data module (which detaches).
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->hide();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    QApplication::exit(0);
}

}  // namespace

void EndOnTerminationSignals()
{
    if (g_pipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        std::perror("kestro: socketpair");
        return;
    }
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte = 0;
        int signal = SIGTERM;
        while (::read(g_pipe[0], &byte, 1) == 1)
            signal = byte;
        endNow(signal);
    });
    install(SIGTERM, onSignal);
    install(SIGINT, onSignal);
}

bool EndingOnSignal() { return g_ending; }

}  // namespace kestro
