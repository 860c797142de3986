// One content file replaced by any text (the first byte picks which), read by its own loader: it either
// loads or throws ContentError, and nothing else. Only that file is read, so each run stays fast. Every
// file kind of the content folder is here; a new kind goes at the end, so the seeds keep their kinds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "front/tone_table.h"
#include "game/content/ads_content.h"
#include "game/content/audio_content.h"
#include "game/content/cars_content.h"
#include "game/content/content_error.h"
#include "game/content/menu_content.h"
#include "game/content/opponents_content.h"
#include "game/content/profile_content.h"
#include "game/content/rewards_content.h"
#include "game/content/startup_content.h"
#include "game/content/texts_content.h"
#include "game/content/tracks_content.h"
#include "game/content/wheel_content.h"
#include "scratch_dir.h"

namespace {

using Load = std::function<void(const std::string& dir)>;

const game::MenuContent& shipped_menu() {
  static const game::MenuContent menu = game::MenuContent::load(RACER_DEFAULT_CONTENT);
  return menu;
}

const game::CarsContent& shipped_cars() {
  static const game::CarsContent cars = game::CarsContent::load(RACER_DEFAULT_CONTENT);
  return cars;
}

const struct {
  const char* file;
  Load load;
} kKinds[] = {
    {"ads.json", [](const std::string& d) { game::AdsContent::load(d); }},
    {"audio.json", [](const std::string& d) { game::AudioContent::load(d); }},
    {"cars.json", [](const std::string& d) { game::CarsContent::load(d); }},
    {"menu.json", [](const std::string& d) { game::MenuContent::load(d); }},
    {"profile.json", [](const std::string& d) { game::ProfileContent::load(d, shipped_menu()); }},
    {"rewards.json", [](const std::string& d) { game::RewardsContent::load(d); }},
    {"startup.json", [](const std::string& d) { game::StartupContent::load(d); }},
    {"tracks.json", [](const std::string& d) { game::TracksContent::load(d); }},
    {"wheel.json", [](const std::string& d) { game::WheelContent::load(d); }},
    {"texts.json", [](const std::string& d) { game::TextsContent::load(d); }},
    {"sounds.json", [](const std::string& d) { front::ToneTable::load(d); }},
    {"opponents.json", [](const std::string& d) { game::OpponentsContent::load(d, shipped_cars()); }},
};

const std::string& scratch_dir() {
  static const fuzz::ScratchDir dir("content_fuzz");
  return dir.path();
}

}  // namespace

// A content file kind without a row here would never be fuzzed: refuse to start instead.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const auto& entry : std::filesystem::directory_iterator(RACER_DEFAULT_CONTENT)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json") continue;
    if (std::none_of(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return name == k.file; })) {
      std::fprintf(stderr, "fuzz_content: the content file kind %s has no loader in content_fuzz.cpp\n",
                   name.c_str());
      std::abort();
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& kind = kKinds[data[0] % std::size(kKinds)];
  std::ofstream(scratch_dir() + "/" + kind.file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  try {
    kind.load(scratch_dir());
  } catch (const game::ContentError&) {
  }
  return 0;
}
