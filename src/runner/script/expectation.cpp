/*
 * Turns script words into an Expectation by letting the table choose the form, checking the number
 * of words and handing them to that form's parser.
 */
#include "runner/script/expectation.h"

#include "runner/script/expectation_table.h"
#include "runner/script/script_error.h"

namespace runner {

Expectation Expectation::parse(Session& session, std::span<const Word> words) {
  if (words.empty())
    throw ScriptError("expect what? (scene, pref, const, log, event, ads, music, effect or CLASS.FIELD)");
  const ExpectationForm* form = ExpectationTable::find(words);
  if (!form) {
    // A single word is reported alone, as there is no words[1] to quote.
    if (words.size() < 2) throw ScriptError("unknown expectation \"" + words[0].text + "\"");
    throw ScriptError("unknown expectation: \"" + words[0].text + " " + words[1].text + "\"");
  }
  const std::string usage = "usage: expect " + std::string(form->usage);
  if (words.size() < form->min_words || words.size() > form->max_words) throw ScriptError(usage);
  // The form's parser does not know its own usage text, so a UsageError from it is given that text
  // here.
  try {
    return form->parse(session, words);
  } catch (const UsageError&) {
    throw ScriptError(usage);
  }
}

}  // namespace runner
