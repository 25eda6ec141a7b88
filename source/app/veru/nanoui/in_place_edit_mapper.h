#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"


namespace nanoui
{


   // The in-place edit family has link names of its own: the design tool still carries an older
   // family of the same names, and the two never meet in one source file.
   inline namespace edit_items
   {


      class in_place_edit;


      // Maps in-place-editable items between their own coordinates and the widget's.
      class in_place_edit_mapper
      {
      public:


         virtual ~in_place_edit_mapper();


         // The item's rectangle in widget coordinates; the base copies each corner.
         virtual void map_in_place_edit_rectangle(::rectangle_type < float > & rectangleOut, const ::rectangle_type < float > & rectangle, ::nanoui::in_place_edit * pedit);
         // A widget point in the item's coordinates; the base copies it.
         virtual ::point_type < float > map_in_place_edit_point(const ::point_type < float > & point, ::nanoui::in_place_edit * pedit);


      };


   } // namespace edit_items


} // namespace nanoui
