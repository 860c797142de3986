/*
 * Settles a prize by weighted draw, then plays an animation that ends on it. OnSpinButtonClick
 * checks the grant held by spintimer and calls Spin, which fixes the slice and the stop angle
 * before anything moves. The update then runs a full-speed phase and a slowing one, and
 * OnFinishedSpin pays out and starts the panel's result routine. Both phases and the pointer flap
 * work from rotationSpin, the angle within the current turn, while mSpinCount holds the completed
 * turns. The order of items must match that of kPrizes, since the slice index selects the prize.
 */
#include "game/rewards/spin_wheel_manager.h"

#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/rewards/spintimer.h"
#include "game/state/pref_keys.h"
#include "game/state/wallet.h"

namespace game {

SpinWheelManager* SpinWheelManager::instance = nullptr;

namespace {

// Index into kPrizes of the entry without coins; reordering the table means changing this too.
constexpr int kNoPrize = 1;

constexpr std::array<SpinWheelManager::Prize, 12> kPrizes = {{
    {1000, "You Won 1000 coins"},
    {0, "Better Luck Next Time"},
    {7500, "You Won 7500 coins"},
    {250, "You Won 250 coins"},
    {10000, "You Won 10000 coins"},
    {200, "You Won 200 coins"},
    {2500, "You Won 2500 coins"},
    {100, "You Won 100 coins"},
    {5000, "You Won 5000 coins"},
    {50, "You Won 50 coins"},
    {25000, "You Won 25000 coins"},
    {500, "You Won 500 coins"},
}};

// A null object is skipped, so a spin runs and pays even with no wheel or handle set.
void set_z_angle(engine::SceneObject* o, float degrees) {
  if (o) o->transform().set_local_euler_angles({0.0f, 0.0f, degrees});
}

}  // namespace

std::optional<SpinWheelManager::Prize> SpinWheelManager::prize(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kPrizes.size()) return std::nullopt;
  return kPrizes[static_cast<std::size_t>(index)];
}

void SpinWheelManager::on_enable() {
  instance = this;
}

void SpinWheelManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

SpinWheelManager::~SpinWheelManager() {
  if (instance == this) instance = nullptr;
}

void SpinWheelManager::start() {
  // 12 items give 30 degrees each.
  if (!items.empty()) itemDegree = 360.0f / static_cast<float>(items.size());
}

bool SpinWheelManager::spin_granted() const {
  // While the reward is not due and no rewarded spin was granted, the panel holds no spin to take.
  return !spintimer::instance || spintimer::instance->ispining;
}

void SpinWheelManager::OnSpinButtonClick() {
  if (IsWheelSpinning()) return;
  if (!spin_granted()) return;
  const bool started = Spin();
  spintimer* timer = spintimer::instance;
  // No spin will end to release the back control that a granted spin locked, so release it now.
  if (!started && timer && timer->backbutton) timer->backbutton->interactable = true;
  // Must come after the grant check above, because onclick clears the grant, stores the next due
  // time and restarts the countdown.
  if (timer) timer->onclick();
}

int SpinWheelManager::draw(const std::vector<SpinItem>& items, int r) {
  // The sum is 64-bit so that large 32-bit weights cannot overflow it.
  std::int64_t total = 0;
  for (const SpinItem& item : items) total += item.chance;
  if (total <= 0) return -1;
  // Scales the weights so that they fill 0 to 1000. Weights 1, 0, 3 give a step of 250 and running
  // sums 250, 250, 1000: r from 0 to 249 lands on slice 0, and 250 to 999 on slice 2. The zero
  // weight adds nothing to the sum, so the strict comparison passes over it.
  const float step = 1000.0f / static_cast<float>(total);
  float accumulated = 0.0f;
  for (std::size_t i = 0; i < items.size(); ++i) {
    accumulated += step * static_cast<float>(items[i].chance);
    if (accumulated > static_cast<float>(r)) return static_cast<int>(i);
  }
  // Only a draw outside 0..999 (forced by a test) runs past the list: it lands on the last weighted slice.
  for (std::size_t i = items.size(); i-- > 0;)
    if (items[i].chance > 0) return static_cast<int>(i);
  return -1;
}

