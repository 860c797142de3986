/*
 * Runs a car browser on top of the preference store. Every route that changes the car sets
 * currentCar first and then calls ShowCar, which swaps the display car, thumbnails, price and stat
 * bars and ends in SetCars to choose between the race and buying controls. SelectCar then writes
 * the choice to the store and to GameConstants, which the analytics event reads. Ownership lives
 * only in the per-car store keys, so purchase and unlock both write a key and call SetCars again
 * to redraw the controls.
 */
#include "game/frontend/car_selection.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/audio/sound_manager.h"
#include "game/frontend/menu.h"
#include "game/frontend/scroll.h"
#include "game/race/player_script.h"
#include "game/state/game_constants.h"
#include "game/state/pref_keys.h"
#include "game/state/wallet.h"
#include "platform/services/analytics_service.h"

namespace game {

CarSelection* CarSelection::Instance = nullptr;

namespace {

// The child count is checked first, so a thumbnail with fewer children than expected is left alone
// instead of being indexed past its end.
void show_child(engine::Button* thumbnail, std::size_t child, bool shown) {
  if (thumbnail && child < thumbnail->game_object().child_count())
    thumbnail->game_object().child(child).set_active(shown);
}

void play(Effects e) {
  if (SoundManager::instance) SoundManager::instance->PlayAudioClip(e);
}

}  // namespace

void CarSelection::start() {
  currentCar = engine().prefs().get_int(keys::SelectedCar);
  // With no cars at all the stored number is kept, and ShowCar then returns at once because no
  // number is valid.
  if (!is_car(currentCar) && !vehicle.empty()) {
    // A stored car this build does not have (the list changed): show the first car instead.
    engine().log().warning("stored car " + std::to_string(currentCar) + " is not among " +
                           std::to_string(vehicle.size()) + " cars; showing car 0");
    // Only the member changes here; the stored number stays as it was until SelectCar next runs.
    currentCar = 0;
  }
  ShowCar(currentCar);
  Instance = this;
}

void CarSelection::on_destroy() {
  // The check keeps a newer screen registered when an older one is destroyed after it.
  if (Instance == this) Instance = nullptr;
}

CarSelection::~CarSelection() {
  if (Instance == this) Instance = nullptr;
}

// The balance is read again each frame, so coins spent or earned elsewhere appear without anyone
// notifying this screen.
void CarSelection::update() {
  cash = engine().prefs().get_int(keys::Cash);
  if (_cash) _cash->text = std::to_string(cash);
}

// Callers set currentCar to the same number before calling: the model and stat bars follow
// carIndx, while the highlight, price and ownership controls follow currentCar. An invalid number
// leaves the screen unchanged.
void CarSelection::ShowCar(int carIndx) {
  if (!is_car(carIndx)) return;
  // Everything is reset first, so the previous car needs no tracking. The thumbnail list may be
  // shorter than the car list, hence the second bound.
  for (std::size_t i = 0; i < vehicle.size(); ++i) {
    if (vehicle[i]) show(&vehicle[i]->game_object(), false);
    if (i < carbutton.size()) {
      show_child(carbutton[i], 0, false);
      show_child(carbutton[i], 2, true);
    }
  }
  if (currentCar >= 0 && static_cast<std::size_t>(currentCar) < carbutton.size()) {
    show_child(carbutton[static_cast<std::size_t>(currentCar)], 0, true);
    show_child(carbutton[static_cast<std::size_t>(currentCar)], 2, false);
  }
  // A null entry passes the range check but leaves the stand empty, and both the price text and
  // the stat bars then keep their previous values.
  PlayerScript* car = vehicle[static_cast<std::size_t>(carIndx)];
  if (car) {
    // The car is moved to the stand before it is activated, so it does not appear at its old
    // place.
    if (carPos) {
      car->transform().set_position(carPos->transform().position());
      car->transform().set_rotation(carPos->transform().rotation());
    }
    show(&car->game_object(), true);
  }
  UpdateCarPrice();
  UpdateInfo(car);
  // Runs last and also for a null entry, because ownership depends on the number alone and not on
  // the car object.
  SetCars();
}

void CarSelection::UpdateCarPrice() {
  if (!is_car(currentCar) || !vehicle[static_cast<std::size_t>(currentCar)]) return;
  carPrice = std::to_string(vehicle[static_cast<std::size_t>(currentCar)]->price);
  if (priceText) priceText->text = carPrice;
}

// Each bar is filled with the car's value as a share of its maximum. With the default maxSpeed of
// 500, a speed of 250 fills half the bar. The cast makes the division a floating-point one, which
// keeps the fraction.
void CarSelection::UpdateInfo(PlayerScript* playerScript) {
  if (!playerScript) return;
  if (totalSpeed) totalSpeed->set_fill_amount(playerScript->speed / static_cast<float>(maxSpeed));
  if (braking) braking->set_fill_amount(playerScript->brake / static_cast<float>(maxbrake));
  if (engineTorque)
    engineTorque->set_fill_amount(playerScript->maxEngineTorque / static_cast<float>(maxtorque));
}

// Redraws the controls from the stored ownership of currentCar. Race is shown for an owned car;
// the purchase button, price tag and reward button are shown for any other, so the two sets never
// appear together.
void CarSelection::SetCars() {
  auto& prefs = engine().prefs();
  // Car 0 is granted before ownership is read, so a fresh store already offers one car to race
  // with.
  prefs.set_int(keys::car_owned(0), 1);
  const bool owned = prefs.get_int(keys::car_owned(currentCar)) == 1;
  show(Race, owned);
  show(purchase_Button, !owned);
  show(priceTag, !owned);
  show(rewardbtn, !owned);
  // All markers go off first, then at most one comes back, namely that of the current car while it
  // is not owned.
  for (engine::SceneObject* marker : currentcharacterbtn) show(marker, false);
  if (!owned && currentCar >= 0 && static_cast<std::size_t>(currentCar) < currentcharacterbtn.size())
    show(currentcharacterbtn[static_cast<std::size_t>(currentCar)], true);
}

// Ownership plays no part here: browsing onto a locked car stores it too, and it is SetCars that
// hides the Race control for it. Store and GameConstants are written together so that they agree.
void CarSelection::SelectCar() {
  engine().prefs().set_int(keys::SelectedCar, currentCar);
  GameConstants::currentCar = currentCar;
}

// Stops at the last car without wrapping. With 5 cars, stepping from 3 to 4 reaches last_car() and
// hides the next arrow; another call returns before any sound or scrolling. With no cars
// last_car() is -1, so this returns as well.
void CarSelection::NextCar() {
  if (currentCar >= last_car()) return;
  play(Effects::NextCar);
  // The number must change before ShowCar, which reads the member for the highlight, price and
  // ownership.
  currentCar += 1;
  ShowCar(currentCar);
  SelectCar();
  if (scroll::instance) scroll::instance->moveleft();
  if (currentCar >= last_car()) show(nextbtn, false);
  show(prevbtn, true);
}

// Mirror of NextCar, with the same sound effect. Stepping from 1 to 0 hides the previous arrow,
// and the next arrow always comes back because there is now a car after this one.
void CarSelection::PrevCar() {
  if (currentCar <= 0) return;
  play(Effects::NextCar);
  currentCar -= 1;
  ShowCar(currentCar);
  SelectCar();
  if (scroll::instance) scroll::instance->moveright();
  if (currentCar <= 0) show(prevbtn, false);
  show(nextbtn, true);
}

// Direct jump from a thumbnail. Both arrows are set from the new position, since a jump can land
// on either end or leave it; unlike the arrow steps, it neither plays a sound nor moves the scroll
// strip.
void CarSelection::slectcurrentcar(int index) {
  if (!is_car(index)) return;
  currentCar = index;
  ShowCar(index);
  SelectCar();
  show(prevbtn, index > 0);
  show(nextbtn, currentCar < static_cast<int>(carbutton.size()) - 1);
}

void CarSelection::PurchaseCar() {
  if (!is_car(currentCar) || !vehicle[static_cast<std::size_t>(currentCar)]) return;
  const std::int32_t price = vehicle[static_cast<std::size_t>(currentCar)]->price;
  auto& prefs = engine().prefs();
  // The menu's balance is used when a menu is registered, otherwise the stored one.
  const std::int32_t balance = Menu::instance ? Menu::instance->cash : prefs.get_int(keys::Cash);
  // A balance equal to the price is enough: at a price of 500, 500 coins buy the car and 499 only
  // bring up the notice.
  if (balance < price) {
    start_coroutine(Ecash());
    return;
  }
  Wallet::spend(prefs, engine().log(), price);
  prefs.set_int(keys::car_owned(currentCar), 1);
  // Must follow the ownership write, because it reads that key back to swap the buying controls
  // for Race.
  SetCars();
  play(Effects::Purchased);
}

engine::Task CarSelection::Ecash() {
  show(Enoughcash, true);
  co_await engine::wait_seconds(1.5);
  show(Enoughcash, false);
}

// Grants the current car without touching the balance.
void CarSelection::unlocksingle_Car() {
  engine().log().info("Yes Unlock");
  engine().prefs().set_int(keys::car_owned(currentCar), 1);
  SetCars();
}

void CarSelection::currentcarevent() {
  auto& analytics = platform::AnalyticsService::instance();
  analytics.LogEvent("car_selection");
  engine().log().info("car_selection");
  // The number comes from GameConstants, so it is the car last passed through SelectCar, counted
  // from 0: the third car gives "car_selection_no_2".
  const std::string numbered = "car_selection_no_" + std::to_string(GameConstants::currentCar);
  analytics.LogEvent(numbered);
  engine().log().info(numbered);
}

void CarSelection::Play() {
  engine().load_scene("GamePlay");
}

void CarSelection::LoadingScreen() {
  start_coroutine(myloading());
}

// Only shows the overlay for six seconds; the scene change itself is made by Play.
engine::Task CarSelection::myloading() {
  show(loadingScreen, true);
  co_await engine::wait_seconds(6.0);
  show(loadingScreen, false);
}

const engine::ClassInfo& CarSelection::info() {
  using C = CarSelection;
  // Built once on the first call; later calls return the same object.
  static const engine::ClassInfo ci = engine::ClassBuilder<C>("CarSelection")
                                          .instance(&C::Instance)
                                          .op("ShowCar", &C::ShowCar)
                                          .op("NextCar", &C::NextCar)
                                          .op("PrevCar", &C::PrevCar)
                                          .op("slectcurrentcar", &C::slectcurrentcar)
                                          .op("SelectCar", &C::SelectCar)
                                          .op("SetCars", &C::SetCars)
                                          .op("UpdateCarPrice", &C::UpdateCarPrice)
                                          .op("UpdateInfo", &C::UpdateInfo)
                                          .op("PurchaseCar", &C::PurchaseCar)
                                          .op("unlocksingle_Car", &C::unlocksingle_Car)
                                          .op("currentcarevent", &C::currentcarevent)
                                          .op("Play", &C::Play)
                                          .op("LoadingScreen", &C::LoadingScreen)
                                          .field("vehicle", &C::vehicle)
                                          .field("carPos", &C::carPos)
                                          .field("currentCar", &C::currentCar)
                                          .field("currentSelectedCar", &C::currentSelectedCar)
                                          .field("carPrice", &C::carPrice)
                                          .field("cash", &C::cash)
                                          .field("_cash", &C::_cash)
                                          .field("priceText", &C::priceText)
                                          .field("totalSpeed", &C::totalSpeed)
                                          .field("braking", &C::braking)
                                          .field("engineTorque", &C::engineTorque)
                                          .field("purchase_Button", &C::purchase_Button)
                                          .field("priceTag", &C::priceTag)
                                          .field("rewardbtn", &C::rewardbtn)
                                          .field("Enoughcash", &C::Enoughcash)
                                          .field("maxSpeed", &C::maxSpeed)
                                          .field("maxbrake", &C::maxbrake)
                                          .field("maxtorque", &C::maxtorque)
                                          .field("buyVehiclePanel", &C::buyVehiclePanel)
                                          .field("Race", &C::Race)
                                          .field("nextbtn", &C::nextbtn)
                                          .field("prevbtn", &C::prevbtn)
                                          .field("currentcharacterbtn", &C::currentcharacterbtn)
                                          .field("carbutton", &C::carbutton)
                                          .field("loadingScreen", &C::loadingScreen)
                                          .build();
  return ci;
}

}  // namespace game
