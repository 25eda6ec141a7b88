#include "led_design/settings/CheckboxWithFocus.h"


CheckboxWithFocus::CheckboxWithFocus(::nanoui::Widget * pwidgetParent, const ::string & strCaption, const ::function < void(bool) > & callback) :
   ::nanoui::CheckBox(pwidgetParent, strCaption, callback)
{

}


CheckboxWithFocus::~CheckboxWithFocus() = default;
