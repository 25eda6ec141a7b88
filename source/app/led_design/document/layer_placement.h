#pragma once


#include "veru/geometry/rectangle_type.h"


namespace nano2d { class context; }
namespace image { class image; }
class app_layer;
template < typename TYPE > class pointer;


// The layer's offscreen painted as the frame places it: at its offset, turned by its rotation
// about its top-left corner, on a target whose top-left pixel is that point of the raster.
// (The point moves the layer, not the drawing: a translated drawing of a turned picture
// leaves out what lies left of or above the raster's origin.)
void paint_placed_layer(::nano2d::context * pcontext, ::app_layer * player, const ::point_type < int > & pointOrigin = {});

// The four corners of the layer's rectangle placed so, in the order top-left, top-right,
// bottom-right, bottom-left.
void placed_layer_corners(::app_layer * player, double * px, double * py);

// The whole pixels the placed layer can cover.
::rectangle_type < int > placed_layer_bounds(::app_layer * player);

// The placed layer alone on a clear picture of those bounds, whose top-left pixel is the
// bounds' top-left on the raster: the pixels the frame gets from it. Null when no picture of
// that size can be made.
::pointer < ::image::image > placed_layer_picture(::app_layer * player, const ::rectangle_type < int > & rectangleBounds);
