#include "led_design/panel/WidgetWithBackground.h"

#include "veru/nano2d/context.h"


namespace Halvern_VestrelPro
{


   WidgetWithBackground::WidgetWithBackground(::nanoui::Widget * pwidgetParent, const ::color::color & colorNormal, const ::color::color & colorHover, const ::color::color & colorCurrent, ::Global * pglobal) :
      ClickableWidget(pwidgetParent, pglobal),
      m_colorNormal(colorNormal),
      m_colorHover(colorHover),
      m_colorCurrent(colorCurrent)
   {

   }


   WidgetWithBackground::~WidgetWithBackground()
   {

   }


   const ::color::color & WidgetWithBackground::background_color()
   {

      if (!m_pwidgetParent)
      {

         return m_colorNormal;

      }

      if (m_pwidgetParent->is_current_item(this))
      {

         return m_colorCurrent;

      }

      if (m_pwidgetParent->is_hover_item(this))
      {

         return m_colorHover;

      }

      return m_colorNormal;

   }


   bool WidgetWithBackground::mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers)
   {

      if (ClickableWidget::mouse_enter_event(point, bEnter, iModifiers))
      {

         return true;

      }

      if (bEnter && m_pwidgetParent)
      {

         m_pwidgetParent->set_hover_item(this);

      }

      set_need_redraw();

      return false;

   }


   void WidgetWithBackground::draw(::nano2d::context * pcontext)
   {

      pcontext->begin_path();

      pcontext->fill_color(background_color());

      pcontext->rect((float) m_point.x, (float) m_point.y, (float) m_size.cx, (float) m_size.cy);

      pcontext->fill();

      ::nanoui::Widget::draw(pcontext);

   }


} // namespace Halvern_VestrelPro
