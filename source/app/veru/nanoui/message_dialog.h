#pragma once


#include "veru/nanoui/window.h"


namespace nanoui
{


   class Label;


   // The widest a message runs on one row before it is broken.
   constexpr int MESSAGE_DIALOG_TEXT_WIDTH = 400;


   // A modal window with an icon, a message and one or two buttons; it leaves the screen when
   // a button is pressed and then reports which one (0 the primary, 1 the alternative).
   class MessageDialog :
      public ::nanoui::Window
   {
   public:


      enum Type
      {

         Information,
         Question,
         Warning,

      };


      ::function < void(int) > m_callback;
      // Owned by the dialog's subtree.
      ::nanoui::Label * m_plabelMessage = nullptr;
      bool m_bAlternativeButton = false;


      MessageDialog(::nanoui::Widget * pwidgetParent, Type etype, const ::string & strTitle, const ::string & strMessage,
         const ::string & strButton, const ::string & strAlternativeButton, bool bAlternativeButton,
         const ::function < void(::nanoui::Widget *) > & callbackConstruct = {});
      ~MessageDialog() override;


      void close_with(int iResult);

      // Enter answers the primary button; Escape the alternative one, or the primary when
      // the dialog has only that one.
      bool keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText) override;

      // A message wider than the dialog's message width is broken into rows of that width.
      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;


   };


} // namespace nanoui
