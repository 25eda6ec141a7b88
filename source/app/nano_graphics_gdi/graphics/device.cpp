#include "nano_graphics_gdi/graphics/device.h"

#include "nano_graphics_gdi/graphics/gdi_conversion.h"
#include "nano_graphics_gdi/graphics/icon.h"
#include "veru/exception/throw_exception.h"
#include "veru/nano/graphics/brush.h"
#include "veru/nano/graphics/font.h"
#include "veru/nano/graphics/pen.h"
#include "veru/string/string.h"

#include <gdiplus.h>


namespace windows
{


   namespace nano
   {


      namespace graphics
      {


         device::device() :
            m_hdc(::CreateCompatibleDC(nullptr)),
            m_bOwn(true)
         {

         }


         device::~device()
         {

            delete_own_context();

         }


         void device::delete_own_context()
         {

            if (!m_bOwn)
            {

               return;

            }

            ::DeleteDC(m_hdc);

            m_hdc = nullptr;

            m_bOwn = false;

         }


         void device::attach(void * posdata, const ::size_type < int > & size)
         {

            delete_own_context();

            m_hdc = (HDC) posdata;

            m_size = size;

         }


         void device::select(::nano::graphics::object * pobject)
         {

            pobject->update(this);

            ::SelectObject(m_hdc, (HGDIOBJ) pobject->get_os_data());

         }


         void device::_draw_text(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_align & ealign, const ::enum_draw_text & edrawtext, ::nano::graphics::brush * pbrushBack, ::nano::graphics::brush * pbrushText, ::nano::graphics::font * pfont)
         {

            ::SetBkColor(m_hdc, gdi_color(pbrushBack->m_color));

            ::SetTextColor(m_hdc, gdi_color(pbrushText->m_color));

            ::SetBkMode(m_hdc, OPAQUE);

            ::wstring wstr(str.c_str());

            select(pfont);

            RECT rect = { rectangleText.left, rectangleText.top, rectangleText.right, rectangleText.bottom };

            ::DrawTextW(m_hdc, wstr.c_str(), (int) wstr.length(), &rect, draw_text_format(ealign, edrawtext));

         }


         ::size_type < int > device::get_text_extent(const ::string & str, ::nano::graphics::font * pfont)
         {

            select(pfont);

            ::wstring wstr(str.c_str());

            SIZE size{};

            if (!::GetTextExtentPoint32W(m_hdc, wstr.c_str(), (int) wstr.length(), &size))
            {

               ::throw_exception(::error_failed);

            }

            return { (int) size.cx, (int) size.cy };

         }


         int device::get_line_height(const ::string & str, const ::rectangle_type < int > & rectangleText, const ::enum_draw_text & edrawtext, ::nano::graphics::font * pfont)
         {

            // Only a line with words to break can take more than one row.
            if (str.is_empty() || !(edrawtext & ::e_draw_text_word_break) || (edrawtext & ::e_draw_text_single_line))
            {

               return ::nano::graphics::device::get_line_height(str, rectangleText, edrawtext, pfont);

            }

            select(pfont);

            ::wstring wstr(str.c_str());

            RECT rect = { rectangleText.left, rectangleText.top, rectangleText.right, rectangleText.top };

            return ::DrawTextW(m_hdc, wstr.c_str(), (int) wstr.length(), &rect, DT_CALCRECT | draw_text_format(::e_align_none, edrawtext));

         }


         void device::rectangle(const ::rectangle_type < int > & rectangleFrame, ::nano::graphics::brush * pbrush, ::nano::graphics::pen * ppen)
         {

            select(pbrush);

            select(ppen);

            int iInset = ppen->m_iWidth - 1;

            ::Rectangle(m_hdc, rectangleFrame.left + iInset, rectangleFrame.top + iInset, rectangleFrame.right, rectangleFrame.bottom);

         }


         void device::draw_icon(::nano::graphics::icon * picon, int x, int y, int cx, int cy)
         {

            ::pointer < ::windows::nano::graphics::icon > piconGdi(dynamic_cast < ::windows::nano::graphics::icon * >(picon));

            if (!piconGdi)
            {

               return;

            }

            Gdiplus::Graphics graphics(m_hdc);

            graphics.DrawImage(piconGdi->m_pimage, x, y, cx, cy);

         }


         void device::offset_origin(int x, int y)
         {

            ::OffsetViewportOrgEx(m_hdc, x, y, nullptr);

         }


      } // namespace graphics


   } // namespace nano


} // namespace windows
