#include "veru/nanoui/button.h"

#include "veru/image/image.h"
#include "veru/message/action_context.h"
#include "veru/nano2d/context.h"
#include "veru/nanoui/code_point_text.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/popup_button.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/theme.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/input/enum_key.h"

#include <utility>


namespace nanoui
{


   namespace
   {


      constexpr int KEY_UP_ACTION = 257;


      bool is_ready(::image::image * pimage)
      {

         return pimage && pimage->is_flag_0_set();

      }


      ::color::color with_opacity(::color::color color, int iOpacity)
      {

         color.m_uchAlpha = (unsigned char) iOpacity;

         return color;

      }


      // An image icon's width for a height; none when the context does not know the image.
      float image_icon_width(::nano2d::context * pcontext, int iImage, float fHeight)
      {

         int iWidth = 0;

         int iHeight = 0;

         pcontext->image_size(iImage, iWidth, iHeight);

         return iHeight > 0 ? (float) iWidth * fHeight / (float) iHeight : 0.f;

      }


   } // namespace


   Button::Button(::nanoui::Widget * pwidgetParent, const ::string & strCaption, int iIcon) :
      ::nanoui::Widget(pwidgetParent),
      m_strCaption(strCaption),
      m_iIcon(iIcon)
   {

   }


   Button::~Button() = default;


   int Button::resolved_font_size()
   {

      if (m_iFontSize >= 0 || !m_ptheme)
      {

         return m_iFontSize;

      }

      return m_ptheme->m_iButtonFontSize;

   }


   void Button::set_pushed(bool bPushed, const ::action_context & actioncontext)
   {

      if (m_bPushed == bPushed)
      {

         return;

      }

      m_bPushed = bPushed;

      if ((actioncontext.m_uFlags & ::e_action_context_user) && m_callbackChange.is_set())
      {

         m_callbackChange(bPushed);

      }

      set_need_redraw();

   }


   void Button::release_other_radio_buttons()
   {

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::e_action_context_program;

      if (m_buttongroup.has_element())
      {

         for (auto pbutton : m_buttongroup)
         {

            if (pbutton != this && (pbutton->m_iFlags & e_button_radio) && pbutton->m_bPushed)
            {

               pbutton->set_pushed(false, actioncontext);

            }

         }

         return;

      }

      if (!m_pwidgetParent)
      {

         return;

      }

      for (auto & pwidget : m_pwidgetParent->m_children)
      {

         auto pbutton = dynamic_cast < ::nanoui::Button * >(pwidget.get());

         if (pbutton && pbutton != this && (pbutton->m_iFlags & e_button_radio) && pbutton->m_bPushed)
         {

            pbutton->set_pushed(false, actioncontext);

         }

      }

   }


   void Button::toggle_popup()
   {

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::e_action_context_program;

      if (m_pwidgetParent)
      {

         for (auto & pwidget : m_pwidgetParent->m_children)
         {

            auto pbutton = dynamic_cast < ::nanoui::Button * >(pwidget.get());

            if (pbutton && pbutton != this && (pbutton->m_iFlags & e_button_popup) && pbutton->m_bPushed)
            {

               pbutton->set_pushed(false, actioncontext);

            }

         }

      }

      auto ppopupbutton = dynamic_cast < ::nanoui::PopupButton * >(this);

      if (!ppopupbutton || !ppopupbutton->m_ppopup)
      {

         return;

      }

      ::pointer < ::nanoui::Popup > ppopup = ppopupbutton->m_ppopup;

      auto pwindow = ppopup->m_pwindowParent;

      if (!ppopup->visible())
      {

         if (pwindow && pwindow->m_popupbuttonaOpen.find_first(ppopupbutton) < 0)
         {

            pwindow->m_popupbuttonaOpen.add(ppopupbutton);

         }

         m_bPushed = true;

         set_pressed(true);

         ppopup->set_visible(true);

         return;

      }

      if (pwindow)
      {

         pwindow->m_popupbuttonaOpen.erase(ppopupbutton);

      }

      m_bPushed = false;

      set_pressed(false);

      ppopup->set_visible(false);

   }


