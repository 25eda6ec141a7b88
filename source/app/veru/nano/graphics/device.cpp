#include "veru/nano/graphics/device.h"

#include "veru/string_array/string_array.h"


namespace nano
{


   namespace graphics
   {


      device::device() = default;


      device::~device() = default;


      void device::attach(void * posdata, const ::size_type < int > & size)
      {

      }


      void device::draw_text(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_align & ealign, const ::enum_draw_text & edrawtext, ::nano::graphics::brush * pbrushBack, ::nano::graphics::brush * pbrushText, ::nano::graphics::font * pfont)
      {

         constexpr int iWholeTextAlignment = ::e_align_bottom | ::e_align_right | ::e_align_vertical_center | ::e_align_horizontal_center;

         if (ealign & iWholeTextAlignment)
         {

            _draw_text(str, rectangleText, ealign, edrawtext, pbrushBack, pbrushText, pfont);

            return;

         }

         ::string_array straLine;

         straLine.add_lines(str);

         auto rectangleLine = rectangleText;

         for (auto & strLine : straLine)
         {

            _draw_text(strLine, rectangleLine, ealign, edrawtext, pbrushBack, pbrushText, pfont);

            // A line that wraps takes more than one row: the next starts below its last. In 64
            // bits: a top near the end of int must not wrap back above the bottom.
            const long long iTop = (long long) rectangleLine.top + get_line_height(strLine, rectangleLine, edrawtext, pfont);

            if (iTop > rectangleText.bottom)
            {

               return;

            }

            rectangleLine.top = (int) iTop;

         }

      }


      void device::_draw_text(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_align & ealign, const ::enum_draw_text & edrawtext, ::nano::graphics::brush * pbrushBack, ::nano::graphics::brush * pbrushText, ::nano::graphics::font * pfont)
      {

      }


      ::size_type < int > device::get_text_extent(const ::string & str, ::nano::graphics::font * pfont)
      {

         return {};

      }


      int device::get_line_height(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_draw_text & edrawtext, ::nano::graphics::font * pfont)
      {

         return get_text_extent(str, pfont).cy;

      }


      void device::rectangle(const ::rectangle_type < int > & rectangleFrame, ::nano::graphics::brush * pbrush, ::nano::graphics::pen * ppen)
      {

      }


      void device::draw_icon(::nano::graphics::icon * picon, int x, int y, int cx, int cy)
      {

      }


      void device::offset_origin(int x, int y)
      {

      }


   } // namespace graphics


} // namespace nano
