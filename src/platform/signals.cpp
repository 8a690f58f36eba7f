// SIGXFSZ ignored in the program, back to its default in the programs it starts.
#include "platform/signals.h"

#include <signal.h>

namespace platform {

namespace {

void setDisposition(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void setSignalDispositions() { setDisposition(SIGXFSZ, SIG_IGN); }

void restoreDefaultSignalDispositions() { setDisposition(SIGXFSZ, SIG_DFL); }

}  // namespace platform
