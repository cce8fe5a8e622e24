#pragma once
// Marks a kernel routine that must stay a real call: the optimiser may neither inline it nor
// use what it knows of its body at the call site (as when the published program's files are
// compiled separately).
#if defined(__GNUC__) && !defined(__clang__)
#define KV_APPEL_REEL __attribute__((noipa))
#else
#define KV_APPEL_REEL __attribute__((noinline))
#endif
