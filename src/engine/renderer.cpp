/*
 * Describes a renderer's readable fields in a class table, built on the first call to info() and
 * shared by every later one. The getters take the renderer as an argument, so the table holds no
 * renderer's state.
 */
#include "engine/renderer.h"

namespace engine {

const ClassInfo& Renderer::info() {
  static const ClassInfo ci = ClassBuilder<Renderer>("Renderer")
                                  .field("enabled", [](const Renderer& r) { return r.enabled(); })
                                  .field("materials", &Renderer::materials)
                                  .field("offsets",
                                         [](const Renderer& r) {
                                           // One entry per material in list order, so entry i
                                           // belongs to materials[i].
                                           ValueList out;
                                           for (const Material& m : r.materials)
                                             out.push_back(detail::to_value(m.main_texture_offset));
                                           return out;
                                         })
                                  .build();
  return ci;
}

}  // namespace engine
