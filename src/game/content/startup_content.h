#pragma once
// The start-up scenes' data from startup.json: the consent request's test device and the texts of the
// two notices. Loading validates the file and names the field of the first problem.
#include <string>

namespace game {

struct NoticeTexts {
  std::string title;
  std::string notice;
  std::string accept;   // the accept button's caption
  std::string loading;  // shown while the next scene loads
};

class StartupContent {
 public:
  // Reads DIR/startup.json; throws ContentError naming the file and field.
  static StartupContent load(const std::string& dir);

  // A hashed device identifier in GUID form (8-4-4-4-12 hexadecimal digits).
  const std::string& test_device_hashed_id() const { return test_device_hashed_id_; }
  const NoticeTexts& splash() const { return splash_; }
  const NoticeTexts& privacy_policy() const { return privacy_policy_; }

 private:
  std::string test_device_hashed_id_;
  NoticeTexts splash_;
  NoticeTexts privacy_policy_;
};

}  // namespace game
