#pragma once

namespace bf::gfx {

// Smooth: normals interpolated across faces. Flat: one normal per face (faceted look).
enum class Shading { Smooth, Flat };

}  // namespace bf::gfx
