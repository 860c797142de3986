/*
 * Turns the words of an `expect` line into an Expectation in two stages. The function body checks
 * the syntax once and throws on a malformed line; the lambda it returns reads the state anew at
 * each check and reports an Outcome of whether it held, what was wanted and what was seen. Words
 * is a span that owns nothing, so the lambdas copy the strings they need. They hold the session by
 * reference, so it must outlive them, and they ask it for the engine inside the check, so a run
 * launched in between is the one examined.
 */
#include "runner/script/state_expectations.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "front/text_audit.h"
#include "runner/script/const_fields.h"
#include "runner/script/script_args.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"
#include "runner/script/target_resolver.h"
#include "runner/script/value_compare.h"
#include "runner/script/widget_access.h"

namespace runner {

using engine::Value;
using VC = ValueCompare;

Expectation StateExpectations::scene(Session& s, Words w) {
  const std::string name = w[1].text;
  return Expectation([&s, name] {
    const std::string seen = s.engine().active_scene_name();
    return Outcome{seen == name, "scene " + VC::quote(name), "scene " + VC::quote(seen)};
  });
}

Expectation StateExpectations::pref(Session& s, Words w) {
  const std::string key = w[1].text;
  if (w.size() == 3) {
    // A quoted third word is refused, so `pref Cash "absent"` is a usage error and not a test for
    // the key's absence.
    if (w[2].quoted || (w[2].text != "absent" && w[2].text != "present")) throw UsageError();
    const bool want = w[2].text == "present";
    return Expectation([&s, key, want] {
      const bool has = s.store().has_key(key);
      return Outcome{has == want, "pref " + key + (want ? " present" : " absent"),
                     has ? "present" : "absent"};
    });
  }
  const std::string op = w[2].text;
  const Word value = w[3];
  if (op != "=" && op != "!=") throw ScriptError("expect pref takes = or !=");
  // Settled here because the check later dereferences parse_integer for an unquoted value without
  // testing it again.
  if (!value.quoted && !ScriptLine::parse_integer(value.text))
    throw ScriptError("expect pref: the value is an integer or a quoted string");
  return Expectation([&s, key, op, value] {
    auto& store = s.store();
    std::string seen = "absent";
    // Stays false for a missing key, so `pref Cash = 5` fails and `pref Cash != 5` holds when
    // nothing is stored. Types must agree as well: a stored string "5" equals the quoted "5" but
    // not the bare 5.
    bool same = false;
    if (store.has_key(key)) {
      if (store.holds_string(key)) {
        const std::string text = store.get_string(key);
        seen = VC::quote(text);
        same = value.quoted && text == value.text;
      } else {
        const int v = store.get_int(key);
        seen = std::to_string(v);
        same = !value.quoted && *ScriptLine::parse_integer(value.text) == v;
      }
    }
    return Outcome{op == "=" ? same : !same, "pref " + key + " " + op + " " + VC::display(value), seen};
  });
}

Expectation StateExpectations::constant(Session&, Words w) {
  if (w[2].text != "=" && w[2].text != "!=") throw ScriptError("expect const takes = or !=");
  const std::string field = w[1].text;
  const std::string op = w[2].text;
  const Word value = w[3];
  ConstFields::get(field);  // an unknown field is a script error now, not a failure later
  return Expectation([field, op, value] {
    const Value v = ConstFields::get(field);
    return Outcome{VC::compare(v, op, value), "const " + field + " " + op + " " + VC::display(value),
                   v.to_display()};
  });
}

Expectation StateExpectations::field(Session& s, Words w) {
  const std::string subject = w[0].text;
  const std::string op = w[1].text;
  const Word value = w[2];
  // An unquoted CLASS.FIELD on the right is compared as the other field's value.
  const bool other_field =
      !value.quoted && value.text.find('.') != std::string::npos && !ScriptLine::parse_number(value.text);
  // The dot test above is a first guess made from the spelling alone: 1.5 is ruled out because it
  // parses as a number. Whether the word really is a path depends on what the scenes hold, so
  // is_field_path decides at each check, and a word that is not a path is compared as written.
  return Expectation([&s, subject, op, value, other_field] {
    TargetResolver r(s.engine());
    const Value v = r.field(subject);
    if (other_field && r.is_field_path(value.text)) {
      const Value other = r.field(value.text);
      return Outcome{VC::compare(v, op, other),
                     subject + " " + op + " " + value.text + " (" + other.to_display() + ")", v.to_display()};
    }
    return Outcome{VC::compare(v, op, value), subject + " " + op + " " + VC::display(value), v.to_display()};
  });
}

Expectation StateExpectations::distance(Session& s, Words w) {
  const std::string a = w[1].text;
  const std::string b = w[2].text;
  const std::string op = w[3].text;
  auto metres = ScriptLine::parse_number(w[4].text);
  // Operator and number are checked while the line is being built, so the lambda can apply them
  // without an error path of its own.
  if (!VC::is_op(op) || !metres || w[4].quoted) throw UsageError();
  const double want = *metres;
  return Expectation([&s, a, b, op, want] {
    TargetResolver r(s.engine());
    engine::SceneObject* oa = r.object(a);
    engine::SceneObject* ob = r.object(b);
    const std::string what = "distance " + a + " " + b + " " + op + " " + Value(want).to_display();
    // A missing object is a failed outcome and not an exception. When both are missing, the first
    // one is named.
    if (!oa || !ob) return Outcome{false, what, "no object " + (oa ? b : a)};
    const double d = glm::distance(oa->transform().position(), ob->transform().position());
    return Outcome{VC::apply(op, d, want), what, Value(d).to_display() + " m"};
  });
}

Expectation StateExpectations::app(Session& s, Words w) {
  const std::string what = w[1].text;
  if (what == "quit") {
    if (w.size() != 2) throw UsageError();
    return Expectation([&s] {
      const bool asked = s.engine().application().quit_requested();
      return Outcome{asked, "app quit", asked ? "asked to quit" : "not asked to quit"};
    });
  }
  const bool contains = w.size() == 4 && !w[2].quoted && w[2].text == "~";
  // Accepts `app url "TEXT"` as three words and `app url ~ "TEXT"` as four. A fourth word without
  // a bare ~ in the middle is refused, so a quoted "~" does not switch on the substring match.
  if ((what != "url" && what != "share") || !w.back().quoted || (w.size() == 4 && !contains) || w.size() < 3)
    throw UsageError();
  const std::string text = w.back().text;
  return Expectation([&s, what, contains, text] {
    const engine::Application& app = s.engine().application();
    std::vector<std::string> asked;
    if (what == "url")
      asked = app.opened_urls();
    else
      for (const auto& share : app.shares()) asked.push_back(share.subject + "\n" + share.text);
    // One matching request is enough, wherever it stands among those the application made during
    // the run.
    bool found = false;
    for (const std::string& a : asked)
      found = found || (contains ? a.find(text) != std::string::npos : a == text);
    std::string seen = asked.empty() ? "none" : "";
    for (const std::string& a : asked) seen += (seen.empty() ? "" : ", ") + VC::quote(a);
    return Outcome{found, "app " + what + (contains ? " containing " : " ") + VC::quote(text), seen};
  });
}

Expectation StateExpectations::near(Session& s, Words w) {
  const std::string subject = w[0].text;
  auto value = ScriptLine::parse_number(w[2].text);
  auto tolerance = ScriptLine::parse_number(w[3].text);
  // A negative tolerance could never be met, since the difference is taken as an absolute value,
  // so it is rejected with the line.
  if (!value || !tolerance || *tolerance < 0) throw ScriptError("~ takes a number and a tolerance");
  const double want = *value;
  const double tol = *tolerance;
  return Expectation([&s, subject, want, tol] {
    const Value v = TargetResolver(s.engine()).field(subject);
    if (!v.is_number()) throw ScriptError(subject + " is not a number: " + v.to_display());
    // The bounds are inclusive: 10 with tolerance 0.5 accepts 9.5 and 10.5 but not 10.6.
    return Outcome{std::abs(v.as_number() - want) <= tol,
                   subject + " ~ " + Value(want).to_display() + " within " + Value(tol).to_display(),
                   v.to_display()};
  });
}

// Drawn offscreen as the window would show it, then read as a person would.
Expectation StateExpectations::texts(Session& s, Words w) {
  if (w[1].quoted || w[1].text != "legible") throw UsageError();
  const int min_px = w.size() == 3
                         ? static_cast<int>(ScriptArgs::integer(w[2], "texts legible: MIN_PX", 1, 1000))
                         : front::TextAudit::kMinPixels;
  return Expectation([&s, min_px] {
    std::vector<std::string> problems;
    // A std::runtime_error from the audit becomes a ScriptError that names the expectation, which
    // keeps "could not look" apart from "looked and found illegible text".
    try {
      problems = front::TextAudit::check(s.engine(), min_px);
    } catch (const std::runtime_error& e) {
      throw ScriptError(std::string("texts legible: ") + e.what());
    }
    std::string seen;
    // Six problems at most are spelled out; with 8, the line ends in "; and 2 more".
    for (std::size_t i = 0; i < problems.size() && i < 6; ++i) seen += (i ? "; " : "") + problems[i];
    if (problems.size() > 6) seen += "; and " + std::to_string(problems.size() - 6) + " more";
    return Outcome{problems.empty(), "every text legible (" + std::to_string(min_px) + " px or more)",
                   problems.empty() ? "legible" : seen};
  });
}

Expectation StateExpectations::state(Session& s, Words w) {
  const std::string subject = w[0].text;
  const std::string verb = w[1].text;
  return Expectation([&s, subject, verb] {
    TargetResolver r(s.engine());
    engine::SceneObject* o = r.object(subject);
    // Even `hidden` fails when the object does not exist, so a mistyped target cannot pass as a
    // hidden one.
    if (!o) return Outcome{false, subject + " " + verb, "no such object"};
    engine::Component* c = r.target_component(subject);
    // A target that names a component is judged by that component, so a disabled component on an
    // active object counts as hidden. A target that names just an object is judged by the object's
    // place in the hierarchy.
    const bool shown = c ? c->is_active_and_enabled() : o->active_in_hierarchy();
    if (verb == "active" || verb == "hidden") {
      const bool held = verb == "active" ? shown : !shown;
      return Outcome{held, subject + " " + verb, shown ? "active" : "hidden"};
    }
    if (!WidgetAccess::button_of(*o)) return Outcome{false, subject + " " + verb, "not a button"};
    if (verb == "covered" || verb == "reachable") {
      // Covered: it would take a press, but something else is on top at its centre.
      const std::string unpressable = WidgetAccess::why_not_pressable(*o);
      // Coverage is asked about only when the button would take a press. A button that cannot be
      // pressed is therefore neither covered nor reachable, and the reason it cannot be pressed is
      // what gets reported.
      const std::string covered = unpressable.empty() ? WidgetAccess::why_not_reachable(*o) : "";
      const std::string seen = !unpressable.empty() ? unpressable : !covered.empty() ? covered : "reachable";
      const bool held = verb == "reachable" ? seen == "reachable" : !covered.empty();
      return Outcome{held, subject + " " + verb, seen};
    }
    const std::string why = WidgetAccess::why_not_pressable(*o);
    const bool pressable = why.empty();
    // A verb other than interactable is taken as its opposite here, so the caller must let through
    // just the verbs this function knows.
    return Outcome{verb == "interactable" ? pressable : !pressable, subject + " " + verb,
                   pressable ? "interactable" : why};
  });
}

Expectation StateExpectations::text(Session& s, Words w) {
  const bool contains = w.size() == 4 && !w[2].quoted && w[2].text == "~";
  // The wanted text has to be quoted, and a four-word line needs a bare ~ before it.
  if (!w.back().quoted || (w.size() == 4 && !contains)) throw UsageError();
  const std::string subject = w[0].text;
  const std::string text = w.back().text;
  return Expectation([&s, subject, contains, text] {
    engine::SceneObject* o = TargetResolver(s.engine()).object(subject);
    const std::string what = subject + " text " + (contains ? "containing " : "") + VC::quote(text);
    if (!o) return Outcome{false, what, "no such object"};
    auto shown = WidgetAccess::text_of(*o);
    // An object that shows no text fails with its own message, so it is not mistaken for one whose
    // text is empty.
    if (!shown) return Outcome{false, what, "no text on " + o->path()};
    const bool held = contains ? shown->find(text) != std::string::npos : *shown == text;
    return Outcome{held, what, VC::quote(*shown)};
  });
}

}  // namespace runner
