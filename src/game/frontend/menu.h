#pragma once
// The menu scene's controller: switches its top-level screens, keeps the coin counter and the player
// badge current, pins or frees the menu camera, and fires the main menu's ad placements.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/scene_object.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "game/state/menu_type.h"

namespace game {

class LevelSelection;
class Mode;

class Menu : public engine::Component {
 public:
  static Menu* instance;

  LevelSelection* _levelSelection = nullptr;
  std::vector<Mode*> _mode;
  engine::SceneObject* mainMenu = nullptr;
  engine::SceneObject* levelSelection = nullptr;
  engine::SceneObject* carSelection = nullptr;
  engine::SceneObject* settings = nullptr;
  engine::SceneObject* exitPanel = nullptr;
  engine::SceneObject* scripts = nullptr;  // carries the LevelSelection controller
  engine::SceneObject* AvatarPanel = nullptr;
  engine::SceneObject* SpinerPanel = nullptr;
  engine::SceneObject* Myloading = nullptr;
  engine::Text* cashText = nullptr;
  std::int32_t cash = 0;  // "Cash" as read this frame
  std::vector<const engine::Sprite*> charctersImg;
  engine::Image* CharctImg = nullptr;
  engine::Text* nameText = nullptr;
  std::vector<const engine::Sprite*> flagimages;
  engine::Image* flagimage = nullptr;
  engine::SceneObject* camPos = nullptr;  // the camera's pose on every screen but car selection

  void OpenMenus(MenuType _menuType);
  void CarSelection();
  void MainMenu();
  void ModeSelection();
  void CarSelectionModeBack();
  void Setting(bool openSettings);
  void ExitPanel(bool _open);
  void QuitGame();
  void OpenLink(std::string _link);
  void Sound();
  void Music();
  void Controls(int x);
  void ShowInterstitialAd();
  void TestRC();
  void TestRC2();
  void addrewardconis();
  void ButtonClick();
  void characterCheck();
  void flagcheck();
  void Camera_();

  // A run that ends without hooks still leaves no registration behind.
  ~Menu() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  engine::Task load();
  void set_levelselection_enabled(bool enabled);

  std::int32_t charactNo = 0;
  std::string charctName;
  std::int32_t flagno = 0;
};

}  // namespace game
