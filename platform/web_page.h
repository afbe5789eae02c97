#pragma once
// The browser page around the game (the browser build only): the storage
// that keeps the saved progress across visits, and what the page is told
// about the game (frames shown, errors, a way to read the game's state).
// The page's scripts (platform/web/host.js beside the program, page.js on
// the page) hold the other half.
#include <cstdint>
#include <string>

namespace platform::web {

// Mounts the browser's persistent storage (IndexedDB) at `dir` and starts
// copying what it holds into it; the game may read `dir` once StorageReady().
void OpenStorage(const std::string& dir);
bool StorageReady();
// Copies `dir` back to the persistent storage. The browser stores all of it
// in one transaction, so a visit that ends half-way keeps the previous copy.
void SaveStorage();

// Tells the page that frame `frame` is on screen (the first one hides the
// loading bar).
void FrameShown(std::int64_t frame);
// The page's language (`<html lang>`): "en" or "ru".
void SetLanguage(const std::string& code);
// The colours (CSS "#rrggbb") of the bands above and below the play area:
// the top and the bottom of the level's sky.
void SetBands(const std::string& top, const std::string& bottom);
// Whether the game stands behind its turn screen (the phone on its side).
void SetTurned(bool turned);

// Shows `message` on the page in place of the game.
void ShowError(const std::string& message);
// Tells the page where the session's recording is written, for its error
// screen to offer.
void SetRecordingFile(const std::string& file);
// Hands the page's script the game it reads the state of (JSON, through the
// program's exported leapfin_state(game)).
void PublishGame(const void* game);

}  // namespace platform::web
