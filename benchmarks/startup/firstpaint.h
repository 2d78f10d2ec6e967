#pragma once

// Reporting a first paint: the CLOCK_MONOTONIC time and the peak resident
// set size so far, on standard output, then ending the process at once so
// that no teardown is measured.
//
//   first_paint_ns=<ns> vm_hwm_kb=<kB>
//   title=<caption>            (only when a caption is given)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <unistd.h>

namespace startupbench {

inline long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// VmHWM from /proc/self/status in kB; -1 when it cannot be read.
inline long vmHwmKb()
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

// Takes both numbers first; title() is called only afterwards, so whatever
// it costs is not measured. It returns the caption to print or nullptr.
template <typename TitleFn>
[[noreturn]] void reportAndExit(TitleFn title)
{
    const long long ns = monotonicNs();
    const long kb = vmHwmKb();
    std::printf("first_paint_ns=%lld vm_hwm_kb=%ld\n", ns, kb);
    if (const char *caption = title())
        std::printf("title=%s\n", caption);
    std::fflush(stdout);
    _exit(0);
}

[[noreturn]] inline void reportAndExit()
{
    reportAndExit([] { return static_cast<const char *>(nullptr); });
}

} // namespace startupbench
