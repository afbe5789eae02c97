/*
 * Turns JSON text into drawable shapes in two passes: each shape's primitives are first read and
 * checked as written, then references to other shapes are inlined and the result is sorted by
 * depth. Small readers throw a private error without a location, and ParseShapes catches it and
 * adds the file, the shape and the primitive's index. Folder loading parses one file at a time and
 * merges the results, so a palette or a "use" reaches only its own file. Lookup and bounds work on
 * the finished shapes and need nothing from the parsing stage.
 */
#include "render/shape.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/data_error.h"
#include "engine/json_read.h"

#include "render/triangulate.h"

namespace render {
namespace {

using nlohmann::json;

// A problem found while reading; the caller adds where it is.
struct Problem {
  std::string what;
};

// Being noreturn lets value-returning readers such as Colour end in a call to it. Whatever calls
// these readers has to catch Problem, which is not a std::exception.
[[noreturn]] void Bad(const std::string& what) { throw Problem{what}; }

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

float Number(const json& value, std::string_view field) {
  if (!value.is_number()) Bad(Quote(field) + " must be a number");
  // Read as a double first: a value no float holds would be undefined to convert.
  const double d = value.get<double>();
  // Written as a negated <= so that a NaN would be refused too, since every comparison with NaN is
  // false.
  if (!(std::abs(d) <= std::numeric_limits<float>::max())) Bad(Quote(field) + " must be a finite number of float range");
  return static_cast<float>(d);
}

// Tested after the conversion to float, so a tiny value such as 1e-60, which becomes 0 as a float,
// is refused as well.
float Positive(const json& value, std::string_view field) {
  const float f = Number(value, field);
  if (!(f > 0)) Bad(Quote(field) + " must be greater than 0");
  return f;
}

glm::vec2 Point(const json& value, std::string_view field) {
  if (!value.is_array() || value.size() != 2) Bad(Quote(field) + " must be [x, y]");
  return {Number(value[0], field), Number(value[1], field)};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length is tested before s[0] is read, so an empty string is never indexed, and 7 or 9
// characters guarantee that each digit has its partner at i + 1. "#ff8000" gives 255/255 = 1,
// 128/255 = about 0.502 and 0, and alpha keeps its starting value of 1.
std::optional<Rgba> ParseHex(std::string_view s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
    const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

using Palette = std::map<std::string, Rgba, std::less<>>;

// A string that starts with '#' is always read as hex and never looked up in the palette, so a
// mistyped hex colour is reported as such and not as an unknown name.
Rgba Colour(const json& value, const Palette& palette) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (!s.empty() && s[0] == '#') {
      if (const std::optional<Rgba> c = ParseHex(s)) return *c;
      Bad("\"color\" " + Quote(s) + " is not #rrggbb or #rrggbbaa");
    }
    const auto found = palette.find(s);
    if (found == palette.end()) Bad("\"color\" " + Quote(s) + " is not in the file's palette");
    return found->second;
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    // Alpha starts at 1, so a list of three channels is opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
      c[i] = Number(value[i], "color");
      if (c[i] < 0 || c[i] > 1) Bad("\"color\" channels must lie in 0..1");
    }
    return {c[0], c[1], c[2], c[3]};
  }
  Bad("\"color\" must be \"#rrggbb\", \"#rrggbbaa\", a palette name or [r, g, b(, a)] in 0..1");
}

// A primitive as written: either a drawing primitive, or a use of another shape.
struct Written {
  // For "use" only z matters here: Expand adds it to the depth of everything it inlines.
  ShapePrimitive primitive;
  std::string uses;  // non-empty for "use"
  glm::vec2 offset{0, 0};
};

// The fields each type has of its own; those shared between types are listed in ParsePrimitive. A
// new type needs an entry here and a branch there, because the last else takes whatever is left as
// a stroke.
const std::map<std::string_view, std::vector<std::string_view>>& FieldsByType() {
  static const std::map<std::string_view, std::vector<std::string_view>> fields = {
      {"circle", {"center", "radius"}},
      {"ellipse", {"center", "radii", "rotation"}},
      {"box", {"center", "size", "corner", "rotation"}},
      {"polygon", {"points"}},
      {"stroke", {"points", "width", "closed"}},
      {"use", {"shape", "offset"}},
  };
  return fields;
}

std::vector<glm::vec2> Points(const json& item, size_t atLeast) {
  if (!item.contains("points")) Bad("needs \"points\"");
  const json& points = item["points"];
  if (!points.is_array() || points.size() < atLeast)
    Bad("\"points\" must be a list of at least " + std::to_string(atLeast) + " [x, y] points");
  std::vector<glm::vec2> out;
  for (const json& p : points) out.push_back(Point(p, "points"));
  return out;
}

// Refuses unknown types and fields before it reads any value, so a misspelt optional field is an
// error instead of being silently ignored. Problems thrown here carry no location; ParseShapes
// adds it.
Written ParsePrimitive(const json& item, const Palette& palette) {
  if (!item.is_object()) Bad("must be an object");
  if (!item.contains("type") || !item["type"].is_string()) Bad("needs a \"type\"");
  const std::string type = item["type"].get<std::string>();
  const auto known = FieldsByType().find(type);
  if (known == FieldsByType().end())
    Bad("unknown type " + Quote(type) + " (circle, ellipse, box, polygon, stroke or use)");
  for (const auto& [key, value] : item.items()) {
    const std::vector<std::string_view>& own = known->second;
    // A "use" shares only "type" and "z" with the others: colour, alpha, tint and material are
    // refused on it, so an inlined shape keeps its own look.
    const bool common = key == "type" || key == "z" || (type != "use" && (key == "color" || key == "alpha" || key == "tint" || key == "material"));
    if (!common && std::find(own.begin(), own.end(), key) == own.end())
      Bad("unknown field " + Quote(key) + " for a " + type);
  }

  Written w;
  ShapePrimitive& p = w.primitive;
  if (item.contains("z")) p.z = Number(item["z"], "z");
  if (item.contains("center")) p.centre = Point(item["center"], "center");
  if (item.contains("rotation")) p.rotation = Number(item["rotation"], "rotation");

  if (type == "use") {
    if (!item.contains("shape") || !item["shape"].is_string()) Bad("needs the name of a \"shape\" to use");
    w.uses = item["shape"].get<std::string>();
    if (w.uses.empty()) Bad("needs the name of a \"shape\" to use");
    if (item.contains("offset")) w.offset = Point(item["offset"], "offset");
    return w;
  }

  if (item.contains("tint")) {
    if (!item["tint"].is_boolean()) Bad("\"tint\" must be true or false");
    p.tint = item["tint"].get<bool>();
  }
  // A material slot tints the primitive, so it implies "tint": true.
  if (item.contains("material")) {
    const auto& slot = item["material"];
    if (!slot.is_number_integer() || slot.get<int>() < 0 || slot.get<int>() >= kShapeMaterialSlots)
      Bad("\"material\" must be a slot number from 0 to " + std::to_string(kShapeMaterialSlots - 1));
    p.material = slot.get<int>();
    p.tint = true;
  }
  // The colour may be left out only when the primitive is tinted, which a material slot also
  // brings about; this is why tint and material are read first.
  if (item.contains("color")) {
    p.colour = Colour(item["color"], palette);
  } else if (!p.tint) {
    Bad("needs a \"color\" or \"tint\": true");
  }
  // Multiplies the colour's own alpha, so it has to come after the colour is set. "#ff000080" with
  // "alpha": 0.5 ends at 128/255 * 0.5, about 0.25.
  if (item.contains("alpha")) {
    const float alpha = Number(item["alpha"], "alpha");
    if (alpha < 0 || alpha > 1) Bad("\"alpha\" must lie in 0..1");
    p.colour.a *= alpha;
  }

  // The check comes first because operator[] on a const json object must not be given a missing
  // key. The returned reference points into `item`.
  auto require = [&](const char* field) -> const json& {
    if (!item.contains(field)) Bad("needs " + Quote(field));
    return item[field];
  };
  if (type == "circle") {
    p.kind = PrimitiveKind::Circle;
    const float r = Positive(require("radius"), "radius");
    p.radii = {r, r};
  } else if (type == "ellipse") {
    p.kind = PrimitiveKind::Ellipse;
    p.radii = Point(require("radii"), "radii");
    if (!(p.radii.x > 0 && p.radii.y > 0)) Bad("\"radii\" must both be greater than 0");
  } else if (type == "box") {
    p.kind = PrimitiveKind::Box;
    p.size = Point(require("size"), "size");
    if (!(p.size.x > 0 && p.size.y > 0)) Bad("\"size\" must both be greater than 0");
    if (item.contains("corner")) p.cornerRadius = Number(item["corner"], "corner");
    // The small margin lets a corner written as exactly half the shorter side pass in spite of
    // float rounding.
    if (p.cornerRadius < 0 || p.cornerRadius > std::min(p.size.x, p.size.y) * 0.5f + 1e-6f)
      Bad("\"corner\" must lie between 0 and half the box's shorter side");
  } else if (type == "polygon") {
    p.kind = PrimitiveKind::Polygon;
    p.points = Points(item, 3);
    // An outline that yields no triangles is refused here, so a loaded polygon always has
    // something to fill.
    Triangulate(p.points, 0, p.triangles);
    if (p.triangles.empty()) Bad("the polygon has no area");
  } else {  // stroke
    p.kind = PrimitiveKind::Stroke;
    p.points = Points(item, 2);
    p.width = Positive(require("width"), "width");
    if (item.contains("closed")) {
      if (!item["closed"].is_boolean()) Bad("\"closed\" must be true or false");
      p.closed = item["closed"].get<bool>();
    }
  }
  return w;
}

struct Parsed {
  std::map<std::string, std::vector<Written>, std::less<>> shapes;
};

// Inlines "use" primitives; `path` holds the shapes being expanded, to catch loops.
void Expand(const Parsed& parsed, const std::string& name, std::vector<std::string>& path,
            std::vector<ShapePrimitive>& out, glm::vec2 offset, float z, const std::string& fileName) {
  // The name must exist, as the result of find is not tested: ParseShapes passes keys of this same
  // map, and the recursive call below comes after a count check.
  const std::vector<Written>& written = parsed.shapes.find(name)->second;
  path.push_back(name);
  for (size_t i = 0; i < written.size(); ++i) {
    const Written& w = written[i];
    auto fail = [&](const std::string& what) {
      throw std::runtime_error(fileName + ": shape " + Quote(name) + ", primitive " + std::to_string(i) + ": " + what);
    };
    if (w.uses.empty()) {
      ShapePrimitive p = w.primitive;
      // Offsets add up through nested uses, and both the centre and the points move, so it doesn't
      // matter which of them the kind uses. The triangles worked out at parsing still fit, because
      // all points shift alike.
      p.centre += offset;
      for (glm::vec2& q : p.points) q += offset;
      p.z += z;
      out.push_back(std::move(p));
      continue;
    }
    if (!parsed.shapes.count(w.uses)) fail("uses " + Quote(w.uses) + ", which is not a shape in this file");
    // Only shapes still being expanded are in `path`, so using one shape twice side by side is
    // fine. If a uses b and b uses a, the path is [a, b] when b's primitive names a, and the error
    // is reported against b.
    if (std::find(path.begin(), path.end(), w.uses) != path.end())
      fail("uses " + Quote(w.uses) + ", which uses " + Quote(name) + " in turn");
    // Depths add as well: a primitive at z 1 inside a "use" at z 2 ends at z 3.
    Expand(parsed, w.uses, path, out, offset + w.offset, z + w.primitive.z, fileName);
  }
  path.pop_back();
}

}  // namespace

