/*
 * Exercises the UI components through their public calls: what a change does to the value, who
 * hears of it and what is refused. Button tests bind named operations of Probe, which writes each
 * received argument into the fixture's journal, so the order and the converted values can be read
 * back as text. The slider, scrollbar and input field tests collect notifications in a local list
 * and compare it with the changes that should be heard. Rectangle tests work out corners and
 * anchors by hand, and the colour test goes from hex text to a colour and back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/color.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "engine/scrollbar.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "support/engine_fixture.h"

using engine::BindingError;
using engine::Button;
using engine::Component;
using engine::SceneObject;
using engine::Value;
using engine::ValueList;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

enum class Gear { low, high };
// Gives the enumerators their names, so that a binding can pass the text "high" and shift receives
// Gear::high. The parameter has no name because only its type matters, to pick this overload.
const engine::EnumInfo& enum_info(Gear) {
  static const engine::EnumInfo info{"Gear", {{"low", 0}, {"high", 1}}};
  return info;
}

// A bind target whose operations write what they received into a shared journal.
class Probe : public Component {
 public:
  // The journal is held by reference: what an operation writes is at once visible in the test's
  // own vector, which has to outlive the calls.
  explicit Probe(std::vector<std::string>& journal) : journal_(journal) {}
  void note(std::string s) { journal_.push_back(s); }
  void count(int n) { journal_.push_back("count " + std::to_string(n)); }
  // std::to_string prints a float with six decimals, which is why an argument of 2 is expected as
  // "scale 2.000000".
  void scale(float f) { journal_.push_back("scale " + std::to_string(f)); }
  void shift(Gear g) { journal_.push_back(g == Gear::high ? "high" : "low"); }
  void fail() { throw std::runtime_error("probe broke"); }

  // The table is built once, on the first call, and class_info returns the same object afterwards.
  // An operation can be bound only under a name listed here; the name is text, so renaming a
  // method does not rename its operation.
  static const engine::ClassInfo& info() {
    static const engine::ClassInfo ci = engine::ClassBuilder<Probe>("Probe")
                                            .op("note", &Probe::note)
                                            .op("count", &Probe::count)
                                            .op("scale", &Probe::scale)
                                            .op("shift", &Probe::shift)
                                            .op("fail", &Probe::fail)
                                            .build();
    return ci;
  }
  const engine::ClassInfo& class_info() const override { return info(); }

 private:
  std::vector<std::string>& journal_;
};

class WidgetsTest : public test_support::EngineFixture {
 protected:
  std::vector<std::string> journal;

  SceneObject& panel() { return engine().create_object("Panel"); }
  // Looks for part anywhere inside an entry, so a test can name the telling words without
  // repeating the whole log message.
  bool logged(std::string_view part) const {
    for (const auto& e : captured.entries())
      if (e.text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(WidgetsTest, ButtonClickRunsBindingsInOrderWithConvertedArguments) {
  SceneObject& p = panel();
  auto& probe = p.add_component<Probe>(journal);
  auto& button = engine().create_object("Go", &p).add_component<Button>();
  // Bindings and plain listeners share one sequence: the listener is added between two bindings
  // and has to run between them. The probe sits on the parent and the button on its child, so the
  // descriptions name the target's object, Panel, not the button's.
  button.bind(probe, "note", {"first"});
  button.add_listener([this] { journal.push_back("listener"); });
  button.bind(probe, "count", {3.0});  // a whole number given as a double
  button.bind(probe, "scale", {2});    // an integer for a float parameter
  button.bind(probe, "shift", {"high"});

  EXPECT_TRUE(button.click());
  EXPECT_THAT(journal, ElementsAre("first", "listener", "count 3", "scale 2.000000", "high"));
  EXPECT_THAT(button.describe_bindings(), ElementsAre("Probe@Panel.note", "listener", "Probe@Panel.count",
                                                      "Probe@Panel.scale", "Probe@Panel.shift"));
}

TEST_F(WidgetsTest, ButtonRefusesTapsWhenNotInteractableOrNotActive) {
  // Each case makes one change to an otherwise working button. The lambdas capture nothing, which
  // is what lets them convert to the plain function pointer arrange.
  struct Case {
    const char* name;
    void (*arrange)(SceneObject& parent, Button& b);
  };
  const Case cases[] = {
      {"not interactable", [](SceneObject&, Button& b) { b.interactable = false; }},
      {"disabled", [](SceneObject&, Button& b) { b.set_enabled(false); }},
      {"object inactive", [](SceneObject&, Button& b) { b.game_object().set_active(false); }},
      {"parent inactive", [](SceneObject& parent, Button&) { parent.set_active(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // A new panel and button for each case keep the state set by one arrangement out of the next.
    SceneObject& p = panel();
    auto& button = engine().create_object("Go", &p).add_component<Button>();
    button.add_listener([this] { journal.push_back("ran"); });
    c.arrange(p, button);
    EXPECT_FALSE(button.click());
    EXPECT_THAT(journal, IsEmpty());
  }
}

TEST_F(WidgetsTest, ButtonBindRejectsUnknownOperationsAndArgumentsThatDoNotFit) {
  auto& probe = panel().add_component<Probe>(journal);
  auto& button = probe.game_object().add_component<Button>();
  // In order: an unknown name, too few and too many arguments, a number for a string, a fraction
  // for an int, a string for an int, a bool for a float, and a text that is no Gear name. Set
  // against the accepted 3.0 for count, 2.5 shows that a double passes only when nothing is lost.
  const std::pair<const char*, ValueList> bad[] = {
      {"missing", {}},  {"note", {}},     {"note", {"a", "b"}}, {"note", {1}},
      {"count", {2.5}}, {"count", {"3"}}, {"scale", {true}},    {"shift", {"reverse"}},
  };
  for (const auto& [op, args] : bad) {
    SCOPED_TRACE(op);
    EXPECT_THROW(button.bind(probe, op, args), BindingError);
  }
  EXPECT_THROW(button.bind(button, "click"), BindingError);  // taps go through the runner, not bindings
  // A refused bind has to leave nothing behind, or a later click would run half-made bindings.
  EXPECT_EQ(button.binding_count(), 0u);
}

TEST_F(WidgetsTest, ButtonBindingThatThrowsIsLoggedAndEndsTheClick) {
  auto& probe = panel().add_component<Probe>(journal);
  auto& button = probe.game_object().add_component<Button>();
  button.bind(probe, "note", {"before"});
  button.bind(probe, "fail");
  button.bind(probe, "note", {"after"});
  // The click still counts as taken although a binding threw: the exception stays inside click,
  // and "after" is never journalled because the sequence ends at the failure.
  EXPECT_TRUE(button.click());
  EXPECT_THAT(journal, ElementsAre("before"));
  EXPECT_TRUE(logged("probe broke"));
}

TEST_F(WidgetsTest, SliderClampsRoundsAndReportsOnlyRealChanges) {
  auto& s = panel().add_component<engine::Slider>();
  std::vector<float> heard;
  s.add_listener([&](float v) { heard.push_back(v); });
  // The value starts below 1, so raising the lower bound changes it and is heard as 1. Raising the
  // upper bound afterwards leaves the value at 1 and is not heard.
  s.set_min_value(1.0f);  // moves the value up to the new bound
  s.set_max_value(10.0f);
  s.set_value(20.0f);
  s.set_value(10.0f);  // already there
  // Clamped to the lower bound, so the listener hears 1 and not -3. Switching to whole numbers
  // then changes nothing, as 1 is whole already; 4.4 rounds to 4 and 4.6 to 5.
  s.set_value(-3.0f);
  s.set_whole_numbers(true);
  s.set_value(4.4f);
  s.set_value(4.6f);
  s.set_value_without_notify(7.0f);
  EXPECT_THAT(heard, ElementsAre(1.0f, 10.0f, 1.0f, 4.0f, 5.0f));
  EXPECT_FLOAT_EQ(s.value(), 7.0f);
  // The position within the range and not value over maximum: (7 - 1) / (10 - 1) = 6/9.
  EXPECT_FLOAT_EQ(s.normalized_value(), 6.0f / 9.0f);
  EXPECT_EQ(s.class_info().find_field("value")->get(s).as_number(), 7.0);
}

TEST_F(WidgetsTest, ScrollbarSnapsToStepsAndClamps) {
  struct Case {
    int steps;
    float in;
    float out;
  };
  // With n steps the bar has n positions 1/(n - 1) apart. For five steps 0.37 * 4 = 1.48 rounds to
  // 1, giving 0.25, while 0.4 * 4 = 1.6 rounds to 2, giving 0.5. With 0 or 1 steps there is no
  // spacing, so the value is only clamped to 0..1.
  const Case cases[] = {{0, 0.37f, 0.37f}, {1, 0.37f, 0.37f}, {2, 0.37f, 0.0f}, {2, 0.6f, 1.0f},
                        {5, 0.37f, 0.25f}, {5, 0.4f, 0.5f},   {0, 1.5f, 1.0f},  {3, -0.2f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.steps << " steps, " << c.in);
    auto& bar = panel().add_component<engine::Scrollbar>();
    bar.set_number_of_steps(c.steps);
    bar.set_value(c.in);
    EXPECT_FLOAT_EQ(bar.value(), c.out);
  }

  auto& bar = panel().add_component<engine::Scrollbar>();
  int heard = 0;
  bar.add_listener([&](float) { ++heard; });
  bar.set_value(0.8f);
  bar.set_number_of_steps(3);  // snaps 0.8 to 1
  bar.set_value(0.9f);         // still 1
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
  // Two changes are heard, the move to 0.8 and the snap to 1. Setting 0.9 gives 0.9 * 2 = 1.8,
  // which rounds to position 2 of 0..2, so the bar stays at 1 and says nothing.
  EXPECT_EQ(heard, 2);
}

TEST_F(WidgetsTest, InputFieldTellsListenersOnlyAboutTyping) {
  auto& field = panel().add_component<engine::InputField>();
  std::vector<std::string> heard;
  field.add_listener([&](const std::string& t) { heard.push_back(t); });
  field.set_text_without_notify("quiet");
  field.set_text_from_user("typed");
  field.set_text_from_user("typed");  // no change
  field.set_character_limit(3);       // cuts quietly
  EXPECT_EQ(field.text(), "typ");
  // The limit of three characters keeps n, é and o, which are four bytes; counting bytes would
  // drop the o. In the literal, the escape \xA9 ends at the o because that is no hex digit; a
  // letter from a to f there would be read as part of it.
  field.set_text_from_user("n\xC3\xA9on");  // é is two bytes but one character
  EXPECT_EQ(field.text(), "n\xC3\xA9o");
  EXPECT_THAT(heard, ElementsAre("typed", "n\xC3\xA9o"));
}

TEST_F(WidgetsTest, RectTransformCornersFollowPivotScaleAndParent) {
  SceneObject& root = panel();
  root.transform().set_position({100.0f, 50.0f, 0.0f});
  root.transform().set_local_scale({2.0f, 2.0f, 1.0f});
  auto& rt = root.add_component<engine::RectTransform>();
  // The scale of 2 turns 40 x 20 into 80 x 40 in the world. With the pivot at the top left, the
  // rectangle runs right and down from (100, 50): x from 100 to 180, y from 10 to 50.
  rt.size_delta = {40.0f, 20.0f};
  rt.pivot = {0.0f, 1.0f};  // top left at the position
  const auto c = rt.world_corners();
  EXPECT_EQ(c[0], glm::vec3(100.0f, 10.0f, 0.0f));  // bottom left
  EXPECT_EQ(c[1], glm::vec3(100.0f, 50.0f, 0.0f));  // top left
  EXPECT_EQ(c[2], glm::vec3(180.0f, 50.0f, 0.0f));  // top right
  EXPECT_EQ(c[3], glm::vec3(180.0f, 10.0f, 0.0f));  // bottom right
  EXPECT_EQ(rt.anchored_position(), glm::vec2(100.0f, 50.0f));
  // The point lies at z = 5, off the rectangle's plane, and still counts as inside: only x and y
  // decide.
  EXPECT_TRUE(rt.contains({179.0f, 11.0f, 5.0f}));
  EXPECT_FALSE(rt.contains({181.0f, 30.0f, 0.0f}));

  // A child anchored at its parent's top right corner, stretched across the parent's height.
  SceneObject& child = engine().create_object("Badge", &root);
  auto& badge = child.add_component<engine::RectTransform>();
  badge.anchor_min = {1.0f, 0.0f};
  badge.anchor_max = {1.0f, 1.0f};
  badge.size_delta = {10.0f, -4.0f};
  badge.set_anchored_position({-5.0f, 0.0f});
  // Where the anchors coincide, size_delta is the size itself, so the width is 10. Where they span
  // the parent, it is added to the span, so the height is 20 - 4 = 16.
  EXPECT_EQ(badge.size(), glm::vec2(10.0f, 16.0f));
  // In the parent's own units its rectangle runs from (0, -20) to (40, 0). The anchors mark its
  // right edge, whose middle is (40, -10), and the offset of -5 gives (35, -10).
  EXPECT_EQ(child.transform().local_position(), glm::vec3(35.0f, -10.0f, 0.0f));
  // The local top right corner is (35 + 5, -10 + 8) = (40, -2); doubled and moved by (100, 50) it
  // is (180, 46).
  EXPECT_EQ(badge.world_corners()[2], glm::vec3(180.0f, 46.0f, 0.0f));
}

TEST_F(WidgetsTest, RectTransformAnchorsToTheParentItHasNow) {
  SceneObject& first = panel();
  first.add_component<engine::RectTransform>().size_delta = {40.0f, 20.0f};
  SceneObject& second = panel();  // no rectangle yet
  SceneObject& child = engine().create_object("Badge", &first);
  auto& badge = child.add_component<engine::RectTransform>();
  badge.anchor_min = badge.anchor_max = {1.0f, 1.0f};  // the parent's top right corner
  // The same offset is set again after each change of parent, and each time lands elsewhere, so
  // the parent's rectangle has to be looked up at the call. With a centred pivot the top right
  // corner of 40 x 20 is (20, 10), and later that of 100 x 60 is (50, 30).
  badge.set_anchored_position({0.0f, 0.0f});
  EXPECT_EQ(child.transform().local_position(), glm::vec3(20.0f, 10.0f, 0.0f));
  child.set_parent(&second, false);
  badge.set_anchored_position({0.0f, 0.0f});
  EXPECT_EQ(child.transform().local_position(), glm::vec3(0.0f));  // a parent without a rectangle
  second.add_component<engine::RectTransform>().size_delta = {100.0f, 60.0f};
  badge.set_anchored_position({0.0f, 0.0f});
  EXPECT_EQ(child.transform().local_position(), glm::vec3(50.0f, 30.0f, 0.0f));
}

TEST_F(WidgetsTest, ColorReadsAndPrintsHexText) {
  EXPECT_EQ(engine::Color::parse("#FF0000"), engine::Color::red);
  // The alpha 0x80 is 128 of 255, about 0.502, and is expected to compare equal to 0.5.
  EXPECT_EQ(engine::Color::parse("#00ff0080"), (engine::Color{0.0f, 1.0f, 0.0f, 0.5f}));
  for (const char* bad : {"", "FF0000", "#FF00", "#FF00000", "#GG0000", "#FF0000FF00"})
    EXPECT_FALSE(engine::Color::parse(bad).has_value()) << bad;
  // Channels above 1 are held at FF, and 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
  EXPECT_EQ((engine::Color{1.2f, 0.5f, 0.0f, 1.0f}).to_hex(), "#FF8000FF");

  auto& text = panel().add_component<engine::Text>("Go!");
  const engine::ClassInfo& ci = text.class_info();
  ci.find_operation("color")->call(text, {"#FFFF00"});
  ci.find_operation("color")->call(text, {"yellow"});  // not a colour: logged, kept
  EXPECT_EQ(text.color, engine::Color::yellow);
  EXPECT_EQ(ci.find_field("color")->get(text).to_display(), "\"#FFFF00FF\"");
  // The colour alone cannot show that the word was refused, since it was yellow before the call;
  // the log entry does.
  EXPECT_TRUE(logged("not a colour"));
}

}  // namespace
