/*
 * Maps the object's layer to one mask bit, or none outside 0..31.
 */
#include "bf/graphics/mesh_renderer.h"

#include "bf/core/game_object.h"

namespace bf {

uint32_t MeshRenderer::layerBits() const {
  const int layer = gameObject().layer();
  return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

}  // namespace bf
