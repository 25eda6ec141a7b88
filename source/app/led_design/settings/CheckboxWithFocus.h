#pragma once


#include "veru/nanoui/check_box.h"


// A tool window's check box: one stop of the Tab order, toggled by Space while it has the
// focus, which a red square around its box shows; an empty caption gives a bare box.
class CheckboxWithFocus :
   public ::nanoui::CheckBox
{
public:


   CheckboxWithFocus(::nanoui::Widget * pwidgetParent, const ::string & strCaption, const ::function < void(bool) > & callback = {});
   ~CheckboxWithFocus() override;


   bool keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText) override;
   // The square shows or goes: the box asks for its own frame.
   bool focus_event(bool bFocused) override;
   void draw(::nano2d::context * pcontext) override;


};
