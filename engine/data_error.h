#pragma once
// An error in the game's data files: the message names the file, the object
// path and the field, so the author can find the place at once.
#include <stdexcept>
#include <string>

namespace engine {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
