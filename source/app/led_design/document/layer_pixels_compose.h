#pragma once


#include "veru/geometry/point_type.h"


namespace image { class image; }


// A layer's offscreen over the frame at its offset, source-over as `image::blend` gives it:
// opaque runs are copied and clear ones left out, the rest is blended.
void compose_layer_pixels(::image::image * pimageFrame, const ::point_type < int > & pointTarget, ::image::image * pimageSource);

// The same as clearing the frame and composing the source over it, without a pass of its own
// for the clearing: pixels the source doesn't reach are cleared, the ones it covers written.
void compose_layer_pixels_over_clear(::image::image * pimageFrame, const ::point_type < int > & pointTarget, ::image::image * pimageSource);

// The source over a background colour, written into a target of the same size: the same as
// clearing the target to that colour and composing the source over it, in one pass.
void compose_over_background(::image::image * pimageTarget, ::image::image * pimageSource, unsigned int uBackground);
