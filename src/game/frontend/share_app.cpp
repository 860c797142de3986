/*
 * Passes the subject and body to the application's share call as they stand at that moment,
 * without checking for empty text, so both must be filled in beforehand.
 */
#include "game/frontend/share_app.h"

#include "engine/engine.h"

namespace game {

void ShareApp::shareText() {
  engine().application().share({subject, body});
}

const engine::ClassInfo& ShareApp::info() {
  static const engine::ClassInfo ci = engine::ClassBuilder<ShareApp>("ShareApp")
                                          .op("shareText", &ShareApp::shareText)
                                          .field("subject", &ShareApp::subject)
                                          .field("body", &ShareApp::body)
                                          .build();
  return ci;
}

}  // namespace game
