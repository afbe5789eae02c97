/*
 * Checks that the text of a recorded play session is read into an InputScript and that
 * FormatRecording writes it back without loss. A header and a list of events, both held as
 * constants, join into one valid recording, which the first test reads whole. The second test adds
 * bad lines to that header, cuts it, or uses short headers of its own, and looks for the expected
 * words in the ScriptError. The last test covers scripts that have no recording header.
 */
#include "engine/recording_format.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input_script.h"

namespace engine {
namespace {

using Kind = ScriptEvent::Kind;

// A whole recording with every header line; the cases below damage it.
const std::string kHead =
    "leapfin-recording 1\n"
    "version abc123\n"
    "scene Loading\n"
    "seed 7\n"
    "screen 540 960\n"
    "lang ru\n"
    "ads never-ready\n"
    "ad-result skipped\n"
    "prefs {\"MAX_LEVEL\": 3, \"WORMS_AMOUNT\": 120}\n"
    "remote {\"Wins Before Ad\": 2}\n"
    "tick 960\n"
    "frames 16*10 17 16*4\n";
const std::string kEvents =
    "@2 down 270 480\n"
    "@3 move 300.5 480 12345678901\n"
    "@5 up 310 480\n"
    "@6 key escape\n"
    "@6 key left%20shift\n"
    "@6 key %23\n"
    "@6 ad-close\n"
    "@7 away\n"
    "@8 screen 480 854\n"
    "@9 cancel 3\n"
    "@15 press UI/Pause Panel/Play\n";
// Needs the two strings above to be initialised first, which their order in this file ensures. The
// number after 'end' has to equal the frames of the header: 10 + 1 + 4 = 15.
const std::string kWhole = kHead + kEvents + "end 15\n";

TEST(RecordingFormat, AWholeRecordingIsReadAndWrittenBackTheSame) {
  // A comment line ahead of the header must not keep the text from being taken as a recording.
  const InputScript s = ParseInputScript("# made by hand\n" + kWhole, "rec.txt");
  ASSERT_TRUE(s.recording);
  const RecordingHeader& h = *s.recording;
  EXPECT_EQ(h.version, "abc123");
  EXPECT_EQ(h.scene, "Loading");
  EXPECT_EQ(h.seed, 7u);
  EXPECT_EQ(h.width, 540);
  EXPECT_EQ(h.height, 960);
  EXPECT_EQ(h.language, "ru");
  EXPECT_EQ(h.ads, "never-ready");
  EXPECT_EQ(h.adResult, "skipped");
  EXPECT_EQ(h.prefs.at("MAX_LEVEL"), 3);
  EXPECT_EQ(h.prefs.at("WORMS_AMOUNT"), 120);
  EXPECT_EQ(h.remoteConfig, "{\"Wins Before Ad\": 2}");
  // An entry is a run of equal frames, so '16*10 17 16*4' gives three: ten frames of 16 ticks, one
  // of 17 and four of 16.
  ASSERT_EQ(h.frames.size(), 3u);
  EXPECT_EQ(h.frames[1].ticks, 17);
  EXPECT_EQ(h.FrameCount(), 15);
  ASSERT_EQ(s.events.size(), 11u);
  EXPECT_EQ(s.events[1].kind, Kind::Move);
  EXPECT_EQ(s.events[1].frame, 3);
  EXPECT_EQ(s.events[1].position.x, 300.5f);
  // The id needs more than 32 bits, so a narrower field would change it.
  EXPECT_EQ(s.events[1].finger, 12345678901);  // a recording keeps any finger's id
  // Every key the window names, spaces and '#' too.
  EXPECT_EQ(s.events[4].text, "left shift");
  EXPECT_EQ(s.events[5].text, "#");
  EXPECT_EQ(s.events[8].kind, Kind::Screen);
  EXPECT_EQ(s.events[9].kind, Kind::Cancel);
  EXPECT_EQ(s.events[9].finger, 3);
  EXPECT_EQ(s.events[10].text, "UI/Pause Panel/Play");

  // Written out and read again, nothing changes (the writer's own spelling).
  const std::string written = FormatRecording(h, s.events);
  // The second output is compared with the first, not with the input above, whose comment line the
  // writer need not keep. The searches below catch what both passes could lose alike: run lengths,
  // a fractional position, a long finger id and the key escapes.
  const InputScript again = ParseInputScript(written, "again.txt");
  EXPECT_EQ(FormatRecording(*again.recording, again.events), written);
  EXPECT_NE(written.find("frames 16*10 17 16*4\n"), std::string::npos) << written;
  EXPECT_NE(written.find("@3 move 300.5 480 12345678901\n"), std::string::npos) << written;
  EXPECT_NE(written.find("@6 key left%20shift\n@6 key %23\n"), std::string::npos) << written;
}

// A damaged or cut recording is refused before anything plays, naming the
// line and what is wrong there.
TEST(RecordingFormat, DamagedRecordingsAreRefusedNamingTheLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"cut after an event", kHead + kEvents, "rec.txt:23: the recording stops here without its 'end' line: it was cut short"},
      {"cut in the middle of a line", kHead + "@2 down 270 4", "rec.txt:13: the recording stops here without its 'end' line"},
      {"cut in the middle of a word", kHead + "@2 do", "rec.txt:13: unknown event 'do'"},
      {"cut in the header", kHead.substr(0, kHead.find("tick")), "rec.txt:10: the recording stops here without its 'end'"},
      {"no stored progress", "leapfin-recording 1\nversion a\nscene S\nseed 1\nscreen 5 5\nlang en\nads off\n"
                             "ad-result failed\ntick 960\nend 0\n", "rec.txt:10: the recording has no 'prefs' line"},
      {"end that does not match", kHead + "end 14\n", "rec.txt:13: 'end' says 14 frames, the 'frames' lines hold 15"},
      {"a line after the end", kWhole + "@15 key a\n", "rec.txt:25: nothing may follow the recording's 'end' line"},
      {"an event past the frames", kHead + "@16 key a\nend 15\n", "rec.txt:13: frame 16 is past the 15 frames"},
      {"frames out of order", kHead + "@5 key a\n@4 key b\nend 15\n", "rec.txt:14: frame 4 comes before frame 5"},
      {"a timed event", kHead + "0.5 key a\nend 15\n", "rec.txt:13: a recording's events start with their frame"},
      {"a frame of zero", kHead + "@0 key a\nend 15\n", "rec.txt:13: a frame is '@' and a whole number from 1"},
      {"a header line among the events", kHead + "@2 key a\nseed 3\nend 15\n", "rec.txt:14: 'seed' belongs in the header"},
      {"a header line twice", "leapfin-recording 1\nseed 1\nseed 2\n", "rec.txt:3: a second 'seed' line"},
      {"another format", "leapfin-recording 2\n", "rec.txt:1: this is a recording of format 2; this game reads format 1"},
      {"a damaged duration", "leapfin-recording 1\ntick 960\nframes 16*3 16*x\n", "rec.txt:3: a frame's duration"},
      {"a frame longer than a second", "leapfin-recording 1\ntick 60\nframes 61\n", "ticks from 1 to 60"},
      {"durations before the tick", "leapfin-recording 1\nframes 16\n", "rec.txt:2: 'tick' comes before the 'frames'"},
      {"damaged progress", "leapfin-recording 1\nprefs {\"MAX_LEVEL\": 3,\n", "rec.txt:2: the stored progress"},
      {"damaged remote settings", "leapfin-recording 1\nremote [1]\n", "rec.txt:2: the remote settings must be a JSON object"},
      {"an unknown language", "leapfin-recording 1\nlang de\n", "rec.txt:2: the language must be one of en, ru, not 'de'"},
      {"an unknown ad mode", "leapfin-recording 1\nads sometimes\n", "rec.txt:2: the ad mode must be one of off, ready"},
      {"a screen of no size", "leapfin-recording 1\nscreen 0 960\n", "rec.txt:2: 'screen' is followed by the width"},
      {"a negative seed", "leapfin-recording 1\nseed -1\n", "rec.txt:2: the seed is a whole number"},
      {"a screen event of no size", kHead + "@2 screen 0 5\nend 15\n", "rec.txt:13: a screen is 1 to 16384 pixels"},
      {"a damaged key name", kHead + "@2 key left%2\nend 15\n", "rec.txt:13: a damaged key name 'left%2'"},
      {"a path with no positions", kHead + "@2 moves 0\nend 15\n", "rec.txt:13: 'moves' needs a position"},
      {"a path past the frames", kHead + "@14 moves 0 1 1 2 2 3 3\nend 15\n", "rec.txt:13: frame 16 is past the 15 frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ParseInputScript(c.text, "rec.txt");
      // Marks the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error for:\n" << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

// Scripts written by hand may stamp their events with frames too, but not
// mix the two; a script without the header reads as it always did.
TEST(RecordingFormat, PlainScriptsTakeFramesButDoNotMixThemWithTimes) {
  const InputScript framed = ParseInputScript("@3 down 1 2\n@3 up 1 2\n@9 quit\n", "f.txt");
  EXPECT_FALSE(framed.recording);
  ASSERT_EQ(framed.events.size(), 3u);
  EXPECT_EQ(framed.events[2].frame, 9);
  const InputScript timed = ParseInputScript("0.5 down 1 2\n0.6 cancel\n", "t.txt");
  // Frame 0 tells an event stamped with a time from a framed one; it cannot clash with a real
  // stamp, since frames count from 1.
  EXPECT_EQ(timed.events[1].frame, 0);
  EXPECT_EQ(timed.events[1].kind, Kind::Cancel);
  EXPECT_THROW(ParseInputScript("@3 down 1 2\n0.5 up 1 2\n", "m.txt"), ScriptError);
  // Outside a recording the header's words are no events, as before.
  EXPECT_THROW(ParseInputScript("seed 3\n", "s.txt"), ScriptError);
  // Hand-written fingers stay below the ids of the script's own taps.
  EXPECT_THROW(ParseInputScript("@1 down 1 2 1000\n", "p.txt"), ScriptError);
}

}  // namespace
}  // namespace engine
