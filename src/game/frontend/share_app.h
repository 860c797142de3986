#pragma once
// The share button's action: hands the platform a plain-text share message.
#include <string>

#include "engine/component.h"

namespace game {

class ShareApp : public engine::Component {
 public:
  std::string subject;
  std::string body;

  void shareText();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }
};

}  // namespace game
