/*
 * Records who touched whom during a run and answers questions about it later. The physics listener
 * set in attach copies both objects' details into a Contact at the moment of touching, so a match
 * does not need the objects to exist any more. A query resolves its two words against the present
 * scene and compares them with those copies.
 */
#include "runner/script/contact_log.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace runner {

namespace {

ContactLog::Side side_of(const engine::SceneObject& o) {
  ContactLog::Side s{o.id(), o.path(), o.name(), o.tag(), {}};
  // Components already removed are left out, so the object does not match by a class it no longer
  // has.
  for (const auto& c : o.components())
    if (!c->removed()) s.classes.push_back(c->class_info().name);
  return s;
}

}  // namespace

void ContactLog::attach(engine::Engine& engine) {
  contacts_.clear();
  // The listener keeps this log and the engine by reference, so both must stay alive and in place
  // for as long as physics can call it.
  engine.physics().set_contact_listener([this, &engine](const engine::Collider& a,
                                                        const engine::Collider& b) {
    contacts_.push_back({engine.time().frame_count(), side_of(a.game_object()), side_of(b.game_object())});
  });
}

bool ContactLog::names(const Side& side, const std::string& word, const engine::SceneObject* now) {
  // A tag or a class stands for every object that carries it, not only the first one found now.
  if (word.starts_with("#")) return side.tag == word.substr(1);
  if (std::find(side.classes.begin(), side.classes.end(), word) != side.classes.end()) return true;
  // When the word resolves to an object now, only the id decides; another object that had the same
  // name does not match.
  if (now) return now->id() == side.id;
  return side.path == word || side.name == word;
}

std::vector<const ContactLog::Contact*> ContactLog::between(const std::string& a, const std::string& b,
                                                            const Resolve& resolve) const {
  // Each word is resolved once for all contacts. Null means nothing is found now, and names then
  // falls back to the recorded path or name.
  const engine::SceneObject* oa = resolve(a);
  const engine::SceneObject* ob = resolve(b);
  std::vector<const Contact*> out;
  for (const Contact& c : contacts_) {
    const bool forward = names(c.first, a, oa) && names(c.second, b, ob);
    const bool backward = names(c.first, b, ob) && names(c.second, a, oa);
    // A contact that fits both ways round, as when both words are the same tag, is still added
    // once. The pointers refer into contacts_, so a new contact, clear or attach can invalidate
    // them.
    if (forward || backward) out.push_back(&c);
  }
  return out;
}

std::string ContactLog::describe(const Contact& c) {
  return "frame " + std::to_string(c.frame) + ": " + c.first.path + " touched " + c.second.path;
}

}  // namespace runner
