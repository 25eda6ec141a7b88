#pragma once


#include "veru/nanoui/widget.h"


class action_context;


namespace nanoui
{


   // A caption with a square box in front of it that the left button toggles.
   class CheckBox :
      public ::nanoui::Widget
   {
   public:


      ::string m_strCaption;
      bool m_bChecked = false;
      ::function < void(bool) > m_callbackChange;
      ::size_type < int > m_sizePreferred;


      CheckBox(::nanoui::Widget * pwidgetParent, const ::string & strCaption, const ::function < void(bool) > & callbackChange = {});
      ~CheckBox() override;


      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;

      // The one way the state changes; the callback hears only of user actions.
      virtual void set_checked(bool bChecked, const ::action_context & actioncontext);


      float resolved_font_size();


   };


} // namespace nanoui
