/*
 * Turns the secondary network's enums into constant strings and describes ShowCompletionState to
 * the engine. The switches have no default, so a compiler can warn when a new enumerator lacks its
 * case; the return after each one catches values outside the enum, such as a cast integer.
 */
#include "platform/ads/secondary_ad_types.h"

namespace platform {

const char* name_of(SecondaryInitError e) {
  switch (e) {
    case SecondaryInitError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
    case SecondaryInitError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case SecondaryInitError::AD_BLOCKER_DETECTED:
      return "AD_BLOCKER_DETECTED";
  }
  return "UNKNOWN";
}

const char* name_of(SecondaryLoadError e) {
  switch (e) {
    case SecondaryLoadError::INITIALIZE_FAILED:
      return "INITIALIZE_FAILED";
    case SecondaryLoadError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
    case SecondaryLoadError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case SecondaryLoadError::NO_FILL:
      return "NO_FILL";
    case SecondaryLoadError::TIMEOUT:
      return "TIMEOUT";
  }
  return "UNKNOWN";
}

const char* name_of(SecondaryShowError e) {
  switch (e) {
    case SecondaryShowError::NOT_INITIALIZED:
      return "NOT_INITIALIZED";
    case SecondaryShowError::NOT_READY:
      return "NOT_READY";
    case SecondaryShowError::VIDEO_PLAYER_ERROR:
      return "VIDEO_PLAYER_ERROR";
    case SecondaryShowError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case SecondaryShowError::NO_CONNECTION:
      return "NO_CONNECTION";
    case SecondaryShowError::ALREADY_SHOWING:
      return "ALREADY_SHOWING";
    case SecondaryShowError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
  }
  return "UNKNOWN";
}

// These names are uppercase, unlike those in enum_info. A result of "UNKNOWN" can mean the
// enumerator or a value out of range.
const char* name_of(ShowCompletionState s) {
  switch (s) {
    case ShowCompletionState::skipped:
      return "SKIPPED";
    case ShowCompletionState::completed:
      return "COMPLETED";
    case ShowCompletionState::unknown:
      return "UNKNOWN";
  }
  return "UNKNOWN";
}

// The unnamed argument only selects the overload. The table is built once, on the first call, and
// the reference stays valid afterwards; its names and numbers must match the enum's declaration.
const engine::EnumInfo& enum_info(ShowCompletionState) {
  static const engine::EnumInfo info{"ShowCompletionState",
                                     {{"skipped", 0}, {"completed", 1}, {"unknown", 2}}};
  return info;
}

}  // namespace platform
