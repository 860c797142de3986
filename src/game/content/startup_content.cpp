/*
 * Loads the consent request's device identifier and the two notices from startup.json. The
 * identifier must have the form of a GUID, and both notices go through one reader, so they share
 * the same fields and checks.
 */
#include "game/content/startup_content.h"

#include <cctype>

#include "game/content/content_reader.h"

namespace game {

namespace {

// Checks the form alone: 32 hexadecimal digits of either case plus 4 dashes make the 36
// characters. The cast is needed because isxdigit is undefined for negative char values.
bool is_guid(const std::string& s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

NoticeTexts read_notice(const ContentReader& r, const std::string& key) {
  const auto& j = r.require(r.root(), key, "");
  NoticeTexts t;
  t.title = r.string_at(j, "title", key);
  t.notice = r.string_at(j, "notice", key);
  t.accept = r.string_at(j, "accept", key);
  t.loading = r.string_at(j, "loading", key);
  // Of the four texts, the caption is the one refused here when empty.
  if (t.accept.empty()) r.fail(key + ".accept", "expected the accept button's caption");
  return t;
}

}  // namespace

StartupContent StartupContent::load(const std::string& dir) {
  const ContentReader r = ContentReader::open(dir + "/startup.json");
  StartupContent c;
  const auto& consent = r.require(r.root(), "consent", "");
  c.test_device_hashed_id_ = r.string_at(consent, "test_device_hashed_id", "consent");
  if (!is_guid(c.test_device_hashed_id_))
    r.fail("consent.test_device_hashed_id",
           "\"" + c.test_device_hashed_id_ + "\" is not a GUID (8-4-4-4-12 hexadecimal digits)");
  c.splash_ = read_notice(r, "splash");
  c.privacy_policy_ = read_notice(r, "privacy_policy");
  return c;
}

}  // namespace game
