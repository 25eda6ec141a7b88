#include "veru/draw2d/brush.h"
#include "veru/image/image.h"


namespace draw2d
{


   brush::brush() = default;


   brush::~brush() = default;


   bool brush::create_null()
   {

      m_ebrush = e_brush_null;

      m_color = ::color::color(0, 0, 0, 0);

      set_modified();

      return true;

   }


   bool brush::create_solid(const ::color::color & color)
   {

      if (m_ebrush == e_brush_solid && m_color == color)
      {

         return true;

      }

      m_color = color;

      m_ebrush = e_brush_solid;

      set_modified();

      return true;

   }


   bool brush::create_pattern(::image::image * pimage, const ::size_type < double > & size)
   {

      if (m_ebrush == e_brush_pattern && m_pimage.get() == pimage && m_size == size)
      {

         return true;

      }

      m_pimage = pimage;

      m_size = size;

      m_ebrush = e_brush_pattern;

      set_modified();

      return true;

   }


   bool brush::create_linear_gradient(const ::point_type < double > & point1, const ::point_type < double > & point2, const ::color::color & color1, const ::color::color & color2)
   {

      if (m_ebrush == e_brush_linear_gradient_point_color
         && m_point1 == point1 && m_point2 == point2 && m_color1 == color1 && m_color2 == color2)
      {

         return true;

      }

      m_point1 = point1;

      m_point2 = point2;

      m_color1 = color1;

      m_color2 = color2;

      m_ebrush = e_brush_linear_gradient_point_color;

      set_modified();

      return true;

   }


   bool brush::create_linear_gradient(const ::point_type < int > & point1, const ::point_type < int > & point2, const ::color::color & color1, const ::color::color & color2)
   {

      return create_linear_gradient(::point_type < double >{ (double) point1.x, (double) point1.y },
         ::point_type < double >{ (double) point2.x, (double) point2.y }, color1, color2);

   }


   bool brush::create_radial_gradient(const ::point_type < double > & point, const ::size_type < double > & size, const ::color::color & color1, const ::color::color & color2)
   {

      if (m_ebrush == e_brush_radial_gradient_color
         && m_point == point && m_size == size && m_color1 == color1 && m_color2 == color2)
      {

         return true;

      }

      m_point = point;

      m_size = size;

      m_color1 = color1;

      m_color2 = color2;

      m_ebrush = e_brush_radial_gradient_color;

      set_modified();

      return true;

   }


   bool brush::create_radial_gradient(const ::point_type < int > & point, const ::size_type < int > & size, const ::color::color & color1, const ::color::color & color2)
   {

      return create_radial_gradient(::point_type < double >{ (double) point.x, (double) point.y },
         ::size_type < double >{ (double) size.cx, (double) size.cy }, color1, color2);

   }


   bool brush::create_box_gradient(const ::point_type < double > & point, const ::size_type < double > & size, double dRadius, const ::color::color & color1, const ::color::color & color2)
   {

      if (m_ebrush == e_brush_box_gradient
         && m_point == point && m_size == size && m_dRadius == dRadius && m_color1 == color1 && m_color2 == color2)
      {

         return true;

      }

      m_point = point;

      m_size = size;

      m_dRadius = dRadius;

      m_color1 = color1;

      m_color2 = color2;

      m_ebrush = e_brush_box_gradient;

      set_modified();

      return true;

   }


   long long brush::finalize()
   {

      m_pimage.release();

      return ::draw2d::object::finalize();

   }


} // namespace draw2d
