#pragma once
// An editable line of text. Listeners hear what the user types; code that fills the field in quietly
// uses set_text_without_notify. Both respect the character limit.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

class InputField : public Component {
 public:
  const std::string& text() const { return text_; }
  // What typing does: the field takes the text (cut to the limit) and, if it changed, tells the listeners.
  void set_text_from_user(std::string t);
  void set_text_without_notify(std::string t);

  // Characters (not bytes) the field holds; 0 means no limit. Lowering it cuts the text, quietly.
  int character_limit() const { return limit_; }
  void set_character_limit(int limit);

  void add_listener(std::function<void(const std::string&)> listener) {
    listeners_.push_back(std::move(listener));
  }
  void remove_all_listeners() { listeners_.clear(); }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  std::string cut(std::string t) const;

  std::string text_;
  int limit_ = 0;
  std::vector<std::function<void(const std::string&)>> listeners_;
};

}  // namespace engine
