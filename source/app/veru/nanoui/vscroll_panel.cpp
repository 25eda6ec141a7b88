#include "veru/nanoui/vscroll_panel.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/nano2d/context.h"
#include "veru/nanoui/screen.h"
#include "veru/task/task.h"
#include "veru/user/interaction/interaction.h"

#include <cmath>


namespace nanoui
{


   namespace
   {


      constexpr double FULL_THUMB_TOLERANCE = 2.220446049250313e-16;
      constexpr int SCROLL_BAR_WIDTH = 12;


   } // namespace


   VScrollPanel::VScrollPanel(::nanoui::Widget * pwidgetParent) :
      ::nanoui::Widget(pwidgetParent)
   {

   }


   VScrollPanel::~VScrollPanel() = default;


   bool VScrollPanel::is_content_taller()
   {

      return m_fChildPreferredHeight > (float) m_size.cy;

   }


   float VScrollPanel::scroll_bar_height()
   {

      const float h = (float) m_size.cy;

      const float r = h / m_fChildPreferredHeight;

      if (1.0 - (double) r > FULL_THUMB_TOLERANCE)
      {

         return h * r;

      }

      return h;

   }


   float VScrollPanel::scroll_fraction_at(int y)
   {

      const float h = (float) m_size.cy;

      const float b = scroll_bar_height() / 2.f;

      float fClamped = (float) y < b ? b : ::fminf((float) y, h - b);

      return (fClamped - b) / (h - 2.f * b);

   }


   ::point_type < int > VScrollPanel::child_offset()
   {

      const float h = (float) m_size.cy;

      if (h >= m_fChildPreferredHeight)
      {

         return {};

      }

      return { 0, (int) ((m_fChildPreferredHeight - h) * -m_fScroll) };

   }


   ::size_type < int > VScrollPanel::preferred_size(::nano2d::context * pcontext, bool bRecalculate)
   {

      if (m_children.is_empty())
      {

         return {};

      }

      auto size = m_children[0]->preferred_size(pcontext, bRecalculate);

      return { size.cx + SCROLL_BAR_WIDTH, size.cy };

   }


   void VScrollPanel::perform_layout(::nano2d::context * pcontext, bool bRecalculate)
   {

      if (m_children.is_empty())
      {

         return;

      }

      if (m_children.get_count() > 1)
      {

         throw ::exception(::error_failed, "VScrollPanel should have one pwidgetChild.");

      }

      ::pointer < ::nanoui::Widget > pchild = m_children[0];

      const int iChildWidth = pchild->m_sizeFixed.cx > 0 ? pchild->m_sizeFixed.cx : pchild->m_size.cx;

      if (iChildWidth + SCROLL_BAR_WIDTH > m_size.cx)
      {

         pchild->set_size({ m_size.cx - SCROLL_BAR_WIDTH, pchild->m_size.cy });

      }

      auto sizePreferred = pchild->preferred_size(pcontext, bRecalculate);

      m_fChildPreferredHeight = (float) sizePreferred.cy;

      pchild->set_size({ pchild->m_size.cx, sizePreferred.cy });

      pchild->perform_layout(pcontext, bRecalculate);

   }


   bool VScrollPanel::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      m_pointLast = point;

      const int w = m_size.cx;

      if (iButton == e_mouse_button_left && bDown && !m_children.is_empty() && is_content_taller()
         && point.x > w - 13 && point.x < w - 4)
      {

         m_bDragging = true;

         auto phost = host();

         if (phost)
         {

            phost->set_mouse_capture();

         }

         bool bChanged = false;

         {

            ::user::interaction_lock lock(phost);

            const float f = scroll_fraction_at(point.y);

            if (::fabs((double) f - (double) m_fScroll) >= 0.00001)
            {

               m_fScroll = f;

               m_bUpdateLayout = true;

               bChanged = true;

            }

         }

         if (bChanged)
         {

            set_need_redraw();

            post_redraw();

         }

         return true;

      }

      if (!bDown && m_bDragging)
      {

         m_bDragging = false;

         auto phost = host();

         if (phost)
         {

            phost->defer_release_mouse_capture();

         }

      }

