// The most memory the process has held so far, in megabytes (its peak working set on Windows,
// its maximum resident set elsewhere), for the benchmarks that print a peak beside its goal.
#ifndef REZ_BENCH_PEAKMEMORY_H
#define REZ_BENCH_PEAKMEMORY_H

#ifdef _WIN32
#  include <windows.h>
#  include <psapi.h>
#else
#  include <sys/resource.h>
#endif

inline double peakMegabytes()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters;
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return -1;
    return double(counters.PeakWorkingSetSize) / (1024 * 1024);
#else
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
#endif
}

#endif // REZ_BENCH_PEAKMEMORY_H
