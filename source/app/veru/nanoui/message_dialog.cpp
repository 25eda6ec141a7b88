#include "veru/nanoui/message_dialog.h"

#include "veru/function/callable_procedure.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/code_point_text.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/theme.h"
#include "veru/nano2d/context.h"
#include "veru/user/input/enum_key.h"


namespace nanoui
{


   namespace
   {


      ::pointer < ::nanoui::Widget > add_box(::nanoui::Widget * pparent, int iOrientation, int iMargin, int iSpacing)
      {

         auto pwidget = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(pparent));

         pwidget->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(iOrientation, e_alignment_middle, { iMargin, iMargin, iMargin, iMargin }, iSpacing));

         return pwidget;

      }


   } // namespace


   MessageDialog::MessageDialog(::nanoui::Widget * pwidgetParent, Type, const ::string & strTitle, const ::string & strMessage,
      const ::string & strButton, const ::string & strAlternativeButton, bool bAlternativeButton,
      const ::function < void(::nanoui::Widget *) > & callbackConstruct) :
      ::nanoui::Window(pwidgetParent, strTitle)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(e_orientation_vertical, e_alignment_middle, { 10, 10, 10, 10 }, 10));

      m_bModal = true;

      // Nothing under the dialog shows through its message.
      m_bOpaqueBody = true;

      m_bAlternativeButton = bAlternativeButton;

      auto prow = add_box(this, e_orientation_horizontal, 10, 15);

      const int iWarning = m_ptheme ? m_ptheme->m_iMessageWarningIcon : 0;

      auto picon = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(prow.get(), code_point_text(iWarning), "icons"));

      picon->m_iFontSize = 50;

      auto pcolumn = add_box(prow.get(), e_orientation_vertical, 0, 5);

      if (callbackConstruct.is_set())
      {

         callbackConstruct(pcolumn.get());

      }

      auto plabel = ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(pcolumn.get(), strMessage, "sans"));

      m_plabelMessage = plabel.get();

      auto pbuttons = add_box(this, e_orientation_horizontal, 0, 15);

      ::nanoui::MessageDialog * pdialog = this;

      if (bAlternativeButton)
      {

         auto palternative = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(pbuttons.get(), strAlternativeButton, m_ptheme ? m_ptheme->m_iMessageAlternativeButtonIcon : 0));

         palternative->m_callback = ::procedure_of([pdialog]() { pdialog->close_with(1); });

      }

      auto pprimary = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(pbuttons.get(), strButton, m_ptheme ? m_ptheme->m_iMessagePrimaryButtonIcon : 0));

      pprimary->m_callback = ::procedure_of([pdialog]() { pdialog->close_with(0); });

      m_bCenterPending = true;

      if (auto pscreen = screen())
      {

         pscreen->update_focus(this);

      }

      // The log tells which question was put and how it was answered.
      trace_warning_format("message dialog \"%s\" shows", strTitle.c_str());

      set_need_redraw();

      post_redraw();

   }


   MessageDialog::~MessageDialog() = default;


   ::size_type < int > MessageDialog::preferred_size(::nano2d::context * pcontext, bool bRecalculate)
   {

      if (m_plabelMessage && m_plabelMessage->m_sizeFixed.cx < 1 && m_plabelMessage->preferred_size(pcontext, true).cx > MESSAGE_DIALOG_TEXT_WIDTH)
      {

         m_plabelMessage->set_fixed_size({ MESSAGE_DIALOG_TEXT_WIDTH, 0 });

      }

      return ::nanoui::Window::preferred_size(pcontext, bRecalculate);

   }


   bool MessageDialog::keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText)
   {

      constexpr int KEY_DOWN_ACTION = 256;

      if (iAction == KEY_DOWN_ACTION && iKey == ::user::e_key_return)
      {

         close_with(0);

         return true;

      }

      if (iAction == KEY_DOWN_ACTION && iKey == ::user::e_key_escape)
      {

         close_with(m_bAlternativeButton ? 1 : 0);

         return true;

      }

      return ::nanoui::Window::keyboard_event(iKey, iScanCode, iAction, iModifiers, strText);

   }


   void MessageDialog::close_with(int iResult)
   {

      // The dialog may go with its last reference when it leaves the screen.
      ::pointer < ::nanoui::MessageDialog > pdialogHold(this);

      auto callback = m_callback;

      trace_warning_format("message dialog \"%s\" answered %d", m_strTitle.c_str(), iResult);

      if (auto pscreen = screen())
      {

         pscreen->dispose_window(this);

      }

      if (callback.is_set())
      {

         callback(iResult);

      }

   }


} // namespace nanoui
