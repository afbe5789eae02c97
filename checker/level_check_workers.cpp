/*
 * Spreads numbered jobs over forked processes and gathers their results through one pipe per
 * worker. Each child runs a fixed share of the jobs and writes a record after each; the parent
 * runs the shares of workers that did not start, then reads every pipe to its end and reaps the
 * children. A job that throws, or whose record does not arrive, keeps an empty result.
 */
#include "checker/level_check_workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace game::check {

namespace {

struct Result {
  std::int32_t job;
  std::int64_t value;
};

// A write to a pipe may take only part of the data, so this goes on from where the last one
// stopped.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads until the writer closes; a torn last record is dropped.
std::vector<Result> ReadAll(int fd) {
  std::vector<char> bytes;
  char buffer[4096];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  std::vector<Result> results(bytes.size() / sizeof(Result));
  std::copy_n(bytes.data(), results.size() * sizeof(Result), reinterpret_cast<char*>(results.data()));
  return results;
}

}  // namespace

int CoreCount() { return std::max(1u, std::thread::hardware_concurrency()); }

std::vector<std::optional<std::int64_t>> RunJobs(int count, int workers, const std::function<std::int64_t(int job)>& job) {
  std::vector<std::optional<std::int64_t>> out(static_cast<std::size_t>(std::max(count, 0)));
  // No more workers than jobs, and at least one: 8 workers for 3 jobs become 3, and 0 jobs still
  // give 1.
  workers = std::clamp(workers, 1, std::max(count, 1));
  struct Worker {
    pid_t pid;
    int fd;
  };
  std::vector<Worker> started;
  // Anything buffered would be written again by every child.
  std::fflush(nullptr);
  // A single job is not worth a fork: nothing is started and the loop for an empty `started` runs
  // it here.
  for (int w = 0; w < workers && count > 1; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) break;
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      break;
    }
    if (pid == 0) {
      ::close(fds[0]);
      int code = 0;
      // Jobs are dealt out by stride: with 7 jobs and 3 workers, worker 0 takes 0, 3 and 6, worker
      // 1 takes 1 and 4.
      for (int j = w; j < count; j += workers) {
        try {
          const Result r{j, job(j)};
          if (!WriteAll(fds[1], &r, sizeof r)) {
            code = 1;
            break;
          }
        } catch (...) {
          code = 1;  // the job has no result; the others go on
        }
      }
      ::close(fds[1]);
      ::_exit(code);
    }
    ::close(fds[1]);
    // The parent's write end is closed before the next fork, so no later child inherits it; a copy
    // left open would keep ReadAll from seeing the end.
    started.push_back({pid, fds[0]});
  }
  if (started.size() < static_cast<std::size_t>(workers) && !started.empty()) {
    // Fewer workers than asked: the jobs of those that never started run here.
    for (int w = static_cast<int>(started.size()); w < workers; ++w) {
      for (int j = w; j < count; j += workers) {
        try {
          out[static_cast<std::size_t>(j)] = job(j);
        } catch (...) {
        }
      }
    }
  }
  if (started.empty()) {
    for (int j = 0; j < count; ++j) {
      try {
        out[static_cast<std::size_t>(j)] = job(j);
      } catch (...) {
      }
    }
    return out;
  }
  // Each pipe is drained before its child is waited for: a child blocked on a full pipe could not
  // exit.
  for (const Worker& w : started) {
    for (const Result& r : ReadAll(w.fd)) {
      if (r.job >= 0 && r.job < count) out[static_cast<std::size_t>(r.job)] = r.value;
    }
    ::close(w.fd);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
  }
  return out;
}

}  // namespace game::check
