#include "game/qa/QAProcessFacts.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace CorvaneSDKSlim::QAReport {

ProcessMemory ReadProcessMemory() {
    ProcessMemory m;
    // statm: total program size, then resident pages. Read into the stack: the recorder samples
    // every second and a stream would allocate its buffer each time.
    long long size = 0, resident = 0;
    if (const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC); fd >= 0) {
        char text[128];
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (n > 0) {
            text[n] = '\0';
            if (std::sscanf(text, "%lld %lld", &size, &resident) == 2)
                m.residentBytes = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
        }
    }
    const struct mallinfo2 heap = mallinfo2();
    m.heapInUseBytes = static_cast<double>(heap.uordblks + heap.hblkhd);
    m.heapReservedBytes = static_cast<double>(heap.arena + heap.hblkhd);
    return m;
}

double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name may hold spaces; the fields after its closing parenthesis are plain.
    const size_t close = line.rfind(')');
    // The search runs from the right because the name itself may contain a parenthesis.
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // starttime is field 22 of the line; after the name come the state (3) and the others.
    for (int i = 3; i < 22 && fields >> field;)
        ++i;
    // The loop has skipped fields 3 to 21, so the next read is field 22. With an uptime of 1000.5
    // s and 99550 ticks at 100 per second, the age is 1000.5 - 995.5 = 5 s.
    long long startTicks = 0;
    double uptime = 0;
    std::ifstream up("/proc/uptime");
    if (!(fields >> startTicks) || !(up >> uptime))
        return 0;
    const double age = uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return age > 0 ? age : 0;
}

MachineFacts ReadMachineFacts() {
    MachineFacts f;
    struct utsname name {};
    if (uname(&name) == 0)
        f.os = std::string(name.sysname) + " " + name.release;
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0) {
            const size_t colon = line.find(':');
            f.cpu = colon == std::string::npos ? std::string()
                                               : line.substr(line.find_first_not_of(' ', colon + 1));
            break;
        }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure, which leaves the size at 0. Otherwise 4194304 pages of 4096
    // bytes give 16384.
    if (pages > 0 && pageSize > 0)
        f.memoryMB = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return f;
}

} // namespace CorvaneSDKSlim::QAReport
