#pragma once
// Values of the secondary ad network: its error kinds (named as the network names them in messages),
// the outcome of a show and the metadata records the game hands over.
#include <cstdint>
#include <map>
#include <string>

#include "engine/value.h"

namespace platform {

enum class SecondaryInitError { INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class SecondaryLoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class SecondaryShowError {
  NOT_INITIALIZED,
  NOT_READY,
  VIDEO_PLAYER_ERROR,
  INVALID_ARGUMENT,
  NO_CONNECTION,
  ALREADY_SHOWING,
  INTERNAL_ERROR
};
// How a show ended; `unknown` when the network could not tell.
enum class ShowCompletionState : std::int32_t { skipped = 0, completed = 1, unknown = 2 };

const char* name_of(SecondaryInitError e);
const char* name_of(SecondaryLoadError e);
const char* name_of(SecondaryShowError e);
const char* name_of(ShowCompletionState s);
const engine::EnumInfo& enum_info(ShowCompletionState);

// A named record of string entries (for example the consent record "gdpr").
struct MetaData {
  std::string category;
  std::map<std::string, std::string> entries;
  void Set(const std::string& key, const std::string& value) { entries[key] = value; }
};

}  // namespace platform
