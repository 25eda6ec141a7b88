#pragma once


#include "led_design/settings/SettingsFromLayer.h"
#include "veru/nanoui/window.h"


class boxes_layer;


// A movable tool window with its title and close button "x", bound to the controller.
class SettingsBaseWindow :
   public ::nanoui::Window,
   public ::SettingsFromLayer
{
public:


   // Whether the user wants the window; it shows only while a screen layer or none is selected.
   bool m_bShown = false;
   // Where the layout or the user's drop put the window: a smaller main window moves it
   // nearer, and it goes back toward this place as the window grows.
   ::point_type < int > m_pointOwn;
   // Compared only, never followed: the layer the window's boxes show.
   const ::boxes_layer * m_playerShown = nullptr;


   SettingsBaseWindow(::nanoui::Widget * pwidgetParent, ::Global * pglobal, const ::string & strTitle);
   ~SettingsBaseWindow() override;


   // Every text box that is a direct child gets the fixed size; those in containers keep theirs.
   virtual void set_text_boxes_fixed_size(int iWidth, int iHeight);
   // The close button and the Window menu: the shown flag flips, and under the main screen
   // the layout is saved and every tool window shown or hidden again, drawn where it lies.
   virtual void toggle_shown();


protected:


   // A reload's layer: another one than shown before ends the typing, also where the two
   // layers' values are equal (the box keeps its text then, and would commit it here).
   void take_layer_shown(const ::boxes_layer * player);
   // A box of this window being edited drops what was typed: it was typed for what the window
   // showed before.
   void drop_typed_text();


};
