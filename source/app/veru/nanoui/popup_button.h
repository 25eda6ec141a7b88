#pragma once


#include "veru/nanoui/button.h"


namespace nanoui
{


   class Popup;


   // A button that opens and closes a pop-up standing beside the button's window.
   class PopupButton :
      public ::nanoui::Button
   {
   public:


      ::pointer < ::nanoui::Popup > m_ppopup;
      int m_iChevronIcon = 0;


      PopupButton(::nanoui::Widget * pwidgetParent, const ::string & strCaption = {});
      ~PopupButton() override;


      ::nanoui::Popup * popup() { return m_ppopup.get(); }


      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void perform_layout(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;
      void detach() override;


   };


} // namespace nanoui
