/*
 * Parses JSON text with nlohmann::json and turns the parser's failures into a DataError that
 * starts with the file name. A callback watches the depth during the parse and leaves it by
 * throwing, while byte offsets from the parser become a line and column.
 */
#include "engine/json_read.h"

#include "engine/data_error.h"

namespace engine {

namespace {

struct TooDeep {};

// "line 3, column 14" of a byte offset.
std::string Place(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& file, JsonComments comments) {
  const nlohmann::json::parser_callback_t depthLimit = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    // The throw ends the parse at the first event past the limit; returning true keeps every
    // value.
    if (depth > kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), depthLimit, /*allow_exceptions=*/true,
                                 /*ignore_comments=*/comments == JsonComments::Allowed);
  } catch (const TooDeep&) {
    throw DataError(file + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is one past the offending character.
    throw DataError(file + ": " + Place(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON");
  } catch (const nlohmann::json::out_of_range& e) {
    // "number overflow parsing '1e400'": find the number for its place.
    const std::string what = e.what();
    const auto open = what.find('\'');
    const auto close = what.rfind('\'');
    std::string number, place;
    if (open != std::string::npos && close > open) {
      number = what.substr(open + 1, close - open - 1);
      if (const auto at = text.find(number); at != std::string_view::npos) place = Place(text, at) + ": ";
    }
    throw DataError(file + ": " + place + "the number " + number + " is out of range");
  } catch (const nlohmann::json::exception&) {
    // Stays last because parse_error and out_of_range derive from this type and would otherwise
    // lose their positions.
    throw DataError(file + ": not valid JSON");
  }
}

}  // namespace engine
