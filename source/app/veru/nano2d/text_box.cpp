#include "veru/nano2d/text_box.h"


namespace nano2d
{


   text_row::text_row() = default;


   text_row::~text_row() = default;


   text_box::text_box() = default;


   text_box::~text_box() = default;


} // namespace nano2d
