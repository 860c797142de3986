#include "front/input_translator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "front/canvas_mapping.h"
#include "front/input_sink.h"
#include "platform/vehicle/mobile_controls.h"
#include "platform/vehicle/touch_control.h"
#include "support/engine_fixture.h"

namespace {

using engine::SceneObject;

// Says what the translator asked for, as script words.
class Said : public front::InputSink {
 public:
  std::vector<std::string> lines;
  void tap(SceneObject& b) override { lines.push_back("tap " + b.path()); }
  void type(SceneObject& f, const std::string& t) override {
    lines.push_back("type " + f.path() + " " + t);
    f.get_component<engine::InputField>()->set_text_from_user(t);
  }
  void touch(glm::vec2 p) override {
    lines.push_back("touch " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)));
  }
  void touch_up() override { lines.push_back("touch up"); }
  void drive(float t, float s) override {
    std::ostringstream line;
    line << "drive " << t << " " << s;
    lines.push_back(line.str());
  }
};

// A 1080x1920 screen in a window of the same size: window pixels are screen pixels, y flipped.
class InputTranslatorTest : public test_support::EngineFixture {
 protected:
  void SetUp() override {
    canvas = &engine().create_object("Canvas");
    auto& rect = canvas->add_component<engine::RectTransform>();
    rect.anchor_min = glm::vec2(0.0f);
    rect.anchor_max = glm::vec2(1.0f);
    rect.size_delta = glm::vec2(0.0f);
  }

  // A box of 200x100 whose centre sits `at` from the screen's centre.
  SceneObject& box(const std::string& name, glm::vec2 at) {
    SceneObject& o = engine().create_object(name, canvas);
    auto& rect = o.add_component<engine::RectTransform>();
    rect.size_delta = {200.0f, 100.0f};
    rect.set_anchored_position(at);
    o.add_component<engine::Image>();
    return o;
  }
  engine::Button& button(const std::string& name, glm::vec2 at) {
    return box(name, at).add_component<engine::Button>();
  }

  // Window pixel of a point `at` from the screen's centre.
  static int wx(glm::vec2 at) { return int(540 + at.x); }
  static int wy(glm::vec2 at) { return int(960 - at.y); }

  void mouse(Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = wx(at);
      e.motion.y = wy(at);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = wx(at);
      e.button.y = wy(at);
    }
    translator.handle(e, engine());
  }
  void click(glm::vec2 at) {
    mouse(SDL_MOUSEBUTTONDOWN, at);
    mouse(SDL_MOUSEBUTTONUP, at);
    translator.end_gap();
  }
  void key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    translator.handle(e, engine());
  }
  void text(const char* t) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", t);
    translator.handle(e, engine());
  }
  void finger(Uint32 type, std::int64_t id, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(wx(at)) / 1080.0f;
    e.tfinger.y = static_cast<float>(wy(at)) / 1920.0f;
    translator.handle(e, engine());
  }
  void control(const std::string& name, platform::TouchControlKind kind, glm::vec2 at) {
    box(name, at).add_component<platform::TouchControl>().kind = kind;
  }
  std::vector<std::string> said() { return std::exchange(sink.lines, {}); }

  SceneObject* canvas = nullptr;
  Said sink;
  front::InputTranslator translator{
      sink, [this](glm::vec2 p) { return front::CanvasMapping(engine().screen(), 1080, 1920).to_screen(p); }};
};

TEST_F(InputTranslatorTest, AClickPressesTheButtonOnTopAndOnlyThatOne) {
  button("Under", {0, 0});
  button("Over", {50, 0});  // later in the hierarchy: drawn over Under where they overlap
  click({20, 0});
  click({-80, 0});
  EXPECT_EQ(said(), (std::vector<std::string>{"tap Canvas/Over", "tap Canvas/Under"}));

  // A card over both (an image that takes raycasts) covers them: the finger lands on the card.
  box("Card", {0, 0});
  click({20, 0});
  EXPECT_EQ(said(), (std::vector<std::string>{"touch 560 960"}));
  translator.end_gap();
  EXPECT_EQ(said(), (std::vector<std::string>{"touch up"}));
}

TEST_F(InputTranslatorTest, APressIsATapOnlyWhenReleasedOverTheSamePressableButton) {
  engine::Button& ok = button("Ok", {0, 0});
  button("Other", {0, 300});
  mouse(SDL_MOUSEBUTTONDOWN, {0, 0});
  mouse(SDL_MOUSEBUTTONUP, {0, 300});  // slid off onto another button
  mouse(SDL_MOUSEBUTTONDOWN, {0, 0});
  ok.interactable = false;  // switched off while held
  mouse(SDL_MOUSEBUTTONUP, {0, 0});
  click({0, 0});  // a button that cannot be pressed still takes the press: no finger on the screen
  EXPECT_EQ(said(), (std::vector<std::string>{}));
}

