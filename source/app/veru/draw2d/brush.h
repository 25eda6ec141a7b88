#pragma once


#include "veru/color/color.h"
#include "veru/draw2d/object.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/size_type.h"


namespace image { class image; }


namespace draw2d
{


   enum enum_brush : int
   {
      e_brush_null = 0,
      e_brush_solid = 1,
      e_brush_linear_gradient_point_color = 2,
      e_brush_radial_gradient_color = 3,
      e_brush_pattern = 4,
      e_brush_box_gradient = 5,
   };


   // A fill description; starts solid with all colour bytes 0. Every setter compares every
   // field it stores, so a change of colours alone or of a pattern's size is not lost.
   class brush :
      virtual public ::draw2d::object
   {
   public:


      ::draw2d::enum_brush m_ebrush = e_brush_solid;
      ::color::color m_color{ 0, 0, 0, 0 };
      ::point_type < double > m_point1;
      ::point_type < double > m_point2;
      ::color::color m_color1{ 0, 0, 0, 0 };
      ::color::color m_color2{ 0, 0, 0, 0 };
      ::point_type < double > m_point;
      ::size_type < double > m_size;
      ::pointer < ::image::image > m_pimage;
      double m_dRadius = 0.0;


      brush();
      ~brush() override;


      virtual bool create_null();
      virtual bool create_solid(const ::color::color & color);
      virtual bool create_pattern(::image::image * pimage, const ::size_type < double > & size);
      virtual bool create_linear_gradient(const ::point_type < double > & point1, const ::point_type < double > & point2, const ::color::color & color1, const ::color::color & color2);
      virtual bool create_linear_gradient(const ::point_type < int > & point1, const ::point_type < int > & point2, const ::color::color & color1, const ::color::color & color2);
      virtual bool create_radial_gradient(const ::point_type < double > & point, const ::size_type < double > & size, const ::color::color & color1, const ::color::color & color2);
      virtual bool create_radial_gradient(const ::point_type < int > & point, const ::size_type < int > & size, const ::color::color & color1, const ::color::color & color2);
      virtual bool create_box_gradient(const ::point_type < double > & point, const ::size_type < double > & size, double dRadius, const ::color::color & color1, const ::color::color & color2);

      long long finalize() override;


   };


} // namespace draw2d
