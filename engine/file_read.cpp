/*
 * Reads whole data files and opens files for writing, letting only regular files through. Reading
 * checks the path's type and size first, then loads it in one go; ReadOwnDataFile puts a link
 * check in front. Writing opens first and checks the descriptor afterwards, so nothing is emptied
 * until its type is known. The readers report failure as text, the opener as nullptr plus a
 * reason.
 */
#include "engine/file_read.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // An empty file is no error: inserting nothing sets the fail flag of `buffer`, not the bad flag
  // of `in`.
  if (in.bad()) return "cannot be read";
  out = buffer.str();
  // The file may have grown since it was measured.
  if (out.size() > maxBytes) return "is too large for a data file";
  return "";
}

namespace {
constexpr const char* kLink = "is a link, not a regular file";
constexpr const char* kNotRegular = "is not a regular file";
}  // namespace

std::string ReadOwnDataFile(const std::string& path, std::string& out, std::uintmax_t maxBytes) {
  std::error_code ec;
  // symlink_status looks at the link itself, while status in ReadDataFile follows it to its
  // target.
  if (fs::is_symlink(fs::symlink_status(path, ec))) return kLink;
  return ReadDataFile(path, out, maxBytes);
}

std::FILE* OpenOwnDataFile(const std::string& path, WriteMode mode, std::string& why) {
  // Not blocking: a FIFO opens (or fails) at once and is then refused below.
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  if (mode == WriteMode::Append) flags |= O_APPEND;
  if (mode == WriteMode::CreateNew) flags |= O_EXCL;
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    // Saved first, since the link test below may change errno.
    const int error = errno;
    std::error_code ec;
    // With O_EXCL an existing link gives EEXIST, not ELOOP, so the path is looked at too.
    if (error == ELOOP || fs::is_symlink(fs::symlink_status(path, ec))) why = kLink;
    else if (error == ENXIO) why = kNotRegular;  // a FIFO that nobody reads
    else why = std::strerror(error);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = kNotRegular;
    return nullptr;
  }
  // Emptied only now that it is known to be a file of ours.
  if ((mode == WriteMode::Replace && ::ftruncate(fd, 0) != 0) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    why = std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  // "wb" empties nothing here, as fdopen never truncates. On success, closing the stream also
  // closes fd.
  std::FILE* f = ::fdopen(fd, mode == WriteMode::Append ? "ab" : "wb");
  if (!f) {
    why = std::strerror(errno);
    ::close(fd);
  }
  return f;
}

}  // namespace engine