bool SpinWheelManager::Spin() {
  // Refuses before any state changes. Three rounds leave one full-speed turn ahead of the two
  // slowing ones, and a minimum speed above 0 keeps the wheel moving until it reaches its stop.
  if (items.size() < 3 || spinRounds < 3 || spinSpeed <= 0.0f || minSpinSpeed <= 0.0f) return false;
  std::int64_t total = 0;
  for (const SpinItem& item : items) total += item.chance;
  if (total <= 0) {
    engine().log().error("SpinWheelManager: the slice weights add up to " + std::to_string(total) +
                         "; the wheel cannot draw a slice");
    return false;
  }
  // Covers a spin before start() has run, or items filled in after it; a size already set is kept.
  if (itemDegree <= 0.0f) itemDegree = 360.0f / static_cast<float>(items.size());

  if (startButton) startButton->interactable = false;
  set_z_angle(wheel, 0.0f);
  set_z_angle(handle, 0.0f);
  mSpinCount = 0;
  rotationSpin = 0.0f;

  // The result is fixed here, and the turning only brings the wheel to it. The weights were
  // checked above, so the draw returns a real slice.
  selectedItem = draw(items, engine().random().range(0, 1000));

  tickSFXPlayed = false;
  // The half step aims at the middle of the slice: with 12 slices, slice 2 stops at -30 * 2.5 =
  // -75 degrees. The last one stops at -345, so the target stays within one turn.
  finalRotation = -itemDegree * (static_cast<float>(selectedItem) + 0.5f);
  isSpinning = true;
  isSpinningFianl = false;
  return true;
}

void SpinWheelManager::set_wheel_angle() {
  // Reversal changes only the displayed angle; rotationSpin still counts down, so the turn
  // counting and the stop test need no second case.
  set_z_angle(wheel, reverseWheelRotation ? -rotationSpin : rotationSpin);
}

void SpinWheelManager::update() {
  const float dt = static_cast<float>(engine().time().delta_time());
  if (isSpinning) {
    rotationSpin -= spinSpeed * dt;
    if (rotationSpin <= -360.0f) {
      rotationSpin += 360.0f;
      ++mSpinCount;
      // The remaining turns belong to the slowing phase: with 7 rounds, full speed ends after turn
      // 5. The angle goes back to 0 so that slowing begins with nothing travelled.
      if (mSpinCount >= spinRounds - 2) {
        rotationSpin = 0.0f;
        isSpinning = false;
        isSpinningFianl = true;
      }
    }
    set_wheel_angle();
    AdjustHandleRotation();
  } else if (isSpinningFianl) {
    // Angle covered since slowing began: with 7 rounds it starts at (5 - 7) * 360 + 720 - 0 = 0.
    // For a stop at -75 the distance is 795, so at 397.5, halfway, the default speeds give 40 +
    // 360 * 0.5 = 220 degrees per second.
    const float travelled = static_cast<float>(mSpinCount - spinRounds) * 360.0f + 720.0f - rotationSpin;
    const float distance = 720.0f - finalRotation;
    const float speed = minSpinSpeed + (spinSpeed - minSpinSpeed) * (1.0f - travelled / distance);
    rotationSpin -= dt * speed;
    // Once all rounds are counted the angle no longer wraps, so it can run down to finalRotation.
    if (mSpinCount < spinRounds && rotationSpin <= -360.0f) {
      rotationSpin += 360.0f;
      ++mSpinCount;
    }
    // Checked in the same frame as the last turn, so the stop is never more than one frame late.
    if (mSpinCount >= spinRounds && rotationSpin <= finalRotation) {
      // Cleared first, so IsWheelSpinning is already false for whatever OnFinishedSpin calls.
      isSpinningFianl = false;
      OnFinishedSpin();
    }
    set_wheel_angle();
    if (handle) AdjustHandleRotation();
  }
}

