// Hints to the system about how the program uses its memory.
#pragma once

#include <QtGlobal>

namespace platform {

// Asks for the whole 2 MiB stretches of a large, not yet used buffer to be
// backed by huge pages. Filling tens of megabytes of fresh memory otherwise
// takes a page fault for every 4 KiB, which costs more than the work done in
// it. A hint only: where the system has no such pages nothing changes.
void preferHugePages(void* data, qsizetype size);

}  // namespace platform
