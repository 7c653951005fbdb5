#pragma once
// How the process hands freed memory back to the system. The page is laid out
// again on every edit: a song of a thousand bars builds and frees some
// megabytes each time. By default the C library gives back every freed run
// above 128 KiB at once, so the next layout takes the same pages from the
// system again and the kernel clears each one; a long song then costs many
// times more per bar than a short one. Keeping up to 64 MiB of freed memory
// for reuse makes layouts cost in proportion to their bars.

namespace Muistinpalautus {

// Freed memory up to 64 MiB stays with the process; allocations of up to
// 16 MiB come from that memory instead of mappings of their own. Call once,
// at the start of a program that lays pages out again and again. Does
// nothing where the C library has no such setting.
void pidäVapautettuMuisti();

} // namespace Muistinpalautus
