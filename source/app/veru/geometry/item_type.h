#pragma once


#include "veru/geometry/ellipse_type.h"
#include "veru/geometry/item.h"
#include "veru/geometry/rectangle_type.h"


namespace geometry2d
{


   // An item over a shape that its bounding rectangle gives: the rectangle itself, or the
   // ellipse inside it. Built for those two shapes only.
   template < typename SHAPE, int t_iType >
   class item_type :
      public ::geometry2d::item
   {
   public:


      SHAPE m_shape;


      item_type();
      ~item_type() override;


      ::geometry2d::enum_item get_type() const override;
      void translate(const ::point_type < double > & pointOffset) override;
      // Points on the outline are inside.
      bool contains(const ::point_type < double > & point) const override;
      void expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const override;
      ::pointer < ::subparticle > clone() override;


   };


   using rectangle_item = ::geometry2d::item_type < ::rectangle_type < double >, ::geometry2d::e_item_rectangle >;
   using ellipse_item = ::geometry2d::item_type < ::ellipse_type < double >, ::geometry2d::e_item_ellipse >;


   extern template class item_type < ::rectangle_type < double >, ::geometry2d::e_item_rectangle >;
   extern template class item_type < ::ellipse_type < double >, ::geometry2d::e_item_ellipse >;


} // namespace geometry2d
