/*
 * Checks and prints the state of a run without driving the game. An expectation is parsed, checked
 * once and turned into an exception when it does not hold, while print picks its source from the
 * first word and the number of words. Single values go out through emit as `name = value`; logs,
 * events, contacts and the screen have their own line formats.
 */
#include "runner/script/check_commands.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "platform/services/analytics_service.h"
#include "runner/script/const_fields.h"
#include "runner/script/expectation.h"
#include "runner/script/screen_printer.h"
#include "runner/script/script_error.h"
#include "runner/script/session.h"
#include "runner/script/state_hash.h"
#include "runner/script/target_resolver.h"

namespace runner {

using engine::Value;

namespace {

// Flushed at once: whoever reads a run that is killed later (the kill test) sees every value printed.
void emit(Session& s, const std::string& name, const std::string& value) {
  s.out() << name << " = " << value << "\n" << std::flush;
}

// Text for one stored key. Presence is tested first, since a missing key has no type; holds_string
// then picks the getter that fits the stored type.
std::string pref_value(Session& s, const std::string& key) {
  auto& store = s.store();
  if (!store.has_key(key)) return "absent";
  return store.holds_string(key) ? Value(store.get_string(key)).to_display()
                                 : std::to_string(store.get_int(key));
}

// Prints two separate event lists, the analytics service's and then the engine's own. The word
// `engine` tells them apart, as it does in `expect event engine NAME`.
void print_events(Session& s) {
  for (const auto& ev : platform::AnalyticsService::instance().events()) {
    std::string line = "event " + ev.name;
    for (const auto& [k, v] : ev.parameters) line += " " + k + "=" + v;
    s.out() << line << "\n";
  }
  for (const auto& ev : s.engine().analytics().events()) {
    std::string line = "event engine " + ev.name;
    for (const auto& [k, v] : ev.data) line += " " + k + "=" + v;
    s.out() << line << "\n";
  }
}

}  // namespace

void CheckCommands::expect(Session& s, Args a) {
  // The outcome's two texts travel in the exception, so whoever catches it can report expected
  // against seen.
  const Outcome o = Expectation::parse(s, a).check();
  if (!o.held) throw ExpectationFailed(o.expected, o.seen);
}

void CheckCommands::mark(Session& s, Args) {
  s.mark();
}

void CheckCommands::print(Session& s, Args a) {
  const std::string& what = a[0].text;
  // Only `pref` takes a second word. Anything extra after the other forms, as in `print prefs
  // Cash`, matches no branch and ends in UsageError.
  const bool one_word = a.size() == 1;
  if (what == "pref" && a.size() == 2) {
    emit(s, "pref " + a[1].text, pref_value(s, a[1].text));
  } else if (what == "prefs" && one_word) {
    for (const auto& entry : s.store().entries()) emit(s, "pref " + entry.key, pref_value(s, entry.key));
  } else if (what == "const" && one_word) {
    for (const std::string& f : ConstFields::names()) emit(s, "const " + f, ConstFields::get(f).to_display());
  } else if (what == "screen" && one_word) {
    ScreenPrinter::print(s.engine(), s.out());
  } else if (what == "log" && one_word) {
    for (const auto& entry : s.log_since_mark()) s.out() << engine::format_entry(entry) << "\n";
  } else if (what == "events" && one_word) {
    print_events(s);
  } else if (what.starts_with("$") && one_word) {
    // The word still has its $ because CommandTable::execute leaves this form unexpanded;
    // substr(1) drops it for the lookup, while the label keeps it.
    emit(s, what, s.values().get(what.substr(1)).to_display());
  } else if (what == "contacts" && one_word) {
    for (const auto& c : s.contacts().since_mark()) s.out() << "contact " << ContactLog::describe(c) << "\n";
  } else if (what == "values" && one_word) {
    for (const auto& [name, v] : s.values().all()) emit(s, "$" + name, v.to_display());
  } else if (what == "hash" && one_word) {
    emit(s, "hash", StateHash::compute(s.engine(), s.store()));
  } else if (what.find('.') != std::string::npos && one_word) {
    // Tried last among the forms: a dot is all that marks a field, so the fixed words and $NAME
    // must be ruled out before it.
    emit(s, what, TargetResolver(s.engine()).field(what).to_display());
  } else {
    // CommandTable::execute catches this and reports the usage text from the print row.
    throw UsageError();
  }
}

}  // namespace runner
