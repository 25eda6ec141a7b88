#pragma once


#include "veru/geometry/enum_fill_mode.h"
#include "veru/geometry/item.h"
#include "veru/geometry/polygon_type.h"


namespace geometry2d
{


   class polygon_item :
      public ::geometry2d::item
   {
   public:


      ::polygon_type < double > m_polygon;
      ::geometry2d::enum_fill_mode m_efillmode = ::geometry2d::e_fill_mode_winding;


      polygon_item();
      ~polygon_item() override;


      ::geometry2d::enum_item get_type() const override;
      void translate(const ::point_type < double > & pointOffset) override;
      // Winding takes the crossing test; alternate, and any value other than winding, the angle test.
      bool contains(const ::point_type < double > & point) const override;
      void expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const override;
      ::pointer < ::subparticle > clone() override;


   };


} // namespace geometry2d
