#pragma once
// The car screen: one display car on the stand with its price and stat bars, browsing by arrows or
// thumbnails, buying with coins and the rewarded unlock. Every car shown becomes the selected car.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace game {

class PlayerScript;

class CarSelection : public engine::Component {
 public:
  static CarSelection* Instance;  // registered on its first frame

  std::vector<PlayerScript*> vehicle;  // the display cars, by car number
  engine::SceneObject* carPos = nullptr;
  std::int32_t currentCar = 0;
  engine::Text* _cash = nullptr;
  engine::Text* priceText = nullptr;
  engine::Image* totalSpeed = nullptr;
  engine::Image* braking = nullptr;
  engine::Image* engineTorque = nullptr;
  engine::SceneObject* purchase_Button = nullptr;
  engine::SceneObject* priceTag = nullptr;
  engine::SceneObject* rewardbtn = nullptr;
  engine::SceneObject* Enoughcash = nullptr;
  engine::SceneObject* buyVehiclePanel = nullptr;
  engine::SceneObject* Race = nullptr;
  engine::SceneObject* nextbtn = nullptr;
  engine::SceneObject* prevbtn = nullptr;
  std::vector<engine::SceneObject*> currentcharacterbtn;  // one marker per car
  std::vector<engine::Button*> carbutton;  // thumbnails: child 0 highlight, child 2 normal frame
  engine::SceneObject* loadingScreen = nullptr;

  void ShowCar(int carIndx);
  void NextCar();
  void PrevCar();
  void slectcurrentcar(int index);
  void SelectCar();
  void SetCars();
  void UpdateCarPrice();
  void UpdateInfo(PlayerScript* playerScript);
  void PurchaseCar();
  void unlocksingle_Car();
  void currentcarevent();
  void Play();
  void LoadingScreen();

  // A run that ends without hooks still leaves no registration behind.
  ~CarSelection() override;

  static const engine::ClassInfo& info();
  const engine::ClassInfo& class_info() const override { return info(); }

 protected:
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  engine::Task Ecash();
  engine::Task myloading();
  bool is_car(int index) const { return index >= 0 && static_cast<std::size_t>(index) < vehicle.size(); }
  int last_car() const { return static_cast<int>(vehicle.size()) - 1; }

  std::int32_t currentSelectedCar = 0;
  std::string carPrice;
  std::int32_t cash = 0;
  std::int32_t maxSpeed = 500;
  std::int32_t maxbrake = 80000;
  std::int32_t maxtorque = 3000;
};

}  // namespace game
