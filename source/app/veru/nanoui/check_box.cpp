#include "veru/nanoui/check_box.h"

#include "veru/message/action_context.h"
#include "veru/nano2d/context.h"
#include "veru/nanoui/code_point_text.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/theme.h"


namespace nanoui
{


   CheckBox::CheckBox(::nanoui::Widget * pwidgetParent, const ::string & strCaption, const ::function < void(bool) > & callbackChange) :
      ::nanoui::Widget(pwidgetParent),
      m_strCaption(strCaption),
      m_callbackChange(callbackChange)
   {

      m_fIconExtraScale = 1.2f;

   }


   CheckBox::~CheckBox() = default;


   float CheckBox::resolved_font_size()
   {

      if (m_iFontSize >= 0 || !m_ptheme)
      {

         return (float) m_iFontSize;

      }

      return (float) m_ptheme->m_iDefaultFontSize;

   }


   bool CheckBox::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers)
   {

      ::nanoui::Widget::mouse_button_event(point, iButton, bDown, bFlag, iModifiers);

      if (!m_bEnabled || iButton != e_mouse_button_left)
      {

         return false;

      }

      auto pscreen = screen();

      if (!pscreen)
      {

         return false;

      }

      if (bDown)
      {

         pscreen->m_pwidgetPressed = this;

         return true;

      }

      // The screen hands a release over another widget to the pressed one too; only a
      // release over the box itself completes the click.
      if (pscreen->m_pwidgetPressed.get() == this && contains(point))
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = e_action_context_user;

         set_checked(!m_bChecked, actioncontext);

      }

      return true;

   }


   void CheckBox::set_checked(bool bChecked, const ::action_context & actioncontext)
   {

      if (bChecked == m_bChecked)
      {

         return;

      }

      m_bChecked = bChecked;

      if (m_strId == "SnakeCheckbox1" && bChecked)
      {

         trace_information_format("SnakeCheckbox1 Checked");

      }

      if ((actioncontext.m_uFlags & e_action_context_user) && m_callbackChange.is_set())
      {

         m_callbackChange(bChecked);

      }

      set_need_redraw();

      post_redraw();

   }


   ::size_type < int > CheckBox::preferred_size(::nano2d::context * pcontext, bool bRecalculate)
   {

      if (!bRecalculate)
      {

         return m_sizePreferred;

      }

      if (m_sizeFixed.cx > 0 && m_sizeFixed.cy > 0)
      {

         m_sizePreferred = m_sizeFixed;

         return m_sizePreferred;

      }

      const float fs = resolved_font_size();

      pcontext->font_size(fs);

      pcontext->font_face("sans");

      const float fAdvance = pcontext->text_bounds(0.f, 0.f, m_strCaption, nullptr);

      m_sizePreferred = { (int) (fAdvance + 1.8f * fs), (int) (1.3f * fs) };

      return m_sizePreferred;

   }


   void CheckBox::draw(::nano2d::context * pcontext)
   {

      ::nanoui::Widget::draw(pcontext);

      const float fs = resolved_font_size();

      const float x = (float) m_point.x;
      const float y = (float) m_point.y;
      const float h = (float) m_size.cy;

      pcontext->font_size(fs);
      pcontext->font_face("sans");
      pcontext->fill_color(m_bEnabled ? m_ptheme->m_colorText : m_ptheme->m_colorDisabledText);
      pcontext->text_align(17);
      pcontext->text(x + 1.6f * fs, y + 0.5f * h, m_strCaption);

      const ::color::color colorInner = is_pressed() ? ::color::color(0, 0, 0, 100) : ::color::color(0, 0, 0, 32);

      auto paint = pcontext->box_gradient(x + 1.5f, y + 1.5f, h - 2.f, h - 2.f, 3.f, 3.f, colorInner, ::color::color(0, 0, 0, 180));

      pcontext->begin_path();
      pcontext->rounded_rect(x + 1.f, y + 1.f, h - 2.f, h - 2.f, 3.f);
      pcontext->fill_paint(paint);
      pcontext->fill();

      if (!m_bChecked)
      {

         trace_information_format("no draw \"%s\" Not checked!!", m_strId.c_str());

         return;

      }

      trace_information_format("draw \"%s\" Checked!!", m_strId.c_str());

      pcontext->font_size(m_ptheme->m_fIconScale * m_fIconExtraScale * h);
      pcontext->font_face("icons");
      pcontext->fill_color(m_bEnabled ? m_ptheme->m_colorIcon : m_ptheme->m_colorDisabledText);
      pcontext->text_align(18);
      pcontext->text(x + 0.5f * h + 1.f, y + 0.5f * h, ::nanoui::code_point_text(m_ptheme->m_iCheckBoxIcon));

   }


} // namespace nanoui
