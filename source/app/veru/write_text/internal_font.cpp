#include "veru/write_text/internal_font.h"


namespace write_text
{


   internal_font::internal_font() = default;


   internal_font::~internal_font() = default;


   void internal_font::load_from_memory(const ::memory & memory)
   {

   }


   void internal_font::create_font(::draw2d::graphics * pgraphics, ::write_text::font * pfont)
   {

   }


} // namespace write_text
