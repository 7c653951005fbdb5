#pragma once
// Whether the program is built with a sanitizer that reserves terabytes of
// address space for its shadow memory: such a helper (pdfprosessi.h) cannot
// start under a memory limit, and its allocator may not be replaced.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TESSIVO_MUISTIRAJATON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TESSIVO_MUISTIRAJATON 1
#endif
#endif
