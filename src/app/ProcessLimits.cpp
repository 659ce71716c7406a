#include "app/Application.h"

#include <csignal>

void KestrovaApplication::prepareProcess() {
    // By default the kernel ends a process whose write passes its file-size limit, with every
    // unsaved edit of every window and the staged file of the save left behind. Ignored, the write
    // fails with EFBIG: the save stops, removes its staged file and says why.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}
