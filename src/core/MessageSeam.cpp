/*
 * Sends messages through a global pointer to the installed seam. When none is installed, a
 * fallback prints to standard error and answers with SafeAnswer. Installing swaps the pointer and
 * returns the previous one, so a caller can put it back afterwards.
 */
#include "core/MessageSeam.h"

#include <cstdio>

namespace kestro {

MessageAnswer SafeAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::Yes:
        return MessageAnswer::Yes;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::YesCancel:
    case MessageButtons::OkCancel:
        return MessageAnswer::Cancel;
    }
    // Reached only for a value outside the enumeration, which then gets Cancel.
    return MessageAnswer::Cancel;
}

namespace {
class StderrSeam final : public MessageSeam {
public:
    MessageAnswer show(MessageKind, const QString& text, MessageButtons buttons) override
    {
        // Carriage returns become line feeds, so a text broken with "\r" prints as separate lines
        // on the console.
        std::fprintf(stderr, "%s\n", qPrintable(QString(text).replace(u'\r', u'\n')));
        return SafeAnswer(buttons);
    }
    void beep() override { }
};

StderrSeam g_fallback;
MessageSeam* g_installed = nullptr;
}  // namespace

MessageSeam& Messages() { return g_installed ? *g_installed : g_fallback; }

MessageSeam* InstallMessageSeam(MessageSeam* seam)
{
    MessageSeam* previous = g_installed;
    g_installed = seam;
    return previous;
}

}  // namespace kestro