ShapeLibrary ParseShapes(std::string_view text, const std::string& fileName) {
  json root;
  try {
    root = engine::ParseJson(text, fileName, engine::JsonComments::Allowed);
  } catch (const engine::DataError& e) {
    // Rethrown with the same text as the exception type that shape.h promises for every mistake in
    // a file.
    throw std::runtime_error(e.what());
  }
  auto fileError = [&](const std::string& what) { return std::runtime_error(fileName + ": " + what); };
  if (!root.is_object()) throw fileError("must hold an object with \"shapes\"");
  for (const auto& [key, value] : root.items()) {
    if (key != "shapes" && key != "palette") throw fileError("unknown field " + Quote(key) + " (shapes, palette)");
  }

  Palette palette;
  if (root.contains("palette")) {
    const json& entries = root["palette"];
    if (!entries.is_object()) throw fileError("\"palette\" must map names to colours");
    for (const auto& [name, value] : entries.items()) {
      try {
        // Palette entries can't refer to one another: a string must be hex, and Colour is given an
        // empty palette.
        if (value.is_string() && !value.get_ref<const std::string&>().starts_with("#"))
          Bad("must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
        palette[name] = Colour(value, {});
      } catch (const Problem& p) {
        throw fileError("palette " + Quote(name) + ": " + p.what);
      }
    }
  }

  if (!root.contains("shapes") || !root["shapes"].is_object()) throw fileError("needs \"shapes\": { name: {...} }");
  // All shapes are read before any is expanded, so a "use" may name a shape that comes later in
  // the file.
  Parsed parsed;
  for (const auto& [name, body] : root["shapes"].items()) {
    const std::string where = fileName + ": shape " + Quote(name);
    if (!body.is_object() || !body.contains("primitives") || !body["primitives"].is_array() ||
        body["primitives"].empty())
      throw std::runtime_error(where + ": needs \"primitives\": [ ... ] with at least one primitive");
    for (const auto& [key, value] : body.items()) {
      if (key != "primitives") throw std::runtime_error(where + ": unknown field " + Quote(key));
    }
    std::vector<Written>& written = parsed.shapes[name];
    const json& list = body["primitives"];
    for (size_t i = 0; i < list.size(); ++i) {
      try {
        written.push_back(ParsePrimitive(list[i], palette));
      } catch (const Problem& p) {
        throw std::runtime_error(where + ", primitive " + std::to_string(i) + ": " + p.what);
      }
    }
  }

  ShapeLibrary library;
  for (const auto& [name, written] : parsed.shapes) {
    Shape shape;
    shape.name = name;
    std::vector<std::string> path;
    // Expansion comes before the sort, so inlined primitives interleave by depth with the shape's
    // own instead of staying together as a block.
    Expand(parsed, name, path, shape.primitives, {0, 0}, 0, fileName);
    // Farther first; equal depths keep the order they were written in.
    std::stable_sort(shape.primitives.begin(), shape.primitives.end(),
                     [](const ShapePrimitive& a, const ShapePrimitive& b) { return a.z > b.z; });
    library.emplace(name, std::move(shape));
  }
  return library;
}

ShapeLibrary LoadShapeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open shape file " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return ParseShapes(text.str(), path);
}

