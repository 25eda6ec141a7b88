#include "veru/windowing/window.h"

#include "veru/draw2d/graphics.h"
#include "veru/graphics/buffer_item.h"
#include "veru/graphics/graphics.h"
#include "veru/image/image.h"
#include "veru/property/property.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/interaction/interaction.h"

#include <cctype>
#include <mutex>


namespace windowing
{


   namespace
   {


      constexpr int PASS_CODE_ELEMENT_TREE = 2;
      constexpr int PASS_CODE_FINISHING = 4;


      bool is_finishing_or_destroying(const ::particle * pparticle)
      {

         return pparticle->has_flag(::e_flag_finishing) || pparticle->has_flag(::e_flag_finalize_if_flagged);

      }


      bool contains_text_no_case(const char * pszText, const char * pszPart)
      {

         for (; *pszText; pszText++)
         {

            auto psz = pszText;

            auto pszFind = pszPart;

            while (*psz && *pszFind && std::tolower((unsigned char) *psz) == std::tolower((unsigned char) *pszFind))
            {

               psz++;

               pszFind++;

            }

            if (!*pszFind)
            {

               return true;

            }

         }

         return false;

      }


      // m_bInDoGraphics goes down again on every way out, an exception's too.
      class in_do_graphics_scope
      {
      public:

         bool & m_bInDoGraphics;

         explicit in_do_graphics_scope(bool & bInDoGraphics) : m_bInDoGraphics(bInDoGraphics) { m_bInDoGraphics = true; }

         ~in_do_graphics_scope() { m_bInDoGraphics = false; }

      };


   } // namespace


   void window::do_graphics()
   {

      auto pinteraction = m_pinteractionHost;

      m_bBufferItemFinished = false;

      if (!pinteraction || has_flag(::e_flag_finalize_if_flagged))
      {

         return;

      }

      in_do_graphics_scope scope(m_bInDoGraphics);

      defer_create_graphics();

      if (is_finishing_or_destroying(pinteraction) || is_finishing_or_destroying(this))
      {

         trace_information() << "do_graphics exit(A2)";

         return;

      }

      pinteraction->_001UpdateBuffer();

   }


   bool window::draw_into_buffer()
   {

      do_graphics();

      return m_bBufferItemFinished;

   }


   void window::defer_do_graphics(::draw2d::graphics *& pgraphics)
   {

      trace_debug() << "windowing::window::defer_do_graphics";

      if (!run_drawing_step(pgraphics, PASS_CODE_ELEMENT_TREE) || !m_pgraphics)
      {

         return;

      }

      run_drawing_step(pgraphics, PASS_CODE_FINISHING);

   }


   bool window::run_drawing_step(::draw2d::graphics *& pgraphics, int iPassCode)
   {

      const bool bFinishing = iPassCode == PASS_CODE_FINISHING;

      ::pointer < ::graphics::graphics > pbuffer(m_pgraphics);

      if (!pbuffer)
      {

         return false;

      }

      std::unique_lock lockBuffer(pbuffer->m_mutexBuffer);

      auto pitem = pbuffer->on_begin_draw(iPassCode);

      if (!pitem)
      {

         if (bFinishing)
         {

            trace_information() << "defer_do_graphics !pbufferitem (2)";

         }

         return false;

      }

      std::lock_guard lockItem(*pitem->m_pmutex);

      lockBuffer.unlock();

      if (has_flag(::e_flag_finalize_if_flagged))
      {

         if (bFinishing)
         {

            trace_information() << "defer_do_graphics has_destroying_flag()";

         }

         return false;

      }

      pgraphics = pitem->get_graphics();

      if (!pgraphics || !pgraphics->is_ok())
      {

         trace_information() << (bFinishing ? "m_pgraphics->on_begin_draw FAILED (1)" : "m_pgraphics->on_begin_draw FAILED (1)\n");

         return false;

      }

      if (bFinishing)
      {

         finishing_step(pgraphics, pitem);

      }
      else
      {

         element_tree_step(pgraphics, pitem);

      }

      return true;

   }


   void window::begin_drawing_step(::draw2d::graphics * pgraphics, ::graphics::buffer_item * pitem)
   {

      pgraphics->find_or_add_property("set_transparent") = ::payload(::string());

      pgraphics->m_pgraphicsgraphics = m_pgraphics;

      pgraphics->m_pbufferitem = pitem;

      pgraphics->reset_state();

      pgraphics->reset_clip();

      pgraphics->set_origin(0.0, 0.0);

   }


   void window::element_tree_step(::draw2d::graphics * pgraphics, ::graphics::buffer_item * pitem)
   {

      std::lock_guard lockDraw(m_mutexDraw);

      begin_drawing_step(pgraphics, pitem);

      auto pinteraction = m_pinteractionHost;

      pgraphics->m_puserinteraction = pinteraction;

      pgraphics->m_pparticleStateHeld.release();

      pgraphics->m_iStateCounterA = 0;

      pgraphics->m_iStateCounterB = 0;

      if (!pinteraction)
      {

         return;

      }

      if (pinteraction->has_flag(::e_flag_finishing))
      {

         trace_information() << "::windowing::window set_finish";

         return;

      }

      pgraphics->m_iFinishingStepMarkerA = 0;

      pgraphics->m_iFinishingStepMarkerB = 0;

      // A frame whose picture is not the last one shown keeps nothing to draw over.
      if (!pitem->m_bHoldsLastFrame)
      {

         pinteraction->set_need_redraw({}, {});

      }

      pinteraction->draw_frame(pgraphics);

   }


   void window::finishing_step(::draw2d::graphics * pgraphics, ::graphics::buffer_item * pitem)
   {

      std::lock_guard lockDraw(m_mutexDraw);

      begin_drawing_step(pgraphics, pitem);

      auto pinteraction = m_pinteractionHost;

      if (pinteraction && contains_text_no_case(pinteraction->type_name(), "menu"))
      {

         trace_information() << "menu";

      }

      if (!pinteraction)
      {

         trace_information() << "defer_do_graphics !user_interaction()";

      }
      else if (pinteraction->has_flag(::e_flag_finishing))
      {

         trace_information() << "::windowing::window set_finish";

      }
      else
      {

         pgraphics->m_iFinishingStepMarkerA = 1;

         pgraphics->m_iFinishingStepMarkerB = 1;

         pinteraction->draw_finishing_step(pgraphics);

         if (!m_pgraphics)
         {

            return;

         }

         m_pgraphics->m_bFrameDrawn = true;

      }

      pgraphics->sync();

      m_sizeBufferItem = { pitem->m_size.cx, pitem->m_size.cy };

      pgraphics->set_finished_buffer_item(pitem);

      m_pimageBuffer = pitem->m_pimage;

      m_pgraphics->on_end_draw();

      m_bBufferItemFinished = true;

   }


} // namespace windowing
