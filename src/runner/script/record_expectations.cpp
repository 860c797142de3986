/*
 * Builds the expectations about what a run has recorded: log lines, events, ads, contacts and
 * sounds. Each one parses its words once, so mistakes in them surface immediately, and returns a
 * closure that reads the records anew at every check. Most of them look only at what came after
 * the session's last mark; banners on screen and the last started sound are read as they are now.
 * The closures copy the words they need but hold the session by reference, so the session must
 * outlive them.
 */
#include "runner/script/record_expectations.h"

#include <functional>
#include <map>
#include <optional>

#include "engine/engine.h"
#include "game/audio/sound_manager.h"
#include "platform/ads/ad_networks.h"
#include "platform/services/analytics_service.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"
#include "runner/script/target_resolver.h"
#include "runner/script/value_compare.h"

namespace runner {

using engine::Value;
using VC = ValueCompare;

namespace {

// How many the words ask for: "count N" right after the kind, read off the words.
using Words = RecordExpectations::Words;

// Changes the caller's words when a count is found: `log count 2 "x"` becomes `2 "x"`, and the
// parsers that follow start at index 1 either way. With fewer than three words, or with count in
// quotes, nothing is taken off, so `event count` means an event of that name.
std::optional<std::size_t> count_of(Words& w) {
  if (w.size() < 3 || w[1].quoted || w[1].text != "count") return std::nullopt;
  auto n = ScriptLine::parse_integer(w[2].text);
  if (!n || *n < 0 || w[2].quoted) throw ScriptError("count N: N is a whole number");
  const std::size_t count = static_cast<std::size_t>(*n);
  w = w.subspan(2);  // N stands where the kind was, so the rest reads as without a count
  return count;
}

// A given count must match exactly, so `count 2` fails on three and `count 0` passes only on none.
// Without a count, the wanted form needs at least one and the negative form needs none.
Outcome counted(std::size_t seen, std::optional<std::size_t> want, bool wanted, const std::string& what) {
  if (want)
    return {seen == *want, std::to_string(*want) + " " + what + " since the last mark",
            std::to_string(seen) + " written"};
  if (wanted) return {seen > 0, what + " since the last mark", seen > 0 ? "it" : "no such one"};
  return {seen == 0, "no " + what + " since the last mark", seen > 0 ? "one was written" : "none"};
}

// What a log or event form counts, parsed once and counted at each check.
struct Counter {
  // Counts afresh on each call, so the same Counter can serve a condition that is checked
  // repeatedly.
  std::function<std::size_t()> count;
  std::string what;
};

// w: log|nolog [LEVEL] [~] "TEXT" (a count already taken off).
Counter log_counter(Session& s, Words w) {
  std::size_t i = 1;
  std::optional<engine::LogLevel> level;
  if (i < w.size() && !w[i].quoted) {
    if (w[i].text == "info") level = engine::LogLevel::info;
    if (w[i].text == "warning") level = engine::LogLevel::warning;
    if (w[i].text == "error") level = engine::LogLevel::error;
    // An unquoted word that is no level is left in place, and the test for a quoted last word then
    // rejects it.
    if (level) ++i;
  }
  bool contains = false;
  if (i < w.size() && !w[i].quoted && w[i].text == "~") {
    contains = true;
    ++i;
  }
  // Exactly one word must remain and it must be quoted. This catches a missing text as well as
  // extra words after it.
  if (i + 1 != w.size() || !w[i].quoted) throw UsageError();
  const std::string text = w[i].text;
  auto count = [&s, level, contains, text] {
    std::size_t seen = 0;
    for (const engine::LogEntry& e : s.log_since_mark()) {
      if (level && e.level != *level) continue;
      // Without ~ the whole line must equal the text.
      if (contains ? e.text.find(text) != std::string::npos : e.text == text) ++seen;
    }
    return seen;
  };
  return {count, std::string(level ? std::string(engine::to_string(*level)) + " " : "") + "log line " +
                     (contains ? "containing " : "") + VC::quote(text)};
}

// w: event|noevent [engine] [~] NAME [KEY=VALUE...] (a count already taken off).
Counter event_counter(Session& s, Words w) {
  // An event that is itself called engine has to be quoted; bare, the word selects the channel and
  // a name is still required after it.
  const bool engine_channel = w.size() >= 2 && !w[1].quoted && w[1].text == "engine";
  std::size_t name_at = engine_channel ? 2 : 1;
  const bool contains = w.size() > name_at && !w[name_at].quoted && w[name_at].text == "~";
  if (contains) ++name_at;
  if (w.size() <= name_at) throw UsageError();
  const std::string name = w[name_at].text;
  std::vector<std::pair<std::string, std::string>> data;
  for (std::size_t i = name_at + 1; i < w.size(); ++i) {
    const auto eq = w[i].text.find('=');
    if (eq == std::string::npos) throw ScriptError("event data is KEY=VALUE, not \"" + w[i].text + "\"");
    // Splits at the first equals sign, so `url=a=b` is the key url with the value a=b.
    data.emplace_back(w[i].text.substr(0, eq), w[i].text.substr(eq + 1));
  }
  auto matches = [name, data, contains](const std::string& ev_name,
                                        const std::map<std::string, std::string>& ev_data) {
    if (contains ? ev_name.find(name) == std::string::npos : ev_name != name) return false;
    // Every pair given must be present with the same text, while further data on the event is
    // ignored. One key given with two different values can therefore never match.
    for (const auto& [k, v] : data) {
      auto it = ev_data.find(k);
      if (it == ev_data.end() || it->second != v) return false;
    }
    return true;
  };
  auto count = [&s, engine_channel, matches] {
    std::size_t seen = 0;
    if (engine_channel) {
      const auto& events = s.engine().analytics().events();
      // Starts at the index noted at the mark, so earlier events are skipped without being
      // removed.
      for (std::size_t i = s.engine_events_at_mark(); i < events.size(); ++i)
        seen += matches(events[i].name, events[i].data) ? 1 : 0;
    } else {
      const auto events = platform::AnalyticsService::instance().events();
      for (std::size_t i = s.service_events_at_mark(); i < events.size(); ++i)
        seen += matches(events[i].name, events[i].parameters) ? 1 : 0;
    }
    return seen;
  };
  std::string what =
      std::string(engine_channel ? "engine event " : "event ") + (contains ? "containing " : "") + name;
  for (const auto& [k, v] : data) what += " " + k + "=" + v;
  return {count, what};
}

}  // namespace

Expectation RecordExpectations::log(Session& s, Words w) {
  // Has to be read before count_of, which may move w so that its first word is the number.
  const bool wanted = w[0].text == "log";
  // The negative form takes no count: `nolog count 2 "x"` keeps its words and fails as a usage
  // error.
  const std::optional<std::size_t> count = wanted ? count_of(w) : std::nullopt;
  const Counter c = log_counter(s, w);
  return Expectation([c, wanted, count] { return counted(c.count(), count, wanted, c.what); });
}

Expectation RecordExpectations::event(Session& s, Words w) {
  const bool wanted = w[0].text == "event";
  const std::optional<std::size_t> count = wanted ? count_of(w) : std::nullopt;
  const Counter c = event_counter(s, w);
  return Expectation([c, wanted, count] { return counted(c.count(), count, wanted, c.what); });
}

// Gives the bare number using the same parsers as the expectations. The negative forms are
// refused, and a count prefix is not taken off.
std::size_t RecordExpectations::count_since_mark(Session& s, Words w) {
  if (w.empty() || w[0].quoted) throw UsageError();
  if (w[0].text == "log") return log_counter(s, w).count();
  if (w[0].text == "event") return event_counter(s, w).count();
  if (w[0].text == "ads" && w.size() == 2) return s.ads_since_mark(w[1].text);
  throw UsageError();
}

namespace {

// Banners either network has on the screen now.
std::size_t banners_on_screen(engine::Engine& e) {
  platform::AdNetworks* networks = platform::AdNetworks::instance;
  // The instance is shared by the process, so it is compared with the engine asked about; networks
  // that belong to another engine count as no banners.
  if (!networks || &networks->game_object().engine() != &e) return 0;
  std::size_t n = 0;
  for (const auto& banner : networks->primary().banners())
    n += banner->visible() && banner->screen_rect() ? 1 : 0;
  // The primary network may add several banners, each visible and with a place on the screen; the
  // secondary adds one at most.
  return n + (networks->secondary().banner_visible() ? 1 : 0);
}

Expectation banners_expectation(Session& s, Words w) {
  // The form is `ads banners on screen OP N`, six words with the selecting one included.
  if (w.size() != 6 || w[2].text != "on" || w[3].text != "screen") throw UsageError();
  const std::string op = w[4].text;
  auto n = ScriptLine::parse_integer(w[5].text);
  if (!VC::is_op(op) || !n || *n < 0) throw UsageError();
  const double want = static_cast<double>(*n);
  return Expectation([&s, op, want] {
    const auto seen = static_cast<double>(banners_on_screen(s.engine()));
    return Outcome{VC::apply(op, seen, want), "ads banners on screen " + op + " " + Value(want).to_display(),
                   Value(seen).to_display() + " on screen"};
  });
}

}  // namespace

// Reads w[1] before checking the length, so the caller must pass at least two words.
Expectation RecordExpectations::ads(Session& s, Words w) {
  if (!w[1].quoted && w[1].text == "banners") return banners_expectation(s, w);
  if (w.size() != 4) throw UsageError();
  const std::string ad_kind = w[1].text;
  const std::string op = w[2].text;
  auto n = ScriptLine::parse_integer(w[3].text);
  if (!VC::is_op(op) || !n || *n < 0) throw UsageError();
  s.ads_since_mark(ad_kind);  // an unknown kind fails now
  const double want = static_cast<double>(*n);
  return Expectation([&s, ad_kind, op, want] {
    const auto seen = static_cast<double>(s.ads_since_mark(ad_kind));
    return Outcome{VC::apply(op, seen, want), "ads " + ad_kind + " " + op + " " + Value(want).to_display(),
                   Value(seen).to_display() + " shown since the last mark"};
  });
}

Expectation RecordExpectations::contact(Session& s, Words w) {
  const bool wanted = w[0].text == "contact";
  // The names are kept as text and resolved at each check, because the objects may appear or
  // vanish between parsing and checking.
  const std::string a = w[1].text;
  const std::string b = w[2].text;
  return Expectation([&s, wanted, a, b] {
    TargetResolver r(s.engine());
    auto resolve = [&r](const std::string& word) -> const engine::SceneObject* {
      try {
        return r.object(word);
      } catch (const ExpectationFailed&) {
        return nullptr;  // a name of something gone since: matched by the names it had
      }
    };
    const auto found = s.contacts().between(a, b, resolve);
    std::string seen;
    // Lists all contacts since the mark, not just those between the two names, so a failure shows
    // what did touch.
    for (const ContactLog::Contact& c : s.contacts().since_mark())
      seen += (seen.empty() ? "" : "; ") + ContactLog::describe(c);
    if (seen.empty()) seen = "no contacts";
    const std::string what = std::string(wanted ? "a contact" : "no contact") + " between " + a + " and " +
                             b + " since the last mark";
    return Outcome{wanted ? !found.empty() : found.empty(), what, seen};
  });
}

Expectation RecordExpectations::sound(Session& s, Words w) {
  const std::string want = w[1].text;
  std::int64_t unused = 0;
  // Checks the name while parsing, so a misspelt entry is an error at once instead of a condition
  // that can never hold. The parsed number is not needed, as the comparison below is by name.
  if (want != "none" && !enum_info(game::Effects{}).parse(want, unused))
    throw ScriptError("\"" + want + "\" is not an Effects entry");
  const bool music = w[0].text == "music";
  return Expectation([&s, want, music] {
    s.engine();  // a run must be in progress
    std::string seen = "none";
    // Without a sound manager, or before anything has started on the chosen player, seen stays
    // none, so `music none` passes in both cases.
    if (auto* player = game::SoundManager::instance) {
      if (auto e = player->last_started(music ? player->bg_audio : player->audio))
        seen = enum_info(game::Effects{}).name_of(static_cast<std::int64_t>(*e));
    }
    return Outcome{seen == want, std::string(music ? "music " : "effect ") + want, seen};
  });
}

}  // namespace runner
