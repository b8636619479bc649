#pragma once

namespace sdl {

// Whether StretchedCopies gives exactly the pixels this SDL's software renderer gives for the
// same stretched copies: where it lays out the stretch, how it stretches and blends it. Found
// once, by a few small copies both ways, inside the frame and reaching past its edges.
bool copiesStretchAsSdl();

}  // namespace sdl
