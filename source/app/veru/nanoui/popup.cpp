#include "veru/nanoui/popup.h"

#include "veru/nano2d/context.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/theme.h"

#include <algorithm>


namespace nanoui
{


   Popup::Popup(::nanoui::Widget * pwidgetParent, ::nanoui::Window * pwindowParent) :
      ::nanoui::Window(pwidgetParent),
      m_pwindowParent(pwindowParent)
   {

   }


   Popup::~Popup() = default;


   void Popup::set_visible(bool bVisible)
   {

      m_bVisible = bVisible;

      if (bVisible)
      {

         request_focus();

         return;

      }

      if (auto pscreen = screen())
      {

         pscreen->set_need_redraw();

      }

   }


   void Popup::perform_layout(::nano2d::context * pcontext, bool bRecalculate)
   {

      if (!m_playout && m_children.get_count() == 1)
      {

         auto pchild = m_children[0];

         pchild->m_point = {};

         pchild->set_size(m_size);

         pchild->perform_layout(pcontext, bRecalculate);

      }
      else
      {

         ::nanoui::Widget::perform_layout(pcontext, bRecalculate);

      }

      if (m_eside == e_popup_side_left)
      {

         m_pointAnchor.x -= m_size.cx;

      }

   }


   void Popup::refresh_placement()
   {

      if (!m_pwindowParent)
      {

         return;

      }

      m_pwindowParent->refresh_placement();

      for (::nanoui::Widget * pwidget = m_pwindowParent; pwidget && m_bVisible; pwidget = pwidget->m_pwidgetParent.get())
      {

         m_bVisible = pwidget->visible();

      }

      const int iLimit = m_pwindowParent->m_pwidgetParent ? m_pwindowParent->m_pwidgetParent->m_size.cy : 0;

      m_point = { m_pwindowParent->m_point.x + m_pointAnchor.x, m_pwindowParent->m_point.y + m_pointAnchor.y - m_iAnchorOffset };

      if (iLimit > 0 && m_point.y + m_size.cy > iLimit)
      {

         const int d = iLimit - m_size.cy - m_point.y;

         m_point.y += d;

         m_iAnchorOffset -= d;

      }

      m_pointLastDrawn = m_point;

   }


   void Popup::draw(::nano2d::context * pcontext)
   {

      refresh_placement();

      if (!m_bVisible || !m_ptheme)
      {

         return;

      }

      const float x = (float) m_point.x;

      const float y = (float) m_point.y;

      const float w = (float) m_size.cx;

      const float h = (float) m_size.cy;

      const float r = (float) m_ptheme->m_iWindowCornerRadius;

      const float s = (float) m_ptheme->m_iWindowDropShadowSize;

      const float a = (float) m_iAnchorSize;

      pcontext->save();

      auto paintShadow = pcontext->box_gradient(x, y, w, h, 2.f * r, 2.f * s, m_ptheme->m_colorDropShadow, m_ptheme->m_colorTransparent);

      pcontext->begin_path();

      pcontext->rect(x - s, y - s, w + 2.f * s, h + 2.f * s);

      pcontext->rounded_rect(x, y, w, h, r);

      pcontext->path_winding(2);

      pcontext->fill_paint(paintShadow);

      pcontext->fill();

      pcontext->begin_path();

      pcontext->rounded_rect(x, y, w, h, r);

      const bool bLeft = m_eside == e_popup_side_left;

      const float fBaseX = bLeft ? x + w : x;

      const float fBaseY = y + (float) m_iAnchorOffset;

      const float fSign = bLeft ? 1.f : -1.f;

      pcontext->move_to(fBaseX + fSign * a, fBaseY);

      pcontext->line_to(fBaseX - fSign, fBaseY - a);

      pcontext->line_to(fBaseX - fSign, fBaseY + a);

      pcontext->fill_color(m_ptheme->m_colorPopupFill);

      pcontext->fill();

      pcontext->restore();

      ::nanoui::Widget::draw(pcontext);

   }


   int Popup::drawing_margin()
   {

      return std::max(m_ptheme ? m_ptheme->m_iWindowDropShadowSize : 0, m_iAnchorSize) + 1;

   }


} // namespace nanoui
