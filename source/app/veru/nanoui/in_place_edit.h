#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/object/particle.h"
#include "veru/string/string.h"


class payload;


namespace nanoui
{


   class TextBox;
   class Widget;


   class in_place_edit_mapper;


   // An item drawn inside a widget whose text the user edits where it stands: a first press
   // selects it, a second opens a text box over it.
   class in_place_edit :
      virtual public ::particle
   {
   public:


      ::pointer < ::nanoui::TextBox > m_ptextboxEditor;
      // Presses the widget counted; -1 after editing ends.
      int m_iClickCount = -1;
      // Left, top, right and bottom in the coordinates the mapper maps from.
      ::rectangle_type < float > m_rectangle;
      // Not counted: the widget holds its current item.
      ::nanoui::Widget * m_pwidget = nullptr;


      in_place_edit();
      ~in_place_edit() override;


      // Closes the editor; true when anything changed.
      virtual bool end_edit();
      virtual void on_edit_notify();
      virtual void set_value(const ::payload & payload);
      virtual ::string edit_text();
      virtual void map_edit_rectangle(::rectangle_type < float > & rectangle, ::nanoui::in_place_edit_mapper * pmapper);
      virtual void edit_rectangle(::rectangle_type < float > & rectangle, ::nanoui::in_place_edit_mapper * pmapper);


   };


   // In-place-editable items in order; an entry may be empty.
   class in_place_edit_array :
      public ::pointer_array < ::nanoui::in_place_edit >
   {
   public:


      // The first item whose rectangle holds the point mapped for it, borders included.
      ::pointer < ::nanoui::in_place_edit > item_at(const ::point_type < float > & point, ::nanoui::in_place_edit_mapper * pmapper);
      // end_edit on every item, exceptions ignored; true when one answered true.
      bool end_edit_all();


   };


} // namespace nanoui
