#pragma once
// Reading a data file whole, refusing what is not one: a directory, a FIFO
// (which would block the start for ever), a device such as /dev/zero (which
// would eat all memory), or a file larger than any data file of the game.
#include <cstdint>
#include <string>

namespace engine {

// Larger than any scene, level, save or script the game makes.
constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;

// Reads `path` into `out`. On failure returns why ("is a directory", "cannot
// be read", ...), for a message that names the file; "" when it was read.
std::string ReadDataFile(const std::string& path, std::string& out, std::uintmax_t maxBytes = kMaxDataFileBytes);

}  // namespace engine