   bool Button::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      ::nanoui::Widget::mouse_button_event(point, iButton, bDown, bFlag, iModifiers);

      if (!m_bEnabled)
      {

         return false;

      }

      const int iOwnButton = (m_iFlags & e_button_right) ? e_mouse_button_right : e_mouse_button_left;

      if (iButton != iOwnButton)
      {

         return false;

      }

      if (bDown)
      {

         if (m_iFlags & e_button_popup)
         {

            toggle_popup();

         }
         else
         {

            if (m_iFlags & e_button_radio)
            {

               release_other_radio_buttons();

            }

            set_pressed(true);

         }

         set_need_redraw();

         post_redraw();

         return true;

      }

      auto pscreen = screen();

      if (!is_pressed() || (m_iFlags & e_button_popup) || !pscreen || !pscreen->m_pwidgetRelease)
      {

         return true;

      }

      complete_click();

      return true;

   }


   void Button::complete_click()
   {

      // The callbacks may drop the last other reference to the button.
      ::pointer < ::nanoui::Button > pbuttonHold(this);

      const bool bOld = m_bPushed;

      if (m_iFlags & (e_button_radio | e_button_toggle))
      {

         m_bPushed = !m_bPushed;

      }

      set_need_redraw();

      post_redraw();

      if (m_callback.is_set())
      {

         m_callback();

      }

      if (m_bPushed != bOld && m_callbackChange.is_set())
      {

         m_callbackChange(m_bPushed);

      }

   }


   void Button::click_by_key()
   {

      if (m_iFlags & e_button_popup)
      {

         toggle_popup();

         // No mouse release follows to let the screen's pressed widget go.
         set_pressed(false);

         set_need_redraw();

         post_redraw();

         return;

      }

      if (m_iFlags & e_button_radio)
      {

         release_other_radio_buttons();

      }

      complete_click();

   }


   bool Button::keyboard_event(long long iKey, long long, int iAction, long long, const ::string &)
   {

      const auto eKey = iKey & 0xFFFFFFFFLL;

      if (eKey != ::user::e_key_space && eKey != ::user::e_key_return)
      {

         return false;

      }

      if (iAction == KEY_UP_ACTION)
      {

         return std::exchange(m_bKeyHeld, false);

      }

      // A hidden button keeps the focus a click gave it: the close button of a window it hid.
      if (!m_bEnabled || !visible_recursive())
      {

         return false;

      }

      if (std::exchange(m_bKeyHeld, true))
      {

         return true;

      }

      click_by_key();

      return true;

   }


   bool Button::focus_event(bool bFocused)
   {

      if (!bFocused)
      {

         // The key's release goes elsewhere now.
         m_bKeyHeld = false;

      }

      set_need_redraw();

      post_redraw();

      return ::nanoui::Widget::focus_event(bFocused);

   }


   bool Button::mouse_enter_event(const ::point_type < int > &, bool bEnter, long long)
   {

      m_bMouseFocus = bEnter;

      m_bHover = bEnter;

      set_need_redraw();

      post_redraw();

      return true;

   }


   ::size_type < int > Button::preferred_size(::nano2d::context * pcontext, bool bRecalculate)
   {

      if (bRecalculate || m_fTextWidth < 0.f || m_fIconWidth < 0.f || m_fFontSizeMeasured < 0.f)
      {

         const float fs = (float) resolved_font_size();

         pcontext->font_size(fs);

         pcontext->font_face("sans-bold");

         m_fTextWidth = pcontext->text_bounds(0.f, 0.f, m_strCaption, nullptr);

         m_fIconWidth = 0.f;

         m_fFontSizeMeasured = fs;

         if (m_iIcon > 0 && m_iIcon < 1024)
         {

            m_fIconWidth = image_icon_width(pcontext, m_iIcon, fs);

         }
         else if (m_iIcon >= 1024)
         {

            pcontext->font_face("icons");

            pcontext->font_size((m_ptheme ? m_ptheme->m_fIconScale : 1.f) * m_fIconExtraScale * fs);

            m_fIconWidth = pcontext->text_bounds(0.f, 0.f, code_point_text(m_iIcon), nullptr) + (float) m_size.cy * 0.15f;

         }

      }

      return { (int) (m_fIconWidth + m_fTextWidth) + 20, (int) (m_fFontSizeMeasured + 11.f) };

   }


   bool Button::draw_images(::nano2d::context * pcontext, bool bActive)
   {

      if (!is_ready(m_pimageNormal.get()))
      {

         return false;

      }

      auto pimage = m_pimageNormal.get();

      if (!m_bEnabled && is_ready(m_pimageDisabled.get()))
      {

         pimage = m_pimageDisabled.get();

      }
      else if (bActive && is_ready(m_pimagePushed.get()))
      {

         pimage = m_pimagePushed.get();

      }
      else if (m_bHover && is_ready(m_pimageHover.get()))
      {

         pimage = m_pimageHover.get();

      }

      pcontext->draw_image((float) m_point.x, (float) m_point.y, (float) m_size.cx, (float) m_size.cy, pimage);

      if (m_ptheme)
      {

         draw_focus_ring(pcontext, m_ptheme->m_colorText);

      }

      return true;

   }


   void Button::draw(::nano2d::context * pcontext)
   {

      auto pscreen = screen();

      const bool bActive = (m_iFlags & (e_button_radio | e_button_toggle)) ? m_bPushed : (pscreen && pscreen->is_pressed_widget(this));

      if (draw_images(pcontext, bActive))
      {

         return;

      }

      ::nanoui::Widget::draw(pcontext);

      if (!m_ptheme)
      {

         return;

      }

      auto & theme = *m_ptheme;

      const float x = (float) m_point.x;

      const float y = (float) m_point.y;

      const float w = (float) m_size.cx;

      const float h = (float) m_size.cy;

      auto colorTop = theme.m_colorButtonTopUnfocused;

      auto colorBottom = theme.m_colorButtonBottomUnfocused;

      if (bActive || (m_bHover && (m_iFlags & e_button_right)))
      {

         colorTop = theme.m_colorButtonTopPushed;

         colorBottom = theme.m_colorButtonBottomPushed;

      }
      else if (m_bHover && m_bEnabled)
      {

         colorTop = theme.m_colorButtonTopFocused;

         colorBottom = theme.m_colorButtonBottomFocused;

      }

      const float fCorner = (float) theme.m_iButtonCornerRadius;

      pcontext->begin_path();

      pcontext->rounded_rect(x + 1.f, y + 1.f, w - 3.f, h - 2.f, fCorner - 1.f);

      if (m_colorBackground.m_uchAlpha != 0)
      {

         pcontext->fill_color(with_opacity(m_colorBackground, 255));

         pcontext->fill();

         const float fClear = 1.f - (float) m_colorBackground.m_uchAlpha / 255.f;

         const int iOpacity = bActive ? 204 : (m_bEnabled ? (int) (fClear * 255.f) : (int) ((fClear * 0.5f + 0.5f) * 255.f));

         colorTop = with_opacity(colorTop, iOpacity);

         colorBottom = with_opacity(colorBottom, iOpacity);

      }

      pcontext->fill_paint(pcontext->linear_gradient(x, y, x, y + h, colorTop, colorBottom));

      pcontext->fill();

      pcontext->begin_path();

      pcontext->stroke_width(1.f);

      pcontext->rounded_rect(x + 0.5f, bActive ? y + 0.5f : y + 1.5f, w - 2.f, bActive ? h - 1.f : h - 2.f, fCorner);

      pcontext->stroke_color(theme.m_colorBorderLight);

      pcontext->stroke();

      pcontext->begin_path();

      pcontext->rounded_rect(x + 0.5f, y + 0.5f, w - 2.f, h - 2.f, fCorner);

      pcontext->stroke_color(theme.m_colorBorderDark);

      pcontext->stroke();

      auto colorText = m_colorText.m_uchAlpha != 0 ? m_colorText : theme.m_colorText;

      if (!m_bEnabled)
      {

         colorText = theme.m_colorDisabledText;

      }

      // In the caption's colour, which stands out on whatever background the button has.
      draw_focus_ring(pcontext, colorText);

      const float fs = (float) resolved_font_size();

      pcontext->font_size(fs);

      pcontext->font_face("sans-bold");

      pcontext->text_align(1);

      const float tw = pcontext->text_bounds(0.f, 0.f, m_strCaption, nullptr);

      const float cx = x + w * 0.5f;

      const float cy = y + h * 0.5f;

      float tx = cx - tw * 0.5f;

      const float ty = cy - 1.f;

      if (m_iIcon != 0)
      {

         float ih = 0.f;

         float iw = 0.f;

         const auto strIcon = code_point_text(m_iIcon);

         if (m_iIcon >= 1024)
         {

            ih = fs * theme.m_fIconScale * m_fIconExtraScale;

            pcontext->font_size(ih);

            pcontext->font_face("icons");

            iw = pcontext->text_bounds(0.f, 0.f, strIcon, nullptr);

         }
         else
         {

            ih = fs * 0.9f;

            iw = image_icon_width(pcontext, m_iIcon, ih);

         }

         if (!m_strCaption.is_empty())
         {

            iw += h * 0.15f;

         }

         pcontext->fill_color(colorText);

         pcontext->text_align(17);

         float ix = cx;

         const float iy = cy - 1.f;

         switch (m_iIconPosition)
         {
         case e_icon_position_left_centered:
            ix -= (iw + tw) * 0.5f;
            tx += iw * 0.5f;
            break;
         case e_icon_position_right_centered:
            tx -= iw * 0.5f;
            ix += tw * 0.5f;
            break;
         case e_icon_position_left:
            ix = x + 8.f;
            break;
         case e_icon_position_right:
            ix = x + w - iw - 8.f;
            break;
         default:
            break;
         }

         if (m_iIcon >= 1024)
         {

            pcontext->text(ix, iy + 1.f, strIcon);

         }
         else
         {

            pcontext->fill_paint(pcontext->image_pattern(ix, iy - ih * 0.5f, iw, ih, 0.f, m_bEnabled ? 0.5f : 0.25f, m_iIcon));

            pcontext->fill();

         }

      }

      pcontext->font_size(fs);

      pcontext->font_face("sans-bold");

      pcontext->text_align(17);

      pcontext->fill_color(theme.m_colorTextShadow);

      pcontext->text(tx, ty, m_strCaption);

      pcontext->fill_color(colorText);

      pcontext->text(tx, ty + 1.f, m_strCaption);

      if (m_strCaption == "Load Presets")
      {

         trace_information() << "Drawing Load Presets";

      }

   }


   void Button::draw_focus_ring(::nano2d::context * pcontext, const ::color::color & color)
   {

      if (!focused())
      {

         return;

      }

      const float fCorner = m_ptheme ? (float) m_ptheme->m_iButtonCornerRadius : 0.f;

      // Inside the light edge, clear of the caption.
      pcontext->begin_path();

      pcontext->stroke_width(1.f);

      pcontext->rounded_rect((float) m_point.x + 2.5f, (float) m_point.y + 2.5f, (float) m_size.cx - 6.f, (float) m_size.cy - 6.f, fCorner);

      pcontext->stroke_color(color);

      pcontext->stroke();

   }


   ToolButton::ToolButton(::nanoui::Widget * pwidgetParent, const ::string & strCaption) :
      ::nanoui::Button(pwidgetParent, strCaption, 0)
   {

      m_iFlags = e_button_radio | e_button_toggle;

      set_fixed_size({ 25, 25 });

   }


   ToolButton::~ToolButton() = default;


} // namespace nanoui
