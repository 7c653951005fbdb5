#pragma once
// The helper's count of allocations that failed (tessivo-pdfsivut). Under
// its memory limit an engine that cannot get the memory for a page's
// picture may leave the picture out and draw the rest as if nothing were
// missing, and one that cannot go on may crash: the count tells such a page
// from a whole one, and such a crash from any other.

#include <QtGlobal>

namespace Muistivahti {

// How many allocations have failed so far; zero where the allocator is not
// watched (under the sanitizers, which replace it themselves).
quint64 epäonnistuneita();

// Makes a crash that follows a failed allocation end the helper with
// `koodi`, so that its reader can tell it ran out of memory.
void kaatuminenMuistinPuutteena(int koodi);

} // namespace Muistivahti
