#pragma once


#include "veru/nano/graphics/device.h"

#include <windows.h>


namespace nano { namespace graphics { class object; } }


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         // Draws through GDI on its current context. It starts on a memory context of its own,
         // compatible with the screen; attach switches it to the caller's context for good.
         // Nothing it selects is put back: whoever owns the context restores it.
         class device :
            virtual public ::nano::graphics::device
         {
         public:


            HDC m_hdc = nullptr;
            bool m_bOwn = false;


            device();
            ~device() override;


            void attach(void * posdata, const ::size_type < int > & size) override;
            void _draw_text(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_align & ealign, const ::enum_draw_text & edrawtext, ::nano::graphics::brush * pbrushBack, ::nano::graphics::brush * pbrushText, ::nano::graphics::font * pfont) override;
            // Throws error_failed when GDI cannot measure the text.
            ::size_type < int > get_text_extent(const ::string & str, ::nano::graphics::font * pfont) override;
            // With word breaks, measured as DrawTextW lays the line out in the rectangle's width.
            int get_line_height(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_draw_text & edrawtext, ::nano::graphics::font * pfont) override;
            // The pen's width moves the left and top edges inward; right and bottom stay.
            void rectangle(const ::rectangle_type < int > & rectangleFrame, ::nano::graphics::brush * pbrush, ::nano::graphics::pen * ppen) override;
            // Only GDI icons draw.
            void draw_icon(::nano::graphics::icon * picon, int x, int y, int cx, int cy) override;
            void offset_origin(int x, int y) override;


         protected:


            void select(::nano::graphics::object * pobject);
            void delete_own_context();


         };


      } // namespace graphics


   } // namespace nano


} // namespace windows
