#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"


namespace nanoui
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


} // namespace nanoui
