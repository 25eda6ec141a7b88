#pragma once


#include "veru/geometry/enum_fill_mode.h"
#include "veru/geometry/item.h"
#include "veru/geometry/poly_polygon_type.h"


namespace geometry2d
{


   // Several polygons, shared with whoever gave them: moving this item moves theirs.
   class poly_polygon_item :
      public ::geometry2d::item
   {
   public:


      ::poly_polygon_type < double > m_polypolygon;
      ::geometry2d::enum_fill_mode m_efillmode = ::geometry2d::e_fill_mode_winding;


      poly_polygon_item();
      ~poly_polygon_item() override;


      void translate(const ::point_type < double > & pointOffset) override;
      // In any one of the polygons; a fill mode other than winding or alternate throws.
      bool contains(const ::point_type < double > & point) const override;
      void expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const override;
      ::pointer < ::subparticle > clone() override;


   };


} // namespace geometry2d
