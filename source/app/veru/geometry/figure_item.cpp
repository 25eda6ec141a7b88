#include "veru/geometry/figure_item.h"


namespace geometry2d
{


   ::geometry2d::enum_item close_figure_item::get_type() const
   {

      return ::geometry2d::e_item_close_figure;

   }


   ::pointer < ::subparticle > close_figure_item::clone()
   {

      return ::pointer < close_figure_item >::initialize_new(this, new close_figure_item);

   }


   ::geometry2d::enum_item begin_figure_item::get_type() const
   {

      return ::geometry2d::e_item_begin_figure;

   }


   ::pointer < ::subparticle > begin_figure_item::clone()
   {

      return ::pointer < begin_figure_item >::initialize_new(this, new begin_figure_item);

   }


   ::geometry2d::enum_item end_figure_item::get_type() const
   {

      return ::geometry2d::e_item_end_figure;

   }


   ::pointer < ::subparticle > end_figure_item::clone()
   {

      return ::pointer < end_figure_item >::initialize_new(this, new end_figure_item);

   }


} // namespace geometry2d
