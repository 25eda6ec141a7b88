#include "veru/geometry/item.h"


namespace geometry2d
{


   item::item() = default;


   item::~item() = default;


   ::geometry2d::enum_item item::get_type() const
   {

      return ::geometry2d::e_item_none;

   }


   void item::translate(const ::point_type < double > &)
   {

   }


   bool item::contains(const ::point_type < double > &) const
   {

      return false;

   }


   void item::expand_bounding_box(::point_type < double > &, ::point_type < double > &) const
   {

   }


} // namespace geometry2d
