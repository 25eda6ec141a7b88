#include "led_design/settings/CheckboxWithFocus.h"

#include "veru/message/action_context.h"
#include "veru/nano2d/context.h"
#include "veru/user/input/enum_key.h"


namespace
{


   constexpr int CHECKBOX_FONT_SIZE = 14;
   constexpr int KEY_UP_ACTION = 257;


} // namespace


CheckboxWithFocus::CheckboxWithFocus(::nanoui::Widget * pwidgetParent, const ::string & strCaption, const ::function < void(bool) > & callback) :
   ::nanoui::CheckBox(pwidgetParent, strCaption, callback)
{

   m_iFontSize = CHECKBOX_FONT_SIZE;

}


CheckboxWithFocus::~CheckboxWithFocus() = default;


bool CheckboxWithFocus::keyboard_event(long long iKey, long long, int iAction, long long, const ::string &)
{

   if ((iKey & 0xFFFFFFFFLL) != ::user::e_key_space || iAction == KEY_UP_ACTION)
   {

      return false;

   }

   // As a click does: the callback runs.
   ::action_context actioncontext;

   actioncontext.m_uFlags = e_action_context_user;

   set_checked(!m_bChecked, actioncontext);

   return true;

}


bool CheckboxWithFocus::focus_event(bool bFocused)
{

   set_need_redraw();

   post_redraw();

   return ::nanoui::CheckBox::focus_event(bFocused);

}


void CheckboxWithFocus::draw(::nano2d::context * pcontext)
{

   ::nanoui::CheckBox::draw(pcontext);

   if (!focused())
   {

      return;

   }

   // Around the square box, not the caption.
   const float fSide = (float) m_size.cy - 2.f;

   pcontext->begin_path();
   pcontext->stroke_color(::color::color(255, 0, 0, 255));
   pcontext->stroke_width(1.f);
   pcontext->rect((float) m_point.x + 1.f, (float) m_point.y + 1.f, fSide, fSide);
   pcontext->close_path();
   pcontext->stroke();

}
