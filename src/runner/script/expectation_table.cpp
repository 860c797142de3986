/*
 * Lists the forms an expectation can take and picks the one that a line's words call for. A form
 * is selected either by the first word, such as `scene`, or by the second, such as `=` or
 * `active`, where the first word is the subject. Selection looks at that one word only;
 * Expectation::parse then checks the number of words and calls the row's parser. Some rows share a
 * parser, as log and nolog do, so such a parser has to look at the words to learn which form it
 * was given.
 */
#include "runner/script/expectation_table.h"

#include <algorithm>

#include "runner/script/record_expectations.h"
#include "runner/script/state_expectations.h"

namespace runner {

namespace {

using Lead = ExpectationForm::Lead;
// Shortens the rows below, for forms with no upper limit. Unlike the bounds of a Command, the word
// counts in these rows include the leading word: `log count 2 error ~ "x"` is six words, the most
// that log takes.
constexpr std::size_t any = ExpectationForm::any;

// Forms selected by their first word come first: a subject is never one of their keys.
const ExpectationForm rows[] = {
    {Lead::first_word, "scene", 2, 2, "scene NAME", "the active scene", &StateExpectations::scene},
    {Lead::first_word, "pref", 3, 4,
     "pref KEY = VALUE | pref KEY != VALUE | pref KEY absent | pref KEY present",
     "stored data; VALUE is an integer or a quoted string", &StateExpectations::pref},
    {Lead::first_word, "const", 4, 4, "const FIELD = VALUE | const FIELD != VALUE", "the race selection",
     &StateExpectations::constant},
    {Lead::first_word, "log", 2, 6, "log [count N] [LEVEL] [~] \"TEXT\"",
     "a log line equal to TEXT (with ~: containing it) since the last mark, or exactly N of them; LEVEL "
     "info, "
     "warning or error",
     &RecordExpectations::log},
    {Lead::first_word, "nolog", 2, 4, "nolog [LEVEL] [~] \"TEXT\"", "no such log line since the last mark",
     &RecordExpectations::log},
    {Lead::first_word, "event", 2, any, "event [count N] [engine] [~] NAME [KEY=VALUE...]",
     "an analytics event (engine: an engine custom event) since the last mark, or exactly N of them; ~: its "
     "name "
     "contains NAME",
     &RecordExpectations::event},
    {Lead::first_word, "noevent", 2, any, "noevent [engine] [~] NAME [KEY=VALUE...]",
     "no such event since the last mark", &RecordExpectations::event},
    {Lead::first_word, "ads", 4, 6, "ads KIND OP N | ads banners on screen OP N",
     "ads of KIND shown since the last mark (interstitial, rewarded, rewarded-interstitial, app-open, "
     "secondary-interstitial, secondary-rewarded), or the banners of either network on the screen now",
     &RecordExpectations::ads},
    {Lead::first_word, "music effect", 2, 2, "music EFFECT | effect EFFECT",
     "the Effects entry last started on the sound player's music or effects source (none: nothing)",
     &RecordExpectations::sound},
    {Lead::first_word, "contact nocontact", 3, 3, "contact TARGET TARGET | nocontact TARGET TARGET",
     "two objects' trigger volumes touched (nocontact: did not) since the last mark, either one entering; a "
     "class or #TAG stands for every object with it, and a name or path also finds one gone since",
     &RecordExpectations::contact},
    {Lead::first_word, "distance", 5, 5, "distance TARGET TARGET OP METRES",
     "the distance between two objects' positions", &StateExpectations::distance},
    {Lead::first_word, "app", 2, 4, "app quit | app url [~] \"TEXT\" | app share [~] \"TEXT\"",
     "what the application was asked to do: quit, open an address, share (the subject and text, a line "
     "apart)",
     &StateExpectations::app},
    {Lead::first_word, "texts", 2, 3, "texts legible [MIN_PX]",
     "every text that shows is at least MIN_PX (default 12) pixels high on this screen, inside its "
     "rectangle and clear of the other texts, and no picture is a stand-in for missing art",
     &StateExpectations::texts},
    {Lead::second_word, "= != < <= > >=", 3, 3, "HEAD.FIELD OP VALUE | HEAD.FIELD OP HEAD.FIELD",
     "a field compared with a value or with another field; HEAD is a CLASS, CLASS[N], CLASS:all[N], "
     "CLASS:enabled[N], a PATH (\"Player 1\".CarController.NOS) or a #TAG; further dots reach a referenced "
     "component, an object's state (name, tag, active, activeInHierarchy, childCount, position, eulerAngles, "
     "localScale), a component by class, its enabled switch, or a part of a record "
     "(SpinWheelManager.items[3].chance)",
     &StateExpectations::field},
    {Lead::second_word, "~", 4, 4, "CLASS.FIELD ~ VALUE TOLERANCE",
     "a number field within TOLERANCE of VALUE", &StateExpectations::near},
    {Lead::second_word, "active hidden interactable disabled", 2, 2,
     "TARGET active|hidden|interactable|disabled", "what a player sees of an object or a button",
     &StateExpectations::state},
    {Lead::second_word, "reachable covered", 2, 2, "TARGET reachable|covered",
     "reachable: a tap at the button's centre would press it; covered: it would take a press, but something "
     "else is on top there",
     &StateExpectations::state},
    {Lead::second_word, "text", 3, 4, "TARGET text [~] \"TEXT\"",
     "the text an object shows, equal to TEXT (with ~: containing it)", &StateExpectations::text},
};

}  // namespace

// Walks through the keys, which are separated by single blanks, and compares each one whole: with
// the keys `active hidden`, the word `hidden` matches on the second pass and `hid` never does. Two
// blanks in a row would make an empty key, which an empty word would match.
bool ExpectationForm::selected_by(std::string_view word) const {
  std::string_view rest = keys;
  while (!rest.empty()) {
    const auto blank = rest.find(' ');
    // For the last key there is no blank left, and substr with npos takes all the rest.
    if (rest.substr(0, blank) == word) return true;
    // Steps past the blank, or empties the rest after the last key so that the loop ends.
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  return false;
}

// The span views the static rows, which also supply the expectations part of the help text.
std::span<const ExpectationForm> ExpectationTable::forms() {
  return rows;
}

// Returns the first row that selects the words, so the order of the rows decides between forms:
// `scene active` is taken as the scene form because that row comes before the one for `active`.
// Null means that no form fits, and the caller reports it.
const ExpectationForm* ExpectationTable::find(std::span<const Word> words) {
  auto selects = [&](const ExpectationForm& f) {
    const std::size_t at = f.lead == Lead::first_word ? 0 : 1;
    // The size is tested before the word is read, so a lone word can only select a first-word
    // form. A quoted word never selects: in `"scene" active` the first word is therefore a
    // subject, and the second one picks the form. This lets a script name an object that shares
    // its name with a form.
    return words.size() > at && !words[at].quoted && f.selected_by(words[at].text);
  };
  auto it = std::find_if(std::begin(rows), std::end(rows), selects);
  return it == std::end(rows) ? nullptr : &*it;
}

}  // namespace runner