TEST_F(InputTranslatorTest, AFingerFollowsThePointerOnceAFrameAndLiftsInAGapOfItsOwn) {
  mouse(SDL_MOUSEBUTTONDOWN, {0, 0});
  mouse(SDL_MOUSEMOTION, {5, 0});
  translator.end_gap();
  mouse(SDL_MOUSEMOTION, {10, 0});
  mouse(SDL_MOUSEMOTION, {30, 0});  // two moves before the next frame: the game sees the last
  translator.end_gap();
  translator.end_gap();  // held still: nothing to say
  mouse(SDL_MOUSEMOTION, {40, 0});
  mouse(SDL_MOUSEBUTTONUP, {40, 0});
  translator.end_gap();
  translator.end_gap();
  EXPECT_EQ(said(),
            (std::vector<std::string>{"touch 545 960", "touch 570 960", "touch 580 960", "touch up"}));
}

TEST_F(InputTranslatorTest, KeysDriveAndTypingFillsTheFocusedField) {
  key(SDL_KEYDOWN, SDL_SCANCODE_UP);
  key(SDL_KEYDOWN, SDL_SCANCODE_A);
  key(SDL_KEYUP, SDL_SCANCODE_UP);
  key(SDL_KEYDOWN, SDL_SCANCODE_S);
  key(SDL_KEYUP, SDL_SCANCODE_A);
  key(SDL_KEYUP, SDL_SCANCODE_S);
  EXPECT_EQ(said(), (std::vector<std::string>{"drive 1 0", "drive 1 -1", "drive 0 -1", "drive -1 -1",
                                              "drive -1 0", "drive 0 0"}));

  box("Name", {0, -300}).add_component<engine::InputField>().set_text_without_notify("Al");
  click({0, -300});
  text("é");
  key(SDL_KEYDOWN, SDL_SCANCODE_W);  // a letter while typing is text, not the throttle
  text("w");
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
  key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);  // é is two bytes: one Backspace takes it whole
  key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  key(SDL_KEYDOWN, SDL_SCANCODE_UP);  // the field has let go of the keyboard
  EXPECT_EQ(said(), (std::vector<std::string>{"type Canvas/Name Alé", "type Canvas/Name Aléw",
                                              "type Canvas/Name Alé", "type Canvas/Name Al", "drive 1 0"}));
}

using platform::TouchControlKind;

TEST_F(InputTranslatorTest, OnScreenPedalsAndArrowsAreHeldByTheMouseAndByFingersTogether) {
  control("Throttle", TouchControlKind::Throttle, {300, -600});
  control("Brake", TouchControlKind::Brake, {300, -400});
  control("Left", TouchControlKind::Left, {-300, -600});
  control("Right", TouchControlKind::Right, {-300, -400});
  mouse(SDL_MOUSEBUTTONDOWN, {300, -600});
  finger(SDL_FINGERDOWN, 7, {-300, -600});
  finger(SDL_FINGERDOWN, 8, {300, -400});  // the brake wins over the throttle
  finger(SDL_FINGERUP, 8, {300, -400});
  finger(SDL_FINGERMOTION, 7, {-300, -420});  // sliding off the arrow keeps holding it
  finger(SDL_FINGERUP, 7, {-300, -420});
  finger(SDL_FINGERDOWN, 9, {-300, -400});
  key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);  // the keys win over the screen
  key(SDL_KEYUP, SDL_SCANCODE_LEFT);
  finger(SDL_FINGERUP, 9, {-300, -400});
  mouse(SDL_MOUSEBUTTONUP, {300, -600});
  translator.end_gap();
  EXPECT_EQ(said(),
            (std::vector<std::string>{"drive 1 0", "drive 1 -1", "drive -1 -1", "drive 1 -1", "drive 1 0",
                                      "drive 1 1", "drive 1 -1", "drive 1 1", "drive 1 0", "drive 0 0"}))
      << "a press on a control is no finger on the screen and no tap";
}

TEST_F(InputTranslatorTest, ASecondFingerTapsAButtonWhileTheFirstHoldsThePedal) {
  control("Throttle", TouchControlKind::Throttle, {300, -600});
  button("Nos", {300, -200});
  // The first finger comes as the mouse too (SDL's own mouse events): its tap is the mouse's, once.
  finger(SDL_FINGERDOWN, 1, {300, -600});
  mouse(SDL_MOUSEBUTTONDOWN, {300, -600});
  finger(SDL_FINGERDOWN, 2, {300, -200});
  finger(SDL_FINGERUP, 2, {300, -200});
  finger(SDL_FINGERDOWN, 3, {300, -200});
  finger(SDL_FINGERUP, 3, {-300, 300});  // slid off: no tap
  finger(SDL_FINGERUP, 1, {300, -600});
  mouse(SDL_MOUSEBUTTONUP, {300, -600});
  finger(SDL_FINGERDOWN, 4, {300, -200});  // alone on the screen: the mouse's
  finger(SDL_FINGERUP, 4, {300, -200});
  EXPECT_EQ(said(), (std::vector<std::string>{"drive 1 0", "tap Canvas/Nos", "drive 0 0"}));
}

