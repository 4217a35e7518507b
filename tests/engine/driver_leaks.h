#pragma once
// Mesa's OpenGL drivers keep allocations they never free, and are unloaded
// before the leak check runs, so not even their names can be suppressed.
// A test that draws with OpenGL holds an IgnoreDriverLeaks while it does;
// what it allocates then is left out of the leak check. The same drawing on
// the software renderer is checked in full elsewhere.

#if defined(__SANITIZE_ADDRESS__)
#define QUILLMERE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMERE_LEAK_CHECKED 1
#endif
#endif

#ifdef QUILLMERE_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>

class IgnoreDriverLeaks {
public:
    IgnoreDriverLeaks() { __lsan_disable(); }
    ~IgnoreDriverLeaks() { __lsan_enable(); }
    IgnoreDriverLeaks(const IgnoreDriverLeaks&) = delete;
    IgnoreDriverLeaks& operator=(const IgnoreDriverLeaks&) = delete;
};
#else
class IgnoreDriverLeaks {
public:
    // User-provided, so that a const one needs no initialiser.
    IgnoreDriverLeaks() {}
};
#endif
