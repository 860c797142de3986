/*
 * Turns the words of an `expect` or `until` line into a check that can be run again and again.
 * Expectation::parse picks the form by the first word, or by the second one for fields and
 * targets, and throws ScriptError for mistakes visible in the words alone. What it returns wraps a
 * closure that reads the live state through the session on each check and reports an Outcome:
 * whether it held, what was expected and what was seen. Field values are judged by compare, log
 * lines by log_outcome.
 */
#include "runner/expectation.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/audio/sound_manager.h"
#include "platform/services/analytics_service.h"
#include "runner/const_fields.h"
#include "runner/script_error.h"
#include "runner/session.h"
#include "runner/target_resolver.h"
#include "runner/widget_access.h"

namespace runner {

using engine::Value;

namespace {

std::string quote(const std::string& s) {
  return Value(s).to_display();
}

// Puts the quotes back on a quoted word, so that a failure message reads like the script line and
// the text "5" stays distinct from the number 5.
std::string word_display(const Word& w) {
  return w.quoted ? quote(w.text) : w.text;
}

// The count n includes the keyword or subject itself: `scene NAME` needs 2 words, not 1.
void need(std::span<const Word> words, std::size_t n, const char* usage) {
  if (words.size() != n) throw ScriptError(std::string("usage: expect ") + usage);
}

bool is_op(const std::string& s) {
  return s == "=" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

// An operator that matches none of the tests is taken as >=, so callers must have checked it
// first, with is_op or against = and !=.
bool apply_op(const std::string& op, double a, double b) {
  if (op == "=") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  return a >= b;
}

// Compares a field's value with a script word; throws ScriptError when the two cannot be compared.
bool compare(const Value& actual, const std::string& op, const Word& expected) {
  // For = and != each kind below works out only whether the two are the same, and equal_result
  // turns that around for !=. Kinds without an order refuse the other four operators.
  const bool ordering = op != "=" && op != "!=";
  auto equal_result = [&](bool same) { return op == "=" ? same : !same; };

  if (!expected.quoted) {
    // An unquoted none asks about absence: an empty value, or an object or component pointer that
    // is null. To compare with the text none, the script has to quote the word.
    if (expected.text == "none") {
      if (ordering) throw ScriptError("none can only be compared with = or !=");
      const bool is_null = actual.is_none() ||
                           (std::holds_alternative<engine::SceneObject*>(actual.data) &&
                            !std::get<engine::SceneObject*>(actual.data)) ||
                           (std::holds_alternative<engine::Component*>(actual.data) &&
                            !std::get<engine::Component*>(actual.data));
      return equal_result(is_null);
    }
    // Both sides must be numeric here. An unquoted 12 against a text field falls through to the
    // string branch below and is compared as the text 12.
    if (auto n = ScriptLine::parse_number(expected.text); n && actual.is_number())
      return apply_op(op, actual.as_number(), *n);
    if ((expected.text == "true" || expected.text == "false") && std::holds_alternative<bool>(actual.data)) {
      if (ordering) throw ScriptError("true/false can only be compared with = or !=");
      return equal_result(std::get<bool>(actual.data) == (expected.text == "true"));
    }
    if (auto* e = std::get_if<engine::EnumValue>(&actual.data)) {
      std::int64_t v = 0;
      // A misspelled entry throws instead of counting as unequal; otherwise `!=` with a typing
      // error would hold every time.
      if (!e->info || !e->info->parse(expected.text, v))
        throw ScriptError("\"" + expected.text + "\" is not a value of " +
                          (e->info ? e->info->name : "the enumeration"));
      // Ordering uses the entries' underlying values, so it follows the numbers behind the
      // enumeration and not the names.
      return ordering ? apply_op(op, static_cast<double>(e->value), static_cast<double>(v))
                      : equal_result(e->value == v);
    }
  }
  if (auto* s = std::get_if<std::string>(&actual.data)) {
    if (ordering) throw ScriptError("text can only be compared with = or !=");
    return equal_result(*s == expected.text);
  }
  if (auto* o = std::get_if<engine::SceneObject*>(&actual.data)) {
    if (ordering) throw ScriptError("objects can only be compared with = or !=");
    // A null object equals no name, so = fails and != holds for it. A non-null one may be given by
    // its bare name or by its full path.
    return equal_result(*o && ((*o)->name() == expected.text || (*o)->path() == expected.text));
  }
  if (!expected.quoted && actual.to_display() == expected.text) return equal_result(true);
  throw ScriptError("cannot compare " + actual.to_display() + " with " + word_display(expected));
}

// Looks for one matching line among the entries since the last mark and stops at the first.
// Without a level, entries of every level count; with contains, the text may stand anywhere in the
// line, otherwise the whole line must be equal. `nolog` is the same search with the result turned
// round, and the messages are worded for each case.
Outcome log_outcome(Session& s, bool wanted, std::optional<engine::LogLevel> level, bool contains,
                    std::string text) {
  bool found = false;
  for (const engine::LogEntry& e : s.log_since_mark()) {
    if (level && e.level != *level) continue;
    if (contains ? e.text.find(text) != std::string::npos : e.text == text) {
      found = true;
      break;
    }
  }
  std::string what = std::string(level ? std::string(engine::to_string(*level)) + " " : "") + "log line " +
                     (contains ? "containing " : "") + quote(text);
  if (wanted) return {found, what + " since the last mark", found ? "it" : "no such line"};
  return {!found, "no " + what + " since the last mark", found ? "one was written" : "none"};
}

}  // namespace

Expectation Expectation::parse(Session& session, std::span<const Word> words) {
  if (words.empty())
    throw ScriptError("expect what? (scene, pref, const, log, event, music, effect or CLASS.FIELD)");
  // The closures below outlive this call, so they copy this pointer and their own copies of the
  // words, never the span or `kind`, which refer to the caller's line. The session must outlive
  // the Expectation.
  Session* s = &session;
  const std::string& kind = words[0].text;

  // The keywords count only when unquoted. A quoted "scene" skips all these branches and is read
  // as a target further down, which lets a script name an object that shares a keyword.
  if (!words[0].quoted && kind == "scene") {
    need(words, 2, "scene NAME");
    const std::string name = words[1].text;
    return Expectation([s, name] {
      const std::string seen = s->engine().active_scene_name();
      return Outcome{seen == name, "scene " + quote(name), "scene " + quote(seen)};
    });
  }

  if (!words[0].quoted && kind == "pref") {
    // The three-word form asks only whether the key exists, whatever type it holds. A quoted
    // "absent" is not taken as this state and ends in the usage error below.
    if (words.size() == 3 && (words[2].text == "absent" || words[2].text == "present") && !words[2].quoted) {
      const std::string key = words[1].text;
      const bool want = words[2].text == "present";
      return Expectation([s, key, want] {
        const bool has = s->store().has_key(key);
        return Outcome{has == want, "pref " + key + (want ? " present" : " absent"),
                       has ? "present" : "absent"};
      });
    }
    need(words, 4, "pref KEY = VALUE | pref KEY != VALUE | pref KEY absent | pref KEY present");
    const std::string key = words[1].text;
    const std::string op = words[2].text;
    const Word value = words[3];
    if (op != "=" && op != "!=") throw ScriptError("expect pref takes = or !=");
    // Checked now because the closure dereferences the same parse without testing it again: an
    // unquoted value that gets past this line is known to be an integer.
    if (!value.quoted && !ScriptLine::parse_integer(value.text))
      throw ScriptError("expect pref: the value is an integer or a quoted string");
    return Expectation([s, key, op, value] {
      auto& store = s->store();
      std::string seen = "absent";
      // Stays false for a missing key, so `pref Cash = 5` fails with "absent" as what was seen,
      // while `pref Cash != 5` holds.
      bool same = false;
      if (store.has_key(key)) {
        if (store.holds_string(key)) {
          const std::string text = store.get_string(key);
          seen = quote(text);
          // The stored type has to match as well as the content: a stored text 5 equals "5" but
          // not 5, and a stored integer 5 equals 5 but not "5".
          same = value.quoted && text == value.text;
        } else {
          const int v = store.get_int(key);
          seen = std::to_string(v);
          same = !value.quoted && *ScriptLine::parse_integer(value.text) == v;
        }
      }
      return Outcome{op == "=" ? same : !same, "pref " + key + " " + op + " " + word_display(value), seen};
    });
  }

  if (!words[0].quoted && kind == "const") {
    need(words, 4, "const FIELD = VALUE");
    if (words[2].text != "=" && words[2].text != "!=") throw ScriptError("expect const takes = or !=");
    const std::string field = words[1].text;
    const std::string op = words[2].text;
    const Word value = words[3];
    ConstFields::get(field);  // an unknown field is a script error now, not a failure later
    return Expectation([field, op, value] {
      // Read again on each check, so `until` notices a change. Whether the word fits the field's
      // kind shows only here, where compare has the value, and not while parsing.
      const Value v = ConstFields::get(field);
      return Outcome{compare(v, op, value), "const " + field + " " + op + " " + word_display(value),
                     v.to_display()};
    });
  }

  if (!words[0].quoted && (kind == "log" || kind == "nolog")) {
    const bool wanted = kind == "log";
    // i steps over the optional words and must end on the text. For `log error ~ "disk"` it goes
    // from 1 to 2 after the level and to 3 after the ~, and 3 + 1 equals the 4 words.
    std::size_t i = 1;
    std::optional<engine::LogLevel> level;
    if (i < words.size() && !words[i].quoted) {
      if (words[i].text == "info") level = engine::LogLevel::info;
      if (words[i].text == "warning") level = engine::LogLevel::warning;
      if (words[i].text == "error") level = engine::LogLevel::error;
      if (level) ++i;
    }
    bool contains = false;
    if (i < words.size() && !words[i].quoted && words[i].text == "~") {
      contains = true;
      ++i;
    }
    // The text has to be quoted and last. The quotes are also what tells a line that reads "error"
    // from the level error.
    if (i + 1 != words.size() || !words[i].quoted)
      throw ScriptError(std::string("usage: expect ") + kind + " [LEVEL] [~] \"TEXT\"");
    const std::string text = words[i].text;
    return Expectation(
        [s, wanted, level, contains, text] { return log_outcome(*s, wanted, level, contains, text); });
  }

  if (!words[0].quoted && (kind == "event" || kind == "noevent")) {
    const bool wanted = kind == "event";
    // An unquoted `engine` right after the keyword selects the engine's own event list instead of
    // the analytics service's. An event that is itself called engine must therefore be quoted.
    const bool engine_channel = words.size() >= 2 && !words[1].quoted && words[1].text == "engine";
    std::size_t name_at = engine_channel ? 2 : 1;
    const bool contains = words.size() > name_at && !words[name_at].quoted && words[name_at].text == "~";
    if (contains) ++name_at;
    if (words.size() <= name_at)
      throw ScriptError("usage: expect " + kind + " NAME [KEY=VALUE...] | expect " + kind +
                        " engine NAME [KEY=VALUE...]");
    const std::string name = words[name_at].text;
    std::vector<std::pair<std::string, std::string>> data;
    for (std::size_t i = name_at + 1; i < words.size(); ++i) {
      // Splits at the first equals sign, so `url=a=b` means the key url with the value a=b.
      const auto eq = words[i].text.find('=');
      if (eq == std::string::npos)
        throw ScriptError("event data is KEY=VALUE, not \"" + words[i].text + "\"");
      data.emplace_back(words[i].text.substr(0, eq), words[i].text.substr(eq + 1));
    }
    // Every listed pair must be present with exactly that value; further parameters of the event
    // are ignored. The ~ loosens the match for the name only, never for the data.
    auto matches = [name, data, contains](const std::string& ev_name,
                                          const std::map<std::string, std::string>& ev_data) {
      if (contains ? ev_name.find(name) == std::string::npos : ev_name != name) return false;
      for (const auto& [k, v] : data) {
        auto it = ev_data.find(k);
        if (it == ev_data.end() || it->second != v) return false;
      }
      return true;
    };
    return Expectation([s, wanted, name, data, engine_channel, contains, matches] {
      bool found = false;
      if (engine_channel) {
        const auto& events = s->engine().analytics().events();
        // The count taken at the mark serves as the first index, which leaves out events sent
        // before it. Each of the two lists has a count of its own.
        for (std::size_t i = s->engine_events_at_mark(); i < events.size() && !found; ++i)
          found = matches(events[i].name, events[i].data);
      } else {
        const auto events = platform::AnalyticsService::instance().events();
        for (std::size_t i = s->service_events_at_mark(); i < events.size() && !found; ++i)
          found = matches(events[i].name, events[i].parameters);
      }
      std::string what =
          std::string(engine_channel ? "engine event " : "event ") + (contains ? "containing " : "") + name;
      for (const auto& [k, v] : data) what += " " + k + "=" + v;
      return wanted ? Outcome{found, what, found ? "it" : "no such event since the last mark"}
                    : Outcome{!found, "no " + what, found ? "one was sent" : "none"};
    });
  }

  if (!words[0].quoted && kind == "ads") {
    need(words, 4, "ads KIND = N");
    const std::string ad_kind = words[1].text;
    const std::string op = words[2].text;
    auto n = ScriptLine::parse_integer(words[3].text);
    // Zero is allowed, so `ads KIND = 0` can state that none was shown since the mark.
    if (!is_op(op) || !n || *n < 0) throw ScriptError("usage: expect ads KIND OP N");
    s->ads_since_mark(ad_kind);  // an unknown kind fails now
    const double want = static_cast<double>(*n);
    return Expectation([s, ad_kind, op, want] {
      const auto seen = static_cast<double>(s->ads_since_mark(ad_kind));
      return Outcome{apply_op(op, seen, want), "ads " + ad_kind + " " + op + " " + Value(want).to_display(),
                     Value(seen).to_display() + " shown since the last mark"};
    });
  }

  if (!words[0].quoted && (kind == "music" || kind == "effect")) {
    need(words, 2, "music EFFECT | effect EFFECT");
    const std::string want = words[1].text;
    std::int64_t dummy = 0;
    // Checked while parsing, because a misspelled entry could never be seen and `until` would run
    // to its limit for nothing. The parsed number is not used; the closure compares names.
    if (want != "none" && !enum_info(game::Effects{}).parse(want, dummy))
      throw ScriptError("\"" + want + "\" is not an Effects entry");
    const bool music = kind == "music";
    return Expectation([s, want, music] {
      s->engine();  // a run must be in progress
      std::string seen = "none";
      // Without a SoundManager instance seen keeps "none", so `expect music none` holds in that
      // case too.
      if (auto* player = game::SoundManager::instance) {
        if (auto e = player->last_started(music ? player->bg_audio : player->audio))
          seen = enum_info(game::Effects{}).name_of(static_cast<std::int64_t>(*e));
      }
      return Outcome{seen == want, std::string(music ? "music " : "effect ") + want, seen};
    });
  }

  // CLASS.FIELD OP VALUE, CLASS.FIELD ~ VALUE TOLERANCE, TARGET STATE, TARGET text ["~"] "TEXT".
  if (words.size() < 2) throw ScriptError("unknown expectation \"" + kind + "\"");
  const std::string subject = words[0].text;
  // A quoted second word gives an empty verb, which matches no form below and ends in the unknown
  // expectation error.
  const std::string verb = words[1].quoted ? std::string() : words[1].text;

  if (is_op(verb)) {
    need(words, 3, "CLASS.FIELD OP VALUE");
    const Word value = words[2];
    return Expectation([s, subject, verb, value] {
      // The field is looked up anew on each check, so nothing found in one scene is kept for a
      // check made after another has loaded.
      const Value v = TargetResolver(s->engine()).field(subject);
      return Outcome{compare(v, verb, value), subject + " " + verb + " " + word_display(value),
                     v.to_display()};
    });
  }
  if (verb == "~") {
    need(words, 4, "CLASS.FIELD ~ VALUE TOLERANCE");
    auto value = ScriptLine::parse_number(words[2].text);
    auto tolerance = ScriptLine::parse_number(words[3].text);
    if (!value || !tolerance || *tolerance < 0) throw ScriptError("~ takes a number and a tolerance");
    const double want = *value;
    const double tol = *tolerance;
    return Expectation([s, subject, want, tol] {
      const Value v = TargetResolver(s->engine()).field(subject);
      // Thrown as ScriptError and not returned as an unheld outcome, so `until` stops at once
      // instead of waiting for a field that holds no number.
      if (!v.is_number()) throw ScriptError(subject + " is not a number: " + v.to_display());
      // The tolerance includes its ends: `~ 10 0.5` holds from 9.5 up to 10.5.
      return Outcome{std::abs(v.as_number() - want) <= tol,
                     subject + " ~ " + Value(want).to_display() + " within " + Value(tol).to_display(),
                     v.to_display()};
    });
  }
  if (verb == "active" || verb == "hidden" || verb == "interactable" || verb == "disabled") {
    need(words, 2, "TARGET active|hidden|interactable|disabled");
    return Expectation([s, subject, verb] {
      TargetResolver r(s->engine());
      engine::SceneObject* o = r.object(subject);
      // A missing object fails all four states, hidden and disabled included, so a wrong path
      // cannot make those two hold.
      if (!o) return Outcome{false, subject + " " + verb, "no such object"};
      engine::Component* c = r.target_component(subject);
      // When the subject leads to a component, that component's own enabled state counts too;
      // otherwise only whether the object is active in its hierarchy.
      const bool shown = c ? c->is_active_and_enabled() : o->active_in_hierarchy();
      if (verb == "active" || verb == "hidden") {
        const bool held = verb == "active" ? shown : !shown;
        return Outcome{held, subject + " " + verb, shown ? "active" : "hidden"};
      }
      // Both interactable and disabled need a button. Without this test an object that has none
      // could pass as disabled.
      if (!WidgetAccess::button_of(*o)) return Outcome{false, subject + " " + verb, "not a button"};
      const std::string why = WidgetAccess::why_not_pressable(*o);
      // An empty reason means pressable; any other reason becomes the seen part of the outcome.
      const bool pressable = why.empty();
      return Outcome{verb == "interactable" ? pressable : !pressable, subject + " " + verb,
                     pressable ? "interactable" : why};
    });
  }
  if (verb == "text") {
    bool contains = words.size() == 4 && !words[2].quoted && words[2].text == "~";
    // Just two shapes pass: three words ending in quoted text, or four with an unquoted ~ before
    // it. In both the text is the last word.
    if (!(words.size() == 3 && words[2].quoted) && !(contains && words[3].quoted))
      throw ScriptError("usage: expect TARGET text [~] \"TEXT\"");
    const std::string text = words.back().text;
    return Expectation([s, subject, contains, text] {
      engine::SceneObject* o = TargetResolver(s->engine()).object(subject);
      const std::string what = subject + " text " + (contains ? "containing " : "") + quote(text);
      if (!o) return Outcome{false, what, "no such object"};
      auto shown = WidgetAccess::text_of(*o);
      if (!shown) return Outcome{false, what, "no text on " + o->path()};
      const bool held = contains ? shown->find(text) != std::string::npos : *shown == text;
      return Outcome{held, what, quote(*shown)};
    });
  }
  throw ScriptError("unknown expectation: \"" + subject + " " + verb + "\"");
}

}  // namespace runner
