#pragma once


#include "veru/nanoui/widget.h"


// The plain container of a tool window's grid of controls; the windows' Tab order descends
// into it by its type.
class SettingsGrid :
   public ::nanoui::Widget
{
public:


   explicit SettingsGrid(::nanoui::Widget * pwidgetParent) : ::nanoui::Widget(pwidgetParent) {}


};
