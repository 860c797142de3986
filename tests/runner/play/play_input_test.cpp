#include "runner/play/play_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/ui_raycaster.h"
#include "front/canvas_mapping.h"
#include "front/input_recorder.h"
#include "front/input_translator.h"
#include "runner/script/interpreter.h"
#include "runner/script/platform_settings.h"
#include "runner/script/session.h"
#include "runner/script/state_hash.h"
#include "runner/script/target_resolver.h"
#include "support/script_fixture.h"

namespace {

namespace fs = std::filesystem;

// A session played through the window's input path (events -> translator -> commands), recorded, and
// the recording replayed by a fresh session as `racer run` would.
class PlayRecordingTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  void SetUp() override {
    path = (fs::temp_directory_path() / ("play_recording_" + std::to_string(::getpid()) + ".scn")).string();
  }
  void TearDown() override {
    fs::remove(path);
    runner::reset_startup_platform();  // settings hold for a process; the next test starts a fresh world
  }

  static runner::RunnerOptions options() { return test_support::ScriptFixture::default_options(); }
  runner::Session& session() { return *played; }

  front::CanvasMapping mapping() {
    return front::CanvasMapping(session().engine().screen(), kWidth, kHeight);
  }

  // The window pixel at the centre of what TARGET names.
  glm::vec2 window_point(const std::string& target) {
    engine::SceneObject* o = runner::TargetResolver(session().engine()).object(target);
    EXPECT_NE(o, nullptr) << target;
    const auto centre = o ? engine::UiRaycaster::screen_centre(*o) : std::nullopt;
    EXPECT_TRUE(centre) << target;
    return mapping().to_window(centre.value_or(glm::vec2(0.0f)));
  }

  void send(front::InputTranslator& t, Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<Sint32>(at.x);
      e.motion.y = static_cast<Sint32>(at.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(at.x);
      e.button.y = static_cast<Sint32>(at.y);
    }
    t.handle(e, session().engine());
  }
  void key(front::InputTranslator& t, Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    t.handle(e, session().engine());
  }
  void text(front::InputTranslator& t, const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", s);
    t.handle(e, session().engine());
  }
  // One frame, with the gap's input said first, as the window does it.
  void frame(front::InputTranslator& t) {
    t.end_gap();
    session().run_frames(1);
  }
  void click(front::InputTranslator& t, const std::string& target) {
    const glm::vec2 p = window_point(target);
    send(t, SDL_MOUSEBUTTONDOWN, p);
    frame(t);
    send(t, SDL_MOUSEBUTTONUP, p);
    frame(t);
  }

  std::string path;
  std::ostringstream out;
  std::unique_ptr<runner::Session> played = std::make_unique<runner::Session>(options(), out);
};

TEST_F(PlayRecordingTest, APlayedSessionReplaysToTheSameHash) {
  runner::Session& s = session();
  runner::Interpreter interpreter(s);
  runner::PlayInput input(s, interpreter);
  front::InputTranslator translator(input, [this](glm::vec2 p) { return mapping().to_screen(p); });
  std::string played_hash;
  {
    front::InputRecorder recorder(path);
    s.set_screen(kWidth, kHeight);
    s.store().set_int("Cash", 900);  // progress from an earlier session, carried in the recording
    s.store().set_string("note", "a text with\na line break and \"quotes\"");  // written escaped
    s.store().commit();
    input.start_recording(recorder, kWidth, kHeight, RACER_TEST_CONTENT);
    s.set_after_frame([&] { recorder.frame(); });
    input.launch("Menu");

    for (int i = 0; i < 3; ++i) frame(translator);
    // The first-run welcome: a name typed into the field, then on.
    click(translator, "Avatar.InputField");
    text(translator, "Mira");
    key(translator, SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
    text(translator, "o");
    key(translator, SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    frame(translator);
    click(translator, "Avatar.ContinueBtn");
    // The welcome's spin of the wheel, its prize, and back to the menu.
    click(translator, "spintimer.spinButton");
    s.run_frames(60 * 32);
    click(translator, "Canvas/SpinerPanel/CongratsPanel/CloseButton");
    click(translator, "spintimer.backbutton");
    click(translator, "Canvas/MainMenu/Play");
    // A drag across the car screen over a few frames, at uneven speed.
    glm::vec2 at = window_point("Canvas/CarSelection/TouchArea") + glm::vec2(0, 120);
    send(translator, SDL_MOUSEBUTTONDOWN, at);
    for (float dx : {3.0f, 11.0f, 0.0f, 25.0f, 7.0f}) {
      at.x += dx;
      send(translator, SDL_MOUSEMOTION, at);
      frame(translator);
    }
    send(translator, SDL_MOUSEBUTTONUP, at);
    for (int i = 0; i < 3; ++i) frame(translator);
    key(translator, SDL_KEYDOWN, SDL_SCANCODE_UP);
    for (int i = 0; i < 5; ++i) frame(translator);
    key(translator, SDL_KEYUP, SDL_SCANCODE_UP);
    frame(translator);
    s.set_after_frame(nullptr);
    recorder.finish();
    played_hash = runner::StateHash::compute(s.engine(), s.store());
  }
  EXPECT_TRUE(s.store().get_string("name").ends_with("Miro")) << s.store().get_string("name");
  EXPECT_NE(s.engine().find("Canvas/CarSelection"), nullptr);  // shown: the Play click went through
  played.reset();                                              // the process ends before the replay starts

  std::ifstream in(path);
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* line : {"set screen 1280 720", "pref set Cash int 900", "launch Menu", "type ", "tap ",
                           "touch ", "touch up", "drive 1.00 0.00", "print hash"})
    EXPECT_NE(script.find(line), std::string::npos) << "no \"" << line << "\" in\n" << script;

  // The replay: a fresh process's session with nothing saved.
  std::ostringstream replay_out;
  runner::Session replay(options(), replay_out);
  EXPECT_EQ(runner::Interpreter(replay).run_file(path), runner::ExitCode::ok) << script;
  EXPECT_EQ(replay_out.str(), "hash = " + played_hash + "\n") << script;
}

}  // namespace
