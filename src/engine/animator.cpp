/*
 * Holds parameters of all kinds in one map, each value stored as a double beside the kind it was
 * set with. The typed setters go through put() and the typed getters through read(), which checks
 * the kind before handing the value out.
 */
#include "engine/animator.h"

#include "engine/value.h"

namespace engine {

void Animator::put(const std::string& name, Kind kind, double v) {
  Param& p = params_[name];
  // A change of kind starts a fresh Param and so zeroes the fired count; setting the same kind
  // again keeps it, which is how the count survives reset_trigger().
  if (p.kind != kind) p = Param{kind};
  p.value = v;
}

double Animator::read(std::string_view name, Kind kind) const {
  // Uses find() because operator[] would create the parameter merely by asking for it.
  auto it = params_.find(name);
  return it == params_.end() || it->second.kind != kind ? 0.0 : it->second.value;
}

void Animator::set_trigger(std::string name) {
  put(name, Kind::trigger, 1.0);
  // put() has already made the entry a trigger, so set, reset, set counts 2.
  ++params_[name].fired;
}

std::uint64_t Animator::trigger_count(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() || it->second.kind != Kind::trigger ? 0 : it->second.fired;
}

std::vector<std::string> Animator::describe_parameters() const {
  std::vector<std::string> out;
  for (const auto& [name, p] : params_) {
    std::string v;
    switch (p.kind) {
      case Kind::boolean:
        v = p.value != 0.0 ? "true" : "false";
        break;
      case Kind::integer:
        v = std::to_string(static_cast<long long>(p.value));
        break;
      case Kind::number:
        v = Value(p.value).to_display();
        break;
      case Kind::trigger:
        v = p.value != 0.0 ? "set" : "clear";
        break;
    }
    out.push_back(name + "=" + v);
  }
  return out;
}

const ClassInfo& Animator::info() {
  static const ClassInfo ci =
      ClassBuilder<Animator>("Animator")
          .op("set_trigger", &Animator::set_trigger)
          .op("reset_trigger", &Animator::reset_trigger)
          .op("play", &Animator::play)
          .field("parameters", [](const Animator& a) { return a.describe_parameters(); })
          .field("state", [](const Animator& a) { return a.state(); })
          .field("speed", &Animator::speed)
          .build();
  return ci;
}

}  // namespace engine