      return ::nanoui::Widget::mouse_button_event(point, iButton, bDown, bFlag, iModifiers);

   }


   bool VScrollPanel::mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers)
   {

      m_pointLast = point;

      if (m_children.is_empty() || !is_content_taller() || !bButton || !m_bDragging)
      {

         return ::nanoui::Widget::mouse_motion_event(point, sizeRelative, bButton, iModifiers);

      }

      const float f = scroll_fraction_at(point.y);

      trace_information_format("drag:point=%d,rate=%f", point.y, (double) f);

      // Drawing reads the scroll under the same lock.
      ::user::interaction_lock lock(host());

      if (::fabs((double) f - (double) m_fScroll) >= 0.00001)
      {

         m_fScroll = f;

         m_bUpdateLayout = true;

         set_need_redraw();

         post_redraw();

      }

      return true;

   }


   bool VScrollPanel::scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta)
   {

      m_pointLast = point;

      auto phost = host();

      if (m_children.is_empty() || !is_content_taller() || !phost)
      {

         return ::nanoui::Widget::scroll_event(point, sizeDelta);

      }

      const double dStep = ((double) m_size.cy / (double) m_fChildPreferredHeight) * 0.06 * (double) sizeDelta.cy * -1.0;

      // The task holds the panel and its host: a rebuilt list may drop the panel meanwhile,
      // and the panel's parents change under the host's lock only.
      ::pointer < ::nanoui::VScrollPanel > ppanel(this);

      ::pointer < ::user::interaction > phostHeld(phost);

      phost->branch(::procedure_of([ppanel, phostHeld, dStep]()
      {

         ppanel->animate_wheel(phostHeld, dStep);

      }), m_ptaskWheel);

      return true;

   }


   void VScrollPanel::animate_wheel(::user::interaction * phost, double dStep)
   {

      double dPause = 40.0;

      for (int i = 0; i < 4; i++)
      {

         {

            ::user::interaction_lock lock(phost);

            if (host() != phost)
            {

               return;

            }

            const double dNew = ::fmin(::fmax((double) m_fScroll + dStep, 0.0), 1.0);

            const int iPixels = (int) (((double) m_fChildPreferredHeight - (double) m_size.cy) * (dNew - (double) m_fScroll));

            if (iPixels == 0)
            {

               return;

            }

            m_fScroll = (float) dNew;

            dStep /= 2.0;

            m_bUpdateLayout = true;

            mouse_motion_event(m_pointLast, { iPixels, iPixels }, false, 0);

            set_need_redraw();

            post_redraw();

         }

         const int iMilliseconds = (int) dPause < 1 ? 1 : (int) dPause;

         ::task_sleep(::veru::time(iMilliseconds / 1000, (long long) (iMilliseconds % 1000) * 1'000'000));

         dPause /= 1.25;

      }

   }


   void VScrollPanel::draw(::nano2d::context * pcontext)
   {

      if (m_children.is_empty())
      {

         return;

      }

      ::pointer < ::nanoui::Widget > pchild = m_children[0];

      const float b = scroll_bar_height();

      if (m_bUpdateLayout)
      {

         m_bUpdateLayout = false;

         m_fChildPreferredHeight = (float) pchild->preferred_size(pcontext, false).cy;

         pchild->perform_layout(pcontext, false);

      }

      const float x = (float) m_point.x;
      const float y = (float) m_point.y;
      const float w = (float) m_size.cx;
      const float h = (float) m_size.cy;

      // The content is drawn at the panel's own place, moved by the scroll.
      auto pointOffset = child_offset();

      pcontext->save();
      pcontext->translate(x + (float) pointOffset.x, y + (float) pointOffset.y);
      pcontext->intersect_scissor((float) -pointOffset.x, (float) -pointOffset.y, w, h);

      if (pchild->visible())
      {

         pchild->defer_draw(pcontext);

      }

      pcontext->restore();

      if (!(m_fChildPreferredHeight > h))
      {

         return;

      }

      auto paintTrack = pcontext->box_gradient(x + w - 11.f, y + 5.f, 8.f, h - 8.f, 3.f, 4.f, ::color::color(0, 0, 0, 32), ::color::color(0, 0, 0, 92));
      pcontext->begin_path();
      pcontext->rounded_rect(x + w - 12.f, y + 4.f, 8.f, h - 8.f, 3.f);
      pcontext->fill_paint(paintTrack);
      pcontext->fill();

      const float ty = y + 4.f + (h - 8.f - b) * m_fScroll;

      auto paintThumb = pcontext->box_gradient(x + w - 13.f, ty - 1.f, 8.f, b, 3.f, 4.f, ::color::color(220, 220, 220, 100), ::color::color(128, 128, 128, 100));
      pcontext->begin_path();
      pcontext->rounded_rect(x + w - 11.f, ty + 1.f, 6.f, b - 2.f, 2.f);
      pcontext->fill_paint(paintThumb);
      pcontext->fill();

   }


} // namespace nanoui
