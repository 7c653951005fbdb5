/*
 * Raises two glibc malloc thresholds; setting either one also stops glibc from adjusting the mmap
 * threshold itself.
 */
#include "SarvuYdin/alusta/muistinpalautus.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace Muistinpalautus {

void pidäVapautettuMuisti()
{
#if defined(__GLIBC__) && defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
#endif
}

} // namespace Muistinpalautus
