#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/nano/graphics/enum_align.h"
#include "veru/nano/graphics/enum_draw_text.h"
#include "veru/object/particle.h"
#include "veru/string/string_fwd.h"


namespace nano
{


   namespace graphics
   {


      class brush;
      class font;
      class icon;
      class pen;


      // The drawing surface of the built-in interface, for one paint or one measurement.
      // Coordinates are device units; the objects passed in are the caller's to keep alive.
      class device :
         virtual public ::particle
      {
      public:


         ::size_type < int > m_size;


         device();
         ~device() override;


         // The context is the caller's: the device draws on it and never deletes it.
         virtual void attach(void * posdata, const ::size_type < int > & size);

         // Line by line from the top, unless the alignment places the text as a whole.
         virtual void draw_text(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_align & ealign, const ::enum_draw_text & edrawtext, ::nano::graphics::brush * pbrushBack, ::nano::graphics::brush * pbrushText, ::nano::graphics::font * pfont);
         virtual void _draw_text(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_align & ealign, const ::enum_draw_text & edrawtext, ::nano::graphics::brush * pbrushBack, ::nano::graphics::brush * pbrushText, ::nano::graphics::font * pfont);

         // One line: line breaks are not interpreted.
         virtual ::size_type < int > get_text_extent(const ::string & str, ::nano::graphics::font * pfont);

         // The height one line takes drawn into the rectangle: every row it wraps into, where the
         // options wrap it. The base measures it as one row.
         virtual int get_line_height(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_draw_text & edrawtext, ::nano::graphics::font * pfont);

         // Filled with the brush and framed with the pen in one call.
         virtual void rectangle(const ::rectangle_type < int > & rectangleFrame, ::nano::graphics::brush * pbrush, ::nano::graphics::pen * ppen);

         // Stretched into the box.
         virtual void draw_icon(::nano::graphics::icon * picon, int x, int y, int cx, int cy);

         virtual void offset_origin(int x, int y);


      };


   } // namespace graphics


} // namespace nano
