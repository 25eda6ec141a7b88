#pragma once


#include "veru/geometry/item.h"


namespace geometry2d
{


   // Markers of a drawing path's figures: no shape of their own.


   class close_figure_item :
      public ::geometry2d::item
   {
   public:


      ::geometry2d::enum_item get_type() const override;
      ::pointer < ::subparticle > clone() override;


   };


   class begin_figure_item :
      public ::geometry2d::item
   {
   public:


      ::geometry2d::enum_item get_type() const override;
      ::pointer < ::subparticle > clone() override;


   };


   class end_figure_item :
      public ::geometry2d::item
   {
   public:


      ::geometry2d::enum_item get_type() const override;
      ::pointer < ::subparticle > clone() override;


   };


} // namespace geometry2d
