#pragma once


#include "veru/geometry/enum_combine.h"
#include "veru/geometry/enum_fill_mode.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/object/particle.h"


template < typename COORDINATE >
class polygon_type;


template < typename COORDINATE >
class poly_polygon_type;


namespace geometry2d
{


   class item;


   // An area of the plane: one shape, or two regions joined by a set operation. Its point
   // test answers for the geometry alone; a drawing back-end fills by its own rules.
   // Regions cannot be copied: clone keeps the throwing base body.
   class region :
      virtual public ::particle
   {
   public:


      ::pointer < ::geometry2d::item > m_pitem;
      // Unused by the geometry; left to the drawing regions built on this one.
      long long m_iExtra = 0;


      region();
      ~region() override;


      // Each of these replaces the region's item and answers true. The rectangle, the ellipse
      // and the polygon of double points first run finalize when an item is there, so that a
      // drawing region can drop what it built from the old shape.
      virtual bool create_rectangle(const ::rectangle_type < double > & rectangle);
      virtual bool create_ellipse(const ::rectangle_type < double > & rectangle);
      virtual bool create_polygon(const ::polygon_type < double > & polygon, ::geometry2d::enum_fill_mode efillmode);
      virtual bool create_polygon(const ::point_type < double > * ppoint, int iCount, ::geometry2d::enum_fill_mode efillmode);
      virtual bool create_polygon(const ::point_type < int > * ppoint, int iCount, ::geometry2d::enum_fill_mode efillmode);
      // The polygons are shared with the caller, not copied.
      virtual bool create_poly_polygon(const ::poly_polygon_type < double > & polypolygon, ::geometry2d::enum_fill_mode efillmode);
      // The point array is read straight through: the j-th polygon takes the next piCount[j] points.
      virtual bool create_poly_polygon(const ::point_type < int > * ppoint, const int * piCount, int iPolygonCount, ::geometry2d::enum_fill_mode efillmode);
      virtual bool create_poly_polygon(const ::point_type < double > * ppoint, const int * piCount, int iPolygonCount, ::geometry2d::enum_fill_mode efillmode);
      // Both regions are shared, not copied.
      virtual bool combine(::geometry2d::region * pregion1, ::geometry2d::region * pregion2, ::geometry2d::enum_combine ecombine);
      virtual bool translate(const ::point_type < double > & pointOffset);
      virtual bool get_bounding_box(::rectangle_type < double > & rectangle) const;
      virtual bool contains(const ::point_type < double > & point) const;
      virtual void expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const;


   protected:


      void defer_finalize_old_shape();


   };


} // namespace geometry2d