// Looks only at regular files directly in the folder, not in subfolders.
ShapeLibrary LoadShapeFolder(const std::string& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (error) throw std::runtime_error("cannot read shape folder " + folder + ": " + error.message());
  // Directory order is unspecified; sorting makes the error for a duplicate name the same on every
  // run.
  std::sort(files.begin(), files.end());

  ShapeLibrary library;
  std::map<std::string, std::string, std::less<>> definedIn;
  for (const std::filesystem::path& file : files) {
    for (auto& [name, shape] : LoadShapeFile(file.string())) {
      // emplace leaves an existing entry alone, so on a clash `at` still holds the path of the
      // file that defined the name first.
      const auto [at, added] = definedIn.emplace(name, file.string());
      if (!added)
        throw std::runtime_error("shape " + Quote(name) + " is defined in both " + at->second + " and " +
                                 file.string());
      library.emplace(name, std::move(shape));
    }
  }
  return library;
}

// The pointer leads into `library` and holds only as long as that entry does.
const Shape* FindShape(const ShapeLibrary& library, std::string_view name) {
  const auto found = library.find(name);
  return found == library.end() ? nullptr : &found->second;
}

namespace {

// Corners of a w×h box (or the box round an ellipse's radii) turned by `degrees`.
void GrowByTurnedBox(ShapeBounds& b, glm::vec2 centre, glm::vec2 half, float degrees) {
  const float a = degrees * 3.14159265358979f / 180.0f;
  // Absolute values give the half extents of the upright box round the turned one, whatever the
  // angle's sign or quadrant. Half sizes {2, 1} turned by 90 degrees give about {1, 2}.
  const float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
  const glm::vec2 extent{half.x * c + half.y * s, half.x * s + half.y * c};
  b.min = glm::min(b.min, centre - extent);
  b.max = glm::max(b.max, centre + extent);
}

}  // namespace

