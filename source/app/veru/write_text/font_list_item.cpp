#include "veru/write_text/font_list_item.h"

#include "veru/image/image.h"


namespace write_text
{


   font_list_box::font_list_box() = default;


   font_list_box::~font_list_box() = default;


   font_list_item::font_list_item() :
      ::item((::enum_element) s_iElement, -1)
   {

   }


   font_list_item::~font_list_item() = default;


} // namespace write_text
