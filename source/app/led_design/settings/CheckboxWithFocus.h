#pragma once


#include "veru/nanoui/check_box.h"


// A tool window's check box: one stop of the Tab order; an empty caption gives a bare box.
class CheckboxWithFocus :
   public ::nanoui::CheckBox
{
public:


   CheckboxWithFocus(::nanoui::Widget * pwidgetParent, const ::string & strCaption, const ::function < void(bool) > & callback = {});
   ~CheckboxWithFocus() override;


};
