#pragma once
// Random bytes from the operating system's source (getrandom(2), else /dev/urandom): for values
// that must differ between installations and machines, never for anything a seed should repeat.
#include <cstddef>

namespace engine {

// Fills `size` bytes; false (and the buffer left unspecified) when the system gives none.
bool OsRandomBytes(void* out, std::size_t size);

} // namespace engine
