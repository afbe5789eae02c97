#pragma once
// A line for whoever watches the program: stderr on the desktop, the
// browser's console on the page (where SDL writes its own messages).
#include <string>

namespace platform {

void ConsoleLine(const std::string& line);

}  // namespace platform
