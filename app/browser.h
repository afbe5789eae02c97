#pragma once
// The game in a browser page (the WebAssembly build): frames on the
// browser's animation frames, touch and mouse as fingers, sound through the
// browser's audio, saved progress in the browser's persistent storage.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/cli_options.h"

namespace app {

// The folders of the page's file system: the packed game data, and the data
// folder kept in the browser's storage.
inline constexpr const char* kBrowserAssetDir = "/assets";
inline constexpr const char* kBrowserDataDir = "/data";
// Each session's recording, in the data folder's recordings/ (the last
// three are kept): at most this large, written every so many frames.
inline constexpr std::size_t kBrowserRecordingBytes = 512 * 1024;
inline constexpr std::int64_t kRecordingEveryFrames = 300;
inline constexpr int kBrowserRecordingsKept = 3;

// Starts the game on the page with the arguments the page passes (from its
// address: index.html?lang=ru is --lang ru) and returns at once; the browser
// runs the frames. Every error, a usage error too, is shown on the page.
int BrowserMain(const std::vector<std::string>& args);

}  // namespace app
