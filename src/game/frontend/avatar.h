#pragma once
// The player profile panel of the first-run welcome: portrait, flag (with its greeting picture and
// sound) and name, a progress bar and a rank label. Confirming stores the choices, refreshes the menu's
// badge and, while the welcome is pending ("Ad" 0), opens the reward wheel.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/scene_object.h"
#include "engine/slider.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace game {

class Avatar : public engine::Component {
 public:
  std::string InName;  // the name as last taken from the input field
  engine::InputField* InputField = nullptr;
  engine::SceneObject* tickcharct = nullptr;
  std::vector<engine::Button*> CharacterImg;  // portrait buttons, by portrait number
  engine::SceneObject* ContinueBtn = nullptr;
  std::vector<const engine::Sprite*> charctersImg;  // same order as the menu's
  engine::Image* CharctImg = nullptr;
  engine::SceneObject* tickflag = nullptr;
  std::vector<const engine::Sprite*> flagsprit;  // same order as the menu's
  engine::Image* flagimage = nullptr;
  std::vector<engine::Button*> flagimages;  // flag buttons, by flag number
  std::vector<engine::Image*> greetings;    // one greeting picture per flag
  std::int32_t falgindex = 0;
  std::int32_t greetindex = 0;
  engine::Slider* slider = nullptr;
  std::int32_t totalLevels = 30;
  std::int32_t currentlevel = 0;
  engine::Text* rank = nullptr;
  std::vector<const engine::AudioClip*> countrygreetings;  // one greeting sound per flag
  engine::AudioSource* cntrygreetings = nullptr;
  std::string default_name;  // put into the name field on the first showing

  void GetCharct(int Index);
  void GetFlag(int index);
  void CheckState();
  void GetName();
  void ContinueAvatar();
  void characterCheckk();
  void flagcheck();
  void updateprogressbar();
  void checkrank();

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void on_enable() override;
  void start() override;
  void update() override;

 private:
  // `number` when it names an entry of a list of `size`, else 0 with one warning per bad stored value.
  std::size_t entry(std::int32_t number, std::size_t size, const char* what,
                    std::optional<std::int32_t>& warned);
  void show_greeting(std::size_t index);
  static void place_tick(engine::SceneObject* tick, engine::Button* button);

  std::int32_t CharctIndex = 0;
  std::int32_t charactNo = 0;
  std::int32_t flagno = 0;
  std::optional<std::int32_t> warned_portrait_;
  std::optional<std::int32_t> warned_flag_;
  std::optional<std::int32_t> warned_greeting_;
};

}  // namespace game
