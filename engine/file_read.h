#pragma once
// Reading a data file whole, refusing what is not one: a directory, a FIFO
// (which would block the start for ever), a device such as /dev/zero (which
// would eat all memory), or a file larger than any data file of the game.
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// Larger than any scene, level, save or script the game makes.
constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;

// Reads `path` into `out`. On failure returns why ("is a directory", "cannot
// be read", ...), for a message that names the file; "" when it was read.
std::string ReadDataFile(const std::string& path, std::string& out, std::uintmax_t maxBytes = kMaxDataFileBytes);

// Files the game keeps in its data folder (the save, the analytics log, the
// level checker's scripts) are the game's own: anything else found under
// their names, planted or left behind, is never opened as one. A link is not
// followed (it could point out of the folder), and a FIFO or a device is not
// opened for long (a FIFO with no reader would block the start for ever).

// As ReadDataFile, and "is a link, not a regular file" for a link.
std::string ReadOwnDataFile(const std::string& path, std::string& out, std::uintmax_t maxBytes = kMaxDataFileBytes);

enum class WriteMode {
  Replace,    // made if missing, emptied if there
  Append,     // made if missing, written at the end
  CreateNew,  // must not be there yet
};
// Opens `path` for writing only when it is a regular file or is not there
// yet; else nullptr, and `why` says what is wrong ("is a link, not a regular
// file", "is not a regular file", or the system's reason).
std::FILE* OpenOwnDataFile(const std::string& path, WriteMode mode, std::string& why);

}  // namespace engine
