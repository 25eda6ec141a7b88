#include "veru/graphics/double_buffer.h"

#include "veru/factory/construct.h"
#include "veru/graphics/buffer_item.h"
#include "veru/image/image.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>


namespace graphics
{


   namespace
   {


      ::string double_buffer_size_text(int iWidth, int iHeight)
      {

         ::string str;

         str.format("(%d, %d)", iWidth, iHeight);

         return str;

      }


   } // namespace


   double_buffer::double_buffer() = default;


   double_buffer::~double_buffer() = default;


   void double_buffer::initialize_graphics_graphics(::windowing::window * pwindow)
   {

      ::graphics::graphics::initialize_graphics_graphics(pwindow);

      m_bufferitema.clear();

      for (int i = 0; i < 2; i++)
      {

         auto pitem = ::pointer < ::graphics::buffer_item >::adopt(new ::graphics::buffer_item());

         ::factory::__øconstruct(this, factory_map(), pitem->m_pimage);

         pitem->m_pmutex = std::make_unique < std::recursive_mutex >();

         m_bufferitema.add(pitem);

      }

   }


   ::graphics::buffer_item * double_buffer::get_buffer_item()
   {

      if (m_bufferitema.size() < 2)
      {

         return nullptr;

      }

      return m_bufferitema[is_single_buffer_mode() ? 0 : m_iCurrent];

   }


   ::graphics::buffer_item * double_buffer::get_screen_item()
   {

      if (m_bufferitema.size() < 2)
      {

         return nullptr;

      }

      return m_bufferitema[is_single_buffer_mode() ? 0 : 1 - m_iCurrent];

   }


   bool double_buffer::swap_buffers()
   {

      if (is_single_buffer_mode())
      {

         if (auto pitem = get_buffer_item())
         {

            pitem->m_pointScreen = pitem->m_point;

            pitem->m_sizeScreen = pitem->m_size;

            pitem->m_bHoldsLastFrame = true;

         }

         m_iCurrent = 0;

         return true;

      }

      auto pitemDrawn = get_buffer_item();

      auto pitemShown = get_screen_item();

      if (!pitemDrawn || !pitemShown)
      {

         return false;

      }

      std::lock_guard lockBuffer(m_mutexBuffer);

      // The first frame's lock before the second's, whichever is drawn: the drawn one changes
      // with every swap, and taking them in that order would invert the order each time.
      std::lock_guard lockFirst(*m_bufferitema[0]->m_pmutex);

      std::lock_guard lockSecond(*m_bufferitema[1]->m_pmutex);

      m_iCurrent = m_iCurrent == 0 ? 1 : 0;

      if (!is_single_buffer_mode())
      {

         auto pitemScreen = get_screen_item();

         auto pitemNext = get_buffer_item();

         // The next pass starts from the picture on the screen, so that a partial redraw keeps
         // the rest of it.
         const bool bSameSize = pitemScreen->m_pimage && pitemNext->m_pimage && pitemScreen->m_pimage->m_size == pitemNext->m_pimage->m_size;

         if (bSameSize)
         {

            pitemScreen->m_pimage->map();

            pitemNext->m_pimage->map();

            pitemNext->m_pimage->copy_from({ 0, 0, pitemScreen->m_pimage->m_size.cx, pitemScreen->m_pimage->m_size.cy }, pitemScreen->m_pimage, { 0, 0 });

         }

         pitemNext->m_bHoldsLastFrame = bSameSize;

         pitemScreen->m_bHoldsLastFrame = true;

         pitemScreen->m_pointScreen = pitemScreen->m_point;

         pitemScreen->m_sizeScreen = pitemScreen->m_size;

      }

      return true;

   }


   void double_buffer::update_screen()
   {

      std::unique_lock lockBuffer(m_mutexBuffer);

      auto pitem = get_screen_item();

      if (!pitem)
      {

         return;

      }

      std::lock_guard lockItem(*pitem->m_pmutex);

      // Readers that take the buffer's mutex first wait only for the hand-over.
      lockBuffer.unlock();

      on_update_screen(pitem);

   }


   bool double_buffer::_on_begin_draw(::graphics::buffer_item * pitem)
   {

      ::size_type < int > sizeImage;

      if (pitem->m_pimage && pitem->m_pimage->is_ok())
      {

         sizeImage = pitem->m_pimage->m_size;

      }

      const int iWidth = std::max({ sizeImage.cx, pitem->m_size.cx, MINIMUM_IMAGE_WIDTH });

      const int iHeight = std::max({ sizeImage.cy, pitem->m_size.cy, MINIMUM_IMAGE_HEIGHT });

      auto strSize = double_buffer_size_text(iWidth, iHeight);

      trace_debug() << "double_buffer::_on_begin_draw Going to create image : " << strSize;

      if (pitem->m_pimage && pitem->m_pimage->m_size != ::size_type < int >{ iWidth, iHeight })
      {

         pitem->m_pimage->create({ iWidth, iHeight });

         pitem->m_bHoldsLastFrame = false;

      }

      if (!pitem->m_pimage || !pitem->m_pimage->is_ok())
      {

         trace_information() << "double_buffer::_on_begin_draw Image Nok : " << strSize;

         return false;

      }

      trace_debug() << "double_buffer::_on_begin_draw Deferred image Creation/Update : " << strSize;

      return true;

   }


} // namespace graphics
