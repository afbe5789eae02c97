#include "engine/file_read.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

std::string ReadDataFile(const std::string& path, std::string& out, std::uintmax_t maxBytes) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return "cannot be read (no such file)";
  if (fs::is_directory(status)) return "is a directory, not a data file";
  if (!fs::is_regular_file(status)) return "is not a regular file";
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return "cannot be read";
  if (size > maxBytes) return "is too large for a data file (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be read";
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return "cannot be read";
  out = buffer.str();
  // The file may have grown since it was measured.
  if (out.size() > maxBytes) return "is too large for a data file";
  return "";
}

}  // namespace engine
