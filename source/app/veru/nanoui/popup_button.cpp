#include "veru/nanoui/popup_button.h"

#include "veru/nano2d/context.h"
#include "veru/nanoui/code_point_text.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/theme.h"


namespace nanoui
{


   namespace
   {


      ::nanoui::Window * window_of(::nanoui::Widget * pwidget)
      {

         for (; pwidget; pwidget = pwidget->m_pwidgetParent.get())
         {

            if (auto pwindow = dynamic_cast < ::nanoui::Window * >(pwidget))
            {

               return pwindow;

            }

         }

         return nullptr;

      }


   } // namespace


   PopupButton::PopupButton(::nanoui::Widget * pwidgetParent, const ::string & strCaption) :
      ::nanoui::Button(pwidgetParent, strCaption, 0)
   {

      m_iChevronIcon = m_ptheme ? m_ptheme->m_iPopupChevronRightIcon : 0;

      m_iFlags = e_button_toggle | e_button_popup;

      m_ppopup = ::pointer < ::nanoui::Popup >::adopt(new ::nanoui::Popup(screen(), window_of(this)));

      m_ppopup->set_size({ 320, 250 });

      m_ppopup->set_visible(false);

      m_fIconExtraScale = 0.8f;

   }


   PopupButton::~PopupButton() = default;


   ::size_type < int > PopupButton::preferred_size(::nano2d::context * pcontext, bool)
   {

      auto size = ::nanoui::Button::preferred_size(pcontext, true);

      return { size.cx + 15, size.cy };

   }


   void PopupButton::perform_layout(::nano2d::context * pcontext, bool)
   {

      ::nanoui::Widget::perform_layout(pcontext, true);

      auto pwindow = window_of(this);

      if (!m_ppopup)
      {

         return;

      }

      const int a = m_ppopup->m_iAnchorSize;

      const auto pointParent = m_pwidgetParent ? m_pwidgetParent->absolute_position() : ::point_type < int >{};

      const int by = pointParent.y + m_point.y;

      if (pwindow)
      {

         m_ppopup->m_pointAnchor = { m_ppopup->m_eside == e_popup_side_right ? pwindow->m_size.cx + a : -a, by + m_size.cy / 2 - pwindow->m_point.y };

         return;

      }

      m_ppopup->m_point = { pointParent.x + m_point.x + m_size.cx + 1 + a, by + m_size.cy / 2 - a };

   }


   void PopupButton::draw(::nano2d::context * pcontext)
   {

      ::nanoui::Button::draw(pcontext);

      if (m_iChevronIcon == 0 || !m_ptheme)
      {

         return;

      }

      auto color = m_colorText.m_uchAlpha != 0 ? m_colorText : m_ptheme->m_colorText;

      if (!m_bEnabled)
      {

         color = m_ptheme->m_colorDisabledText;

      }

      const auto strIcon = code_point_text(m_iChevronIcon);

      pcontext->font_size(m_ptheme->m_fIconScale * m_fIconExtraScale * (float) resolved_font_size());

      pcontext->font_face("icons");

      pcontext->fill_color(color);

      pcontext->text_align(17);

      const float iw = pcontext->text_bounds(0.f, 0.f, strIcon, nullptr);

      const bool bRight = !m_ppopup || m_ppopup->m_eside == e_popup_side_right;

      const float x = bRight ? (float) (m_point.x + m_size.cx) - iw - 8.f : (float) m_point.x + 8.f;

      pcontext->text(x, (float) m_point.y + 0.5f * (float) m_size.cy - 1.f, strIcon);

   }


   void PopupButton::detach()
   {

      if (m_ppopup)
      {

         // The pop-up is the screen's child: it leaves the screen with its button, so that no
         // frame draws it against a window that is gone.
         ::pointer < ::nanoui::Popup > ppopup = m_ppopup;

         m_ppopup.release();

         try
         {

            if (!ppopup->remove_from_parent())
            {

               ppopup->dispose();

            }

         }
         catch (...)
         {

         }

      }

      ::nanoui::Button::detach();

   }


} // namespace nanoui
