/*
 * Creates the "SoundManager" object with two audio sources and a player component that points at
 * both, then fills the player's clips from content.
 */
#include "game/scenes/sound_player_builder.h"

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "game/audio/sound_manager.h"
#include "game/content/content.h"

namespace game {

engine::SceneObject& sound_player_builder::build(engine::Engine& engine, const Content& content) {
  engine::SceneObject& object = engine.create_object("SoundManager");
  // Looping is set per source, so effects need their own: on the music source they would take on
  // its loop setting. Both stay silent until the player starts them.
  auto& effects = object.add_component<engine::AudioSource>();
  effects.play_on_awake = false;
  auto& music = object.add_component<engine::AudioSource>();
  music.play_on_awake = false;
  music.loop = content.sound_player().music_loops;

  auto& player = object.add_component<SoundManager>();
  player.audio = &effects;
  player.bg_audio = &music;
  // Each key is spelled exactly like the field it fills. Content must hold all sixteen, because
  // at() does not supply a missing entry.
  const auto clip = [&](const char* field) { return content.clip(content.sound_player().clips.at(field)); };
  player.mainMenu = clip("mainMenu");
  player.gamePlay = clip("gamePlay");
  player.levelComplete = clip("levelComplete");
  player.levelFail = clip("levelFail");
  player.click = clip("click");
  player.purchased = clip("purchased");
  player.boost = clip("boost");
  player.selectMode = clip("selectMode");
  player.nextCar = clip("nextCar");
  player.ok = clip("ok");
  player.nextLevel = clip("nextLevel");
  player._3 = clip("_3");
  player._2 = clip("_2");
  player._1 = clip("_1");
  player._G0 = clip("_G0");
  player._collideCar = clip("_collideCar");
  return object;
}

}  // namespace game
