/*
 * Describes the reward table as a list of rows.
 */
#include "game/race/score_script.h"

namespace game {

const engine::ClassInfo& ScoreScript::info() {
  static const engine::ClassInfo ci =
      engine::ClassBuilder<ScoreScript>("ScoreScript")
          .field("reward",
                 [](const ScoreScript& s) {
                   engine::ValueList rows;
                   // A missing row still adds an empty value, so later rows keep their mode index.
                   for (const auto& r : s.reward)
                     rows.push_back(r ? engine::detail::to_value(r->_reward) : engine::Value());
                   return rows;
                 })
          .build();
  return ci;
}

}  // namespace game
