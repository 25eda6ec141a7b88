#pragma once


#include "veru/draw2d/object.h"
#include "veru/geometry/region.h"


namespace draw2d
{


   // A region's geometry, realised per context by the back-end.
   class region :
      virtual public ::draw2d::object,
      virtual public ::geometry2d::region
   {
   public:


      region();
      ~region() override;


      virtual bool translate(const ::point_type < int > & pointOffset);
      // The back-end's platform bounding box after realising the region for the context.
      virtual bool get_box(::rectangle_type < int > & rectangle, ::draw2d::graphics * pgraphics);
      virtual bool get_box(::rectangle_type < double > & rectangle, ::draw2d::graphics * pgraphics);
      virtual bool contains(const ::point_type < int > & point);
      // A back-end may answer from its native region for the context.
      virtual bool contains(const ::point_type < int > & point, ::draw2d::graphics * pgraphics);

      using ::geometry2d::region::contains;
      using ::geometry2d::region::translate;
      using ::geometry2d::region::get_bounding_box;

      // The item's own box truncated: it holds the origin only when the item does.
      virtual bool get_bounding_box(::rectangle_type < int > & rectangle) const;

      long long finalize() override;


   };


} // namespace draw2d
