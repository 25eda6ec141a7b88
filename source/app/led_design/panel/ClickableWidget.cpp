#include "led_design/panel/ClickableWidget.h"

#include "veru/nanoui/screen.h"


namespace Halvern_VestrelPro
{


   ClickableWidget::ClickableWidget(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      ::nanoui::Widget(pwidgetParent),
      m_pglobal(pglobal)
   {

   }


   ClickableWidget::~ClickableWidget()
   {

   }


   bool ClickableWidget::in_drag_group_of(::nanoui::Widget * pwidget) const
   {

      return pwidget && pwidget->m_pwidgetDragGroup == m_pwidgetDragGroup;

   }


   bool ClickableWidget::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      if (::nanoui::Widget::mouse_button_event(point, iButton, bDown, bFlag, iModifiers))
      {

         return true;

      }

      auto pscreen = screen();

      if (!pscreen)
      {

         return true;

      }

      if (bFlag)
      {

         // A double click ends any drag, so its release is neither a click nor a drop.
         if (on_double_click.is_set())
         {

            pscreen->m_pwidgetDragSource.release();

            pscreen->m_pwidgetDragGroup = nullptr;

            on_double_click();

         }

         return true;

      }

      if (bDown)
      {

         return on_press(pscreen);

      }

      on_release(pscreen);

      return true;

   }


   bool ClickableWidget::on_press(::nanoui::Screen * pscreen)
   {

      if (pscreen->m_pwidgetDragSource || (!on_click.is_set() && !on_double_click.is_set()))
      {

         return true;

      }

      pscreen->m_pwidgetDragSource = this;

      pscreen->m_pwidgetDragGroup = m_pwidgetDragGroup;

      // Until the release the group hears the mouse first, so the item under the pointer
      // gets the release, not only the pressed one.
      if (m_pwidgetDragGroup)
      {

         m_pwidgetDragGroup->set_mouse_capture();

      }

      return true;

   }


   void ClickableWidget::on_release(::nanoui::Screen * pscreen)
   {

      ::pointer < ::nanoui::Widget > pwidgetSource = pscreen->m_pwidgetDragSource;

      if (pwidgetSource.get() == this)
      {

         if (on_click.is_set())
         {

            on_click();

         }

         return;

      }

      if (pwidgetSource && in_drag_group_of(pwidgetSource.get()) && on_drop.is_set())
      {

         on_drop(this, pwidgetSource.get());

      }

   }


   bool ClickableWidget::mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers)
   {

      auto pscreen = screen();

      ::nanoui::Widget * pwidgetSource = pscreen ? pscreen->m_pwidgetDragSource.get() : nullptr;

      if (bEnter && pwidgetSource && in_drag_group_of(pwidgetSource) && on_drag_over.is_set())
      {

         auto pclickableSource = dynamic_cast < ClickableWidget * >(pwidgetSource);

         if (on_drag_over(this, pclickableSource))
         {

            // The motion keeps going to the dragged item.
            pwidgetSource->m_bMouseFocus = true;

            m_bMouseFocus = false;

            return true;

         }

      }

      m_bHover = bEnter;

      m_bMouseFocus = bEnter;

      return false;

   }


} // namespace Halvern_VestrelPro
