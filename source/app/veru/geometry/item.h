#pragma once


#include "veru/geometry/enum_item.h"
#include "veru/geometry/point_type.h"
#include "veru/object/particle.h"


namespace geometry2d
{


   // One shape of a region or one step of a drawing path. The base is a shape with no
   // points: it moves nothing, contains nothing and widens no box.
   class item :
      virtual public ::particle
   {
   public:


      item();
      ~item() override;


      virtual ::geometry2d::enum_item get_type() const;
      virtual void translate(const ::point_type < double > & pointOffset);
      virtual bool contains(const ::point_type < double > & point) const;
      // Widens the caller's corners so that they take in the shape's points.
      virtual void expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const;


   };


} // namespace geometry2d
