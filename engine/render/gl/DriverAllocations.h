#pragma once
// Marks a stretch of calls into the GL driver whose heap blocks are the driver's business. Mesa
// keeps (and on unload drops without freeing) blocks it made while a context was set up; under
// LeakSanitizer those would bury our own leaks in noise, so they are not tracked. Elsewhere this
// does nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::gl {

struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#else
    // User-provided, so a scope object is not flagged as unused.
    DriverAllocations() {}
    ~DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

} // namespace engine::gl