ShapeBounds BoundsOf(const Shape& shape) {
  // Without this early return, a shape with no primitives would give back the inside-out infinite
  // box that the loop starts from.
  if (shape.primitives.empty()) return {};
  const float inf = std::numeric_limits<float>::infinity();
  ShapeBounds b{glm::vec2(inf), glm::vec2(-inf)};
  for (const ShapePrimitive& p : shape.primitives) {
    switch (p.kind) {
      case PrimitiveKind::Circle:
        GrowByTurnedBox(b, p.centre, p.radii, 0);
        break;
      case PrimitiveKind::Ellipse:
        // The box round a turned ellipse is a little larger than the ellipse:
        // good enough to fit an icon into its rect.
        GrowByTurnedBox(b, p.centre, p.radii, p.rotation);
        break;
      case PrimitiveKind::Box:
        GrowByTurnedBox(b, p.centre, p.size * 0.5f, p.rotation);
        break;
      case PrimitiveKind::Polygon:
      case PrimitiveKind::Stroke: {
        // Half the stroke's width is added on each side of every point: a path from (0, 0) to (2,
        // 0) of width 0.4 gives (-0.2, -0.2) to (2.2, 0.2). Polygon points get no padding.
        const float pad = p.kind == PrimitiveKind::Stroke ? p.width * 0.5f : 0.0f;
        for (const glm::vec2 q : p.points) GrowByTurnedBox(b, q, glm::vec2(pad), 0);
        break;
      }
    }
  }
  return b;
}

}  // namespace render
