#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/object/pointer.h"


class boxes_layer;
class Global;
namespace nanoui { class Widget; }


// What every tool window has: the controller it edits through and its part of the Tab order.
class SettingsFromLayer
{
public:


   // Not owning: the main screen holds the controller.
   ::Global * m_pglobal = nullptr;


   explicit SettingsFromLayer(::Global * pglobal);
   virtual ~SettingsFromLayer();


   // The project's selected layer when it is a screen layer.
   virtual ::pointer < ::boxes_layer > get_current_layer();
   virtual void update_from_layer(::boxes_layer * player) = 0;

   // Text boxes (number boxes too) and focus check boxes join the controller's Tab order;
   // a pop-up button's pop-up is searched the same way, other containers are not entered.
   void collect_tab_order(const ::pointer_array < ::nanoui::Widget > & widgeta);


};
