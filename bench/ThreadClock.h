#pragma once
// The calling thread's CPU time in seconds. The machine the benchmarks run on is shared: a
// figure and its floor timed on this clock in the same iteration keep their ratio when other
// work takes the processor away.
#include <time.h>

struct ThreadClock {
    static double now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
};
