#pragma once
// The level checker's share of the machine: jobs spread over worker
// processes forked from this one, each with games of its own (the game's
// static events allow one game per process). Where a process cannot fork
// (the browser), the jobs run here, one after another.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace game::check {

// The machine's cores (at least 1).
int CoreCount();

// Runs job(0) .. job(count - 1) on up to `workers` processes and returns
// their results in job order; a job whose worker failed (threw or died) has
// none.
std::vector<std::optional<std::int64_t>> RunJobs(int count, int workers, const std::function<std::int64_t(int job)>& job);

}  // namespace game::check
