// A window's session that ends in a fault leaves its recording for the
// player to send: beside the log, or in the data folder when the log goes to
// stderr, and named on stderr. (The dummy video driver: no screen needed.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input_script.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FaultRecording, AWindowSessionThatFailsLeavesItsRecordingAndSaysWhere) {
  const fs::path dir = fs::temp_directory_path() / ("leapfin-fault-recording-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A press of an element that is not there is an error met in play (exit 1).
  std::ofstream(dir / "bad.txt") << "@5 down 300 300\n@6 up 300 300\n@10 press No/Such Button\n";
  struct Case {
    const char* what;
    std::string log;  // the --log option, if any
    fs::path recording;
  };
  const Case cases[] = {
      {"a log file", " --log '" + (dir / "game.log").string() + "'", dir / "game.log.recording.txt"},
      {"the log on stderr", "", dir / "data2" / "fault-recording.txt"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = dir / ("data" + std::to_string(++n));
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + LEAPFIN_BINARY +
                                "' --frames 30 --width 180 --height 320 --input '" + (dir / "bad.txt").string() +
                                "' --data-dir '" + data.string() + "'" + c.log + " 2>'" + (dir / "err.txt").string() +
                                "' >/dev/null </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = Read(dir / "err.txt");
    EXPECT_NE(err.find("the session's recording is in " + c.recording.string()), std::string::npos) << err;
    const engine::InputScript recording = engine::LoadInputScript(c.recording.string());
    ASSERT_TRUE(recording.recording);
    EXPECT_EQ(recording.recording->FrameCount(), 30);
    // The script's touches reached the game, so the recording has them.
    int downs = 0;
    for (const engine::ScriptEvent& e : recording.events) downs += e.kind == engine::ScriptEvent::Kind::Down;
    EXPECT_EQ(downs, 1);
  }
  fs::remove_all(dir);
}

}  // namespace
