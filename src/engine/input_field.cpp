/*
 * Holds an input field's text within its character limit. Every route that changes the text goes
 * through cut(), but only set_text_from_user() tells the listeners.
 */
#include "engine/input_field.h"

#include <algorithm>

namespace engine {

std::string InputField::cut(std::string t) const {
  if (limit_ <= 0) return t;
  // Count UTF-8 lead bytes so that a character is never split.
  int chars = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;
    if (chars == limit_) {
      // With limit 2, "aéb" is cut at byte 3, where "b" begins, so both bytes of "é" stay.
      t.resize(i);
      break;
    }
    ++chars;
  }
  return t;
}

void InputField::set_text_from_user(std::string t) {
  t = cut(std::move(t));
  // Compared after the cut, so typing past a full field notifies nobody.
  if (t == text_) return;
  text_ = std::move(t);
  // A copy, so that a listener may add or clear listeners during the loop.
  const auto run = listeners_;
  for (const auto& l : run) l(text_);
}

void InputField::set_text_without_notify(std::string t) {
  text_ = cut(std::move(t));
}

void InputField::set_character_limit(int limit) {
  limit_ = std::max(limit, 0);
  text_ = cut(std::move(text_));
}

const ClassInfo& InputField::info() {
  static const ClassInfo ci =
      ClassBuilder<InputField>("InputField")
          .op("text", &InputField::set_text_from_user)
          .field("text", [](const InputField& f) { return f.text(); })
          .field("character_limit", [](const InputField& f) { return f.character_limit(); })
          .build();
  return ci;
}

}  // namespace engine
