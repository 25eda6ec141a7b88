#pragma once


#include "veru/geometry/item_type.h"
#include "veru/write_text/text.h"


namespace write_text
{


   // The text runs of a drawing path; measured and hit by their run's rectangle.
   using text_out_item = ::geometry2d::item_type < ::write_text::text_out, ::geometry2d::e_item_text_out >;
   using draw_text_item = ::geometry2d::item_type < ::write_text::draw_text, ::geometry2d::e_item_draw_text >;


} // namespace write_text


namespace geometry2d
{


   extern template class item_type < ::write_text::text_out, ::geometry2d::e_item_text_out >;
   extern template class item_type < ::write_text::draw_text, ::geometry2d::e_item_draw_text >;


} // namespace geometry2d
