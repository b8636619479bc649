#pragma once

namespace sdl {

// Whether blendCopy() and copyOpaque() give exactly the pixels this SDL's software renderer
// gives for the same copies: SDL picks its blitter by machine and version, and a frame must
// not change with the way it is drawn. Found once, by copying a few pixels both ways.
bool copiesBlendAsSdl();

}  // namespace sdl
