/*
 * Keeps an editable copy of the shipped ad asset, or none, and puts it among a run's resources.
 * apply() finds a field by name in the asset's own field tables; nothing reaches a run until
 * install() is called with its resources.
 */
#include "runner/script/ad_ids_setting.h"

#include "engine/resources.h"
#include "runner/script/script_error.h"

namespace runner {

namespace {

// Returns a pointer into the asset itself, so the caller assigns through it; null when the table
// has no such name.
template <class T>
T* member(game::AdsIDS& asset, std::span<const game::AdsIDS::Field<T>> fields, std::string_view name) {
  for (const auto& f : fields)
    if (name == f.name) return &(asset.*f.member);
  return nullptr;
}

std::string field_names() {
  std::string names;
  for (const auto& f : game::AdsIDS::switch_fields())
    names += std::string(names.empty() ? "" : ", ") + f.name;
  for (const auto& f : game::AdsIDS::id_fields()) names += std::string(", ") + f.name;
  for (const auto& f : game::AdsIDS::test_unit_fields()) names += std::string(", testUnits.") + f.name;
  return names;
}

}  // namespace

void AdIdsSetting::apply(const std::string& name, const Word& value) {
  if (name == "ads.ids") {
    // Both words count only unquoted. present copies the shipped asset afresh, which drops earlier
    // field changes.
    if (value.text == "absent" && !value.quoted)
      asset_.reset();
    else if (value.text == "present" && !value.quoted)
      asset_ = shipped_;
    else
      throw ScriptError("set ads.ids: present or absent, not \"" + value.text + "\"");
    return;
  }
  // Needs a name that handles() accepts: ads.ids.testUnits.X leaves testUnits.X here, and the 10
  // characters of "testUnits." are cut off before the last lookup.
  const std::string field = name.substr(std::string_view("ads.ids.").size());
  if (!asset_)
    throw ScriptError("set " + name + ": the \"Ad ids\" asset is absent (set ads.ids present first)");
  game::AdsIDS& a = *asset_;
  // The table that knows the field decides how the value is read: a switch takes only an unquoted
  // true or false, the identifiers take any text.
  if (bool* b = member(a, game::AdsIDS::switch_fields(), field)) {
    if (value.quoted || (value.text != "true" && value.text != "false"))
      throw ScriptError("set " + name + ": true or false, not \"" + value.text + "\"");
    *b = value.text == "true";
  } else if (std::string* id = member(a, game::AdsIDS::id_fields(), field)) {
    *id = value.text;
  } else if (std::string* unit = field.starts_with("testUnits.")
                                     ? member(a, game::AdsIDS::test_unit_fields(), field.substr(10))
                                     : nullptr) {
    *unit = value.text;
  } else {
    throw ScriptError("set " + name + ": not a field of the \"Ad ids\" asset (" + field_names() + ")");
  }
}

void AdIdsSetting::install(engine::Resources& resources) const {
  if (asset_)
    resources.add<game::AdsIDS>(game::AdsIDS::databaseName, *asset_);
  else
    resources.remove(game::AdsIDS::databaseName);
}

}  // namespace runner
