#pragma once
// What the QA report measures of the process and the machine: resident memory (/proc/self/statm),
// the heap (mallinfo2), and the facts of the operating system, processor and memory size.
#include <string>

namespace CorvaneSDKSlim::QAReport {

struct ProcessMemory {
    double residentBytes = 0;     // pages in RAM: the "total used memory"
    double heapInUseBytes = 0;    // allocated and not freed
    double heapReservedBytes = 0; // taken from the system for the heap, in use or not
};

ProcessMemory ReadProcessMemory();

// Seconds since the process started (/proc/self/stat against /proc/uptime); 0 when unknown.
double SecondsSinceProcessStart();

struct MachineFacts {
    std::string os;  // "Linux 6.1.0-18-amd64"
    std::string cpu; // the processor's model name
    long long memoryMB = 0;
};

MachineFacts ReadMachineFacts();

} // namespace CorvaneSDKSlim::QAReport