void SpinWheelManager::AdjustHandleRotation() {
  if (itemDegree <= 0.0f) return;
  // The angle turned since the last slice edge, from 0 to just under itemDegree. With 30-degree
  // slices, -33.75 gives 3.75.
  float a = -std::fmod(rotationSpin, -itemDegree);
  // In the second half of a slice the flap rests at 0 and the tick is rearmed, ready for the next
  // edge.
  if (a > itemDegree / 2.0f) {
    a = itemDegree / 2.0f;
    tickSFXPlayed = false;
  }
  const float q = itemDegree / 4.0f;
  const float hdir = reverseHandleRotation ? -1.0f : 1.0f;
  // The flap rises to 45 degrees over the first quarter of the slice and falls back over the
  // second. With 30-degree slices q is 7.5, so 3.75 gives 22.5, 7.5 gives 45 and 11.25 gives 22.5
  // again.
  if (a <= q) {
    set_z_angle(handle, hdir * 45.0f * a / q);
    if (!tickSFXPlayed) {
      if (beepAudio) beepAudio->play();
      tickSFXPlayed = true;
    }
  } else {
    set_z_angle(handle, hdir * (45.0f - 45.0f * (a - q) / q));
  }
}

void SpinWheelManager::OnFinishedSpin() {
  // A slice past the prize table pays nothing, but the controls are still released and the result
  // routine still runs.
  if (const auto p = prize(selectedItem)) {
    auto& prefs = engine().prefs();
    Wallet::add(prefs, engine().log(), p->coins);
    // Stays set until spintimer::soundmainmenu clears it; wiatforpanle reads it to hold back the
    // confetti.
    if (selectedItem == kNoPrize) sorry = true;
  }
  if (happyParticle) happyParticle->play();
  // The spin control stays locked while the reward is not due again and no rewarded spin was granted.
  if (startButton) startButton->interactable = spin_granted();
  if (spintimer* timer = spintimer::instance) {
    if (timer->backbutton) timer->backbutton->interactable = true;
    // The wheel owns the wait, so the panel's countdown restarts (which stop the panel's routines)
    // cannot swallow the result.
    start_coroutine(timer->wiatforpanle());
  }
  if (winAudio) winAudio->play();
}

void SpinWheelManager::showresult() {
  const auto p = prize(selectedItem);
  if (!p || !spintimer::instance || !spintimer::instance->coinstext) return;
  spintimer::instance->coinstext->text = p->line;
}

const engine::ClassInfo& SpinWheelManager::info() {
  using W = SpinWheelManager;
  // Built on the first call and shared afterwards. IsWheelSpinning is registered as a getter
  // because it is derived from two flags, not stored.
  static const engine::ClassInfo ci =
      engine::ClassBuilder<W>("SpinWheelManager")
          .instance(&W::instance)
          .op("OnFinishedSpin", &W::OnFinishedSpin)
          .op("OnSpinButtonClick", &W::OnSpinButtonClick)
          .op("Spin", &W::Spin)
          .op("showresult", &W::showresult)
          .op("AdjustHandleRotation", &W::AdjustHandleRotation)
          .rows<SpinItem>(
              "items", &W::items,
              {engine::column("text", &SpinItem::text),
               {"icon",
                [](const SpinItem& i) { return i.icon ? engine::Value(i.icon->name) : engine::Value(); },
                {}},
               engine::column("chance", &SpinItem::chance),
               engine::column("color", &SpinItem::color)})
          .field("wheel", &W::wheel)
          .field("handle", &W::handle)
          .field("startButton", &W::startButton)
          .field("happyParticle", &W::happyParticle)
          .field("beepAudio", &W::beepAudio)
          .field("winAudio", &W::winAudio)
          .field("reverseWheelRotation", &W::reverseWheelRotation)
          .field("reverseHandleRotation", &W::reverseHandleRotation)
          .field("spinSpeed", &W::spinSpeed)
          .field("minSpinSpeed", &W::minSpinSpeed)
          .field("spinRounds", &W::spinRounds)
          .field("isSpinning", &W::isSpinning)
          .field("isSpinningFianl", &W::isSpinningFianl)
          .field("itemDegree", &W::itemDegree)
          .field("mSpinCount", &W::mSpinCount)
          .field("rotationSpin", &W::rotationSpin)
          .field("tickSFXPlayed", &W::tickSFXPlayed)
          .field("finalRotation", &W::finalRotation)
          .field("sorry", &W::sorry)
          .field("selectedItem", &W::selectedItem)
          .field("IsWheelSpinning", [](const W& w) { return w.IsWheelSpinning(); })
          .build();
  return ci;
}

}  // namespace game
