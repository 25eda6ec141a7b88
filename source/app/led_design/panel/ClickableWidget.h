#pragma once


#include "veru/function/function.h"
#include "veru/nanoui/widget.h"


class Global;


namespace Halvern_VestrelPro
{


   // A widget that turns mouse buttons into a click, a double click, a drop of another item
   // of its drag group and a drag over it. A press and a release on it is a click; a release
   // on another item of the pressed one's group is a drop.
   class ClickableWidget :
      public ::nanoui::Widget
   {
   public:


      ::Global * m_pglobal;
      ::function < void(ClickableWidget *, ::nanoui::Widget *) > on_drop;
      ::function < bool(ClickableWidget *, ClickableWidget *) > on_drag_over;
      // The button event is handled whatever it answers.
      ::function < bool() > on_click;
      ::function < void() > on_double_click;


      ClickableWidget(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      ~ClickableWidget() override;


      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      bool mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers) override;


   protected:


      bool on_press(::nanoui::Screen * pscreen);
      void on_release(::nanoui::Screen * pscreen);
      bool in_drag_group_of(::nanoui::Widget * pwidget) const;


   };


} // namespace Halvern_VestrelPro
