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

   // Which containers a tool window's Tab order descends into besides pop-ups.
   using enter_widget = bool (*)(::nanoui::Widget * pwidget);

   enum enum_tab_order
   {
      e_tab_order_append,
      // A window that registers at every reload would otherwise list a widget again each time.
      e_tab_order_once,
   };

   // Text boxes (number boxes too), focus check boxes and buttons (pop-up buttons too) join
   // the controller's Tab order; a pop-up button's pop-up is searched the same way, other
   // containers only when the predicate enters them.
   void collect_tab_order(const ::pointer_array < ::nanoui::Widget > & widgeta, enter_widget pfunctionEnter = nullptr, enum_tab_order etaborder = e_tab_order_append);


};
