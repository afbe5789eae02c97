/*
 * Forwards the game's calls to the page's script: each function runs a line of JavaScript on
 * Module.leapfin, which must exist before the first call. Strings cross as pointers into the
 * program's memory, and UTF8ToString copies them out during the call.
 */
#ifdef __EMSCRIPTEN__

#include "platform/web_page.h"

#include <emscripten.h>

namespace platform::web {

// The program's side of the page keeps the state of the copies and tells
// the page (host.js: Module.leapfin).
void OpenStorage(const std::string& dir) {
  EM_ASM({ Module.leapfin.openStorage(UTF8ToString($0)); }, dir.c_str());
}

bool StorageReady() { return EM_ASM_INT({ return Module.leapfin.storageReady ? 1 : 0; }) != 0; }

void SaveStorage() {
  EM_ASM({ Module.leapfin.saveStorage(); });
}

void FrameShown(std::int64_t frame) {
  // A JavaScript number is a double, which holds whole frame numbers exactly up to 2^53.
  EM_ASM({ Module.leapfin.frameShown($0); }, static_cast<double>(frame));
}

void SetLanguage(const std::string& code) {
  EM_ASM({ Module.leapfin.setLanguage(UTF8ToString($0)); }, code.c_str());
}

void SetBands(const std::string& top, const std::string& bottom) {
  EM_ASM({ Module.leapfin.setBands(UTF8ToString($0), UTF8ToString($1)); }, top.c_str(), bottom.c_str());
}

void SetTurned(bool turned) {
  EM_ASM({ Module.leapfin.setTurned($0 !== 0); }, turned ? 1 : 0);
}

void ShowError(const std::string& message) {
  EM_ASM({ Module.leapfin.showError(UTF8ToString($0)); }, message.c_str());
}

void SetRecordingFile(const std::string& file) {
  EM_ASM({ Module.leapfin.recording = UTF8ToString($0); }, file.c_str());
}

void PublishGame(const void* game) {
  // The page gets the bare address as a number, which keeps nothing alive.
  EM_ASM({ Module.leapfin.setGame($0); }, game);
}

}  // namespace platform::web

#endif
