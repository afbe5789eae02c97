#pragma once
// Parsing the text of a data file as JSON. Every fault is a DataError that
// names the file and, where there is one, the line and column: a syntax
// error, a number no double holds (1e400), or nesting deeper than the game's
// data ever goes (which would otherwise exhaust the stack of whatever walks
// the file).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

constexpr int kMaxJsonDepth = 200;

// Shape files may hold comments, for notes to the next artist.
enum class JsonComments { Refused, Allowed };

nlohmann::json ParseJson(std::string_view text, const std::string& file, JsonComments comments = JsonComments::Refused);

}  // namespace engine
