#pragma once

// Compiles a function twice: for processors with AVX2 and for any x86-64,
// the program picking one as it loads. The thread sanitizer cannot run that
// resolver, so its builds keep the plain one.
#if defined(__SANITIZE_THREAD__) || !defined(__x86_64__)
#define KORVEL_TARGET_CLONES
#else
#define KORVEL_TARGET_CLONES __attribute__((target_clones("avx2", "default")))
#endif
