#include "veru/image/image_frame.h"
#include "veru/image/image.h"


namespace image
{


   image_frame::image_frame() = default;


   image_frame::~image_frame() = default;


   image_frame_array::image_frame_array() = default;


   image_frame_array::~image_frame_array() = default;


} // namespace image
