#pragma once
// The parameter block of a state-machine animation: named booleans, integers, floats and triggers that
// game code sets. No states are evaluated; a trigger stays set until reset, and each firing is counted
// so tests can tell what the game asked for.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

class Animator : public Component {
 public:
  float speed = 1.0f;

  // Setting a parameter gives it that kind; reads of an unknown name, or of another kind, are false / 0.
  void set_bool(const std::string& name, bool v) { put(name, Kind::boolean, v ? 1.0 : 0.0); }
  bool get_bool(std::string_view name) const { return read(name, Kind::boolean) != 0.0; }
  void set_integer(const std::string& name, int v) { put(name, Kind::integer, v); }
  int get_integer(std::string_view name) const { return static_cast<int>(read(name, Kind::integer)); }
  void set_float(const std::string& name, float v) { put(name, Kind::number, v); }
  float get_float(std::string_view name) const { return static_cast<float>(read(name, Kind::number)); }
  void set_trigger(std::string name);
  void reset_trigger(std::string name) { put(name, Kind::trigger, 0.0); }
  bool get_trigger(std::string_view name) const { return read(name, Kind::trigger) != 0.0; }
  std::uint64_t trigger_count(std::string_view name) const;

  // Jumps to a state by name.
  void play(std::string state) { state_ = std::move(state); }
  const std::string& state() const { return state_; }

  // "name=value" per parameter in name order; triggers read "set" or "clear".
  std::vector<std::string> describe_parameters() const;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 private:
  enum class Kind { boolean, integer, number, trigger };
  struct Param {
    Kind kind = Kind::boolean;
    double value = 0.0;
    std::uint64_t fired = 0;  // triggers only
  };
  void put(const std::string& name, Kind kind, double v);
  double read(std::string_view name, Kind kind) const;

  std::map<std::string, Param, std::less<>> params_;
  std::string state_;
};

}  // namespace engine
