#include "veru/nanoui/in_place_edit_mapper.h"


namespace nanoui
{


   in_place_edit_mapper::~in_place_edit_mapper() = default;


   void in_place_edit_mapper::map_in_place_edit_rectangle(::rectangle_type < float > & rectangleOut, const ::rectangle_type < float > & rectangle, ::nanoui::in_place_edit *)
   {

      rectangleOut = rectangle;

   }


   ::point_type < float > in_place_edit_mapper::map_in_place_edit_point(const ::point_type < float > & point, ::nanoui::in_place_edit *)
   {

      return point;

   }


} // namespace nanoui
