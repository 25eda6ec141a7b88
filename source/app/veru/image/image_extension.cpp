#include "veru/image/image_extension.h"
#include "veru/image/image_frame.h"
#include "veru/image/size_image.h"


namespace image
{


   image_extension::image_extension() = default;


   image_extension::~image_extension() = default;


} // namespace image
