/*
 * Reads the ad configuration by walking over the keys present in the file and matching each
 * against the field tables of AdsIDS. Fields without a key are never assigned, which is how their
 * defaults survive. The result is later offered to a run through register_resources.
 */
#include "game/content/ads_content.h"

#include "engine/resources.h"
#include "game/content/content_reader.h"

namespace game {

AdsContent AdsContent::load(const std::string& dir) {
  const ContentReader r = ContentReader::open(dir + "/ads.json");
  AdsContent c;
  AdsIDS& a = c.ids_;
  if (!r.root().is_object()) r.fail("", "expected an object");

  for (const auto& [key, value] : r.root().items()) {
    // Lets the file carry a note of its own without being rejected as an unknown key.
    if (key == "comment") continue;
    bool known = false;
    // Each table pairs a key with a pointer to member, so a field added to a table is read here
    // with no further change.
    for (const auto& [name, field] : AdsIDS::switch_fields())
      if (key == name) {
        a.*field = r.bool_at(r.root(), key, "");
        known = true;
      }
    for (const auto& [name, field] : AdsIDS::id_fields())
      if (key == name) {
        a.*field = r.string_at(r.root(), key, "");
        known = true;
      }
    if (key == "testUnits") {
      known = true;
      if (!value.is_object()) r.fail(key, "expected an object");
      for (const auto& [unit_key, unit_value] : value.items()) {
        // Tracked separately from known, so that a misspelt unit is reported under its full path,
        // such as testUnits.baner.
        bool unit_known = false;
        for (const auto& [name, field] : AdsIDS::test_unit_fields())
          if (unit_key == name) {
            a.*field = r.string_at(value, unit_key, "testUnits");
            unit_known = true;
          }
        if (!unit_known)
          r.fail("testUnits." + unit_key,
                 "not a test unit (app, banner, interstitial, rewarded, appOpen, rewardedInterstitial)");
      }
    }
    if (!known) r.fail(key, "not a field of the ad configuration asset");
  }
  return c;
}

void AdsContent::register_resources(engine::Resources& resources) const {
  resources.add<AdsIDS>(AdsIDS::databaseName, ids_);
}

}  // namespace game
