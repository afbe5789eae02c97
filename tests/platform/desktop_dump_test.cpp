// The window writes --dump-state at the end of its run, as the headless
// runner does (SDL's dummy drivers stand in for a screen and a sound card).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

TEST(DesktopRun, AWindowWritesTheStateDumpAtTheEnd) {
  const fs::path dir = fs::temp_directory_path() / ("leapfin-desktop-dump-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + LEAPFIN_BINARY +
                              "' --scene Sample --frames 12 --log /dev/null --data-dir '" + (dir / "data").string() +
                              "' --dump-state '" + (dir / "state.json").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir / "state.json");
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json state = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << text.str();
  EXPECT_EQ(state["scene"], "Sample");
  EXPECT_EQ(state["frame"], 12);
  EXPECT_EQ(state["objects"]["Canvas/Play/Label"]["text"]["text"], "Play");
  fs::remove_all(dir);
}

}  // namespace