TEST_F(InputTranslatorTest, TheMouseButtonsAreTwoFingersThatHoldWhatTheyCameDownOn) {
  control("Throttle", TouchControlKind::Throttle, {300, -600});
  control("Right", TouchControlKind::Right, {-300, -400});
  button("Pause", {0, 600});
  const auto right = [&](Uint32 type, glm::vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = wx(at);
    e.button.y = wy(at);
    translator.handle(e, engine());
  };
  right(SDL_MOUSEBUTTONDOWN, {300, -600});
  mouse(SDL_MOUSEMOTION, {-300, -400});  // the throttle stays held as the pointer leaves it
  mouse(SDL_MOUSEBUTTONDOWN, {-300, -400});
  mouse(SDL_MOUSEBUTTONUP, {-300, -400});
  right(SDL_MOUSEBUTTONUP, {-300, -400});
  right(SDL_MOUSEBUTTONDOWN, {0, 600});  // the right button presses no button
  right(SDL_MOUSEBUTTONUP, {0, 600});
  translator.end_gap();
  EXPECT_EQ(said(), (std::vector<std::string>{"drive 1 0", "drive 1 1", "drive 1 0", "drive 0 0"}));
}

TEST_F(InputTranslatorTest, TheWheelTurnsAsThePointerGoesRoundItAndComesBackWhenLetGo) {
  control("Wheel", TouchControlKind::Wheel, {0, -400});
  mouse(SDL_MOUSEBUTTONDOWN, {90, -400});  // grabbed at its right
  mouse(SDL_MOUSEMOTION, {0, -490});       // a quarter turn clockwise: 90 of 120 degrees
  mouse(SDL_MOUSEMOTION, {-90, -400});     // half a turn: past full lock
  mouse(SDL_MOUSEMOTION, {0, -310});       // on round, the long way: still past lock, no jump back
  mouse(SDL_MOUSEMOTION, {-90, -400});
  mouse(SDL_MOUSEMOTION, {0, -490});  // back to a quarter turn
  mouse(SDL_MOUSEBUTTONUP, {0, -490});
  EXPECT_EQ(said(), (std::vector<std::string>{"drive 0 0.75", "drive 0 1", "drive 0 0.75", "drive 0 0"}));
}

TEST_F(InputTranslatorTest, WithTheTiltSchemeThePointerAcrossTheScreenTiltsThePhone) {
  control("TiltGauge", TouchControlKind::Tilt, {0, -400});
  mouse(SDL_MOUSEMOTION, {189, 0});
  EXPECT_TRUE(said().empty()) << "the wheel is the scheme: the pointer steers nothing";
  platform::MobileControls::set_scheme(platform::ControlScheme::Tilt);
  mouse(SDL_MOUSEMOTION, {189, 0});     // half way to full tilt, right
  mouse(SDL_MOUSEMOTION, {-500, 300});  // far left: full tilt
  mouse(SDL_MOUSEMOTION, {0, 300});
  EXPECT_EQ(said(), (std::vector<std::string>{"drive 0 0.5", "drive 0 -1", "drive 0 0"}));
  platform::MobileControls::reset();
}

// A phone's orientation sensor, once it has said something, steers in the pointer's place.
TEST_F(InputTranslatorTest, WithTheTiltSchemeTheDevicesOwnTiltTakesThePointersPlace) {
  control("TiltGauge", TouchControlKind::Tilt, {0, -400});
  platform::MobileControls::set_scheme(platform::ControlScheme::Tilt);
  const auto tilt = [&](Sint32 thousandths) {
    SDL_Event e{};
    e.type = front::InputTranslator::device_tilt_event();
    e.user.code = thousandths;
    translator.handle(e, engine());
  };
  mouse(SDL_MOUSEMOTION, {189, 0});  // before any reading the pointer tilts
  tilt(-250);
  mouse(SDL_MOUSEMOTION, {-500, 0});  // the sensor has the say now
  tilt(4000);                         // beyond full lock is full lock
  EXPECT_EQ(said(), (std::vector<std::string>{"drive 0 0.5", "drive 0 -0.25", "drive 0 1"}));
  platform::MobileControls::reset();
}

}  // namespace

namespace {

// An ad view over the canvas takes the clicks inside it: the ad is clicked, the button under it is not.
TEST_F(InputTranslatorTest, AClickOnAnAdViewIsTheAdsAndNotTheButtonsUnderIt) {
  button("Under", {0, 0});
  int ad_clicks = 0;
  // Over the button's right half, screen pixels from the bottom-left corner.
  engine().overlays().add([&ad_clicks](std::vector<engine::ScreenOverlay>& out) {
    out.push_back({"banner", {{540.0f, 900.0f}, {200.0f, 120.0f}}, [&ad_clicks] { ++ad_clicks; }});
  });
  click({50, 0});
  EXPECT_EQ(ad_clicks, 1);
  EXPECT_EQ(said(), std::vector<std::string>{});
  click({-50, 0});
  EXPECT_EQ(ad_clicks, 1);
  EXPECT_EQ(said(), (std::vector<std::string>{"tap Canvas/Under"}));
}

}  // namespace
