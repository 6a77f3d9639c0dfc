#include "MemoryInUse.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

namespace {

// The allocator's own account over all its arenas, from its report's totals: what it got from the system
// less what lies free in it, plus the large allocations mapped apart. mallinfo2 counts the main arena only,
// and misses what the program's other threads allocate.
double heapInUse() {
    char *report = nullptr;
    size_t length = 0;
    FILE *out = open_memstream(&report, &length);
    if (!out)
        return 0;
    (void)malloc_info(0, out);
    std::fclose(out);
    const std::string text(report, length);
    std::free(report);
    // The totals follow the last arena's report.
    const auto total = [&text](const char *tag) {
        const size_t at = text.rfind(tag);
        if (at == std::string::npos)
            return 0.0;
        const size_t size = text.find("size=\"", at);
        return size == std::string::npos ? 0.0 : std::strtod(text.c_str() + size + 6, nullptr);
    };
    return total("<system type=\"current\"") - total("<total type=\"fast\"") - total("<total type=\"rest\"") +
           total("<total type=\"mmap\"");
}

double residentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// The kernel's count of resident anonymous pages, "RssAnon:" in /proc/self/status.
double anonymousResidentKiB() {
    double kib = 0;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "RssAnon: %lf", &kib) == 1)
                break;
        std::fclose(status);
    }
    return kib;
}

} // namespace

MemoryInUse MemoryInUse::now() {
    return {residentBytes() / 1024.0, anonymousResidentKiB(), heapInUse() / 1024.0};
}

} // namespace bench
