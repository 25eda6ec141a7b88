#pragma once


#include "veru/function/function.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/graphics/color_selector.h"


namespace draw2d { class graphics; }
namespace image { class image; }
namespace nano2d { class context; }


namespace graphics
{


   enum enum_wheel_region : int
   {
      e_wheel_region_none = 0,
      e_wheel_region_triangle = 1,
      e_wheel_region_ring = 2,
   };


   // Ring and triangle sizes of a wheel drawn in a rectangle.
   class wheel_geometry
   {
   public:


      double m_dWidth = 0.0;
      double m_dHeight = 0.0;
      double m_dSide = 0.0;
      double m_dOuterRadius = 0.0;
      double m_dInnerRadius = 0.0;
      // Half the side of the ring raster.
      int m_iHalf = 0;
      // The square's offset inside the rectangle.
      int m_iLeft = 0;
      int m_iTop = 0;


      explicit wheel_geometry(const ::rectangle_type < float > & rectangle);


      int raster_side() const { return 2 * m_iHalf; }


   };


   // A hue ring around a lightness and saturation triangle: the press, drag and release
   // that map a point to a colour, and the drawing of both.
   class color_wheel :
      virtual public ::graphics::color_selector
   {
   public:


      ::pointer < ::image::image > m_pimageRing;
      // Where the wheel is drawn, in the drawing context's coordinates.
      ::rectangle_type < float > m_rectangle;
      ::graphics::enum_wheel_region m_eregionDrag = e_wheel_region_none;
      ::function < void(const ::color::hls &) > m_callback;


      color_wheel();
      ~color_wheel() override;


      virtual void draw_wheel_on_graphics(::draw2d::graphics * pgraphics);
      virtual void draw_wheel(::nano2d::context * pcontext);
      // Points are in the wheel's own coordinates: (0, 0) is the rectangle's top-left.
      virtual bool on_mouse_down(const ::point_type < int > & point);
      virtual bool on_mouse_up(const ::point_type < int > & point);
      virtual bool on_mouse_drag(const ::point_type < int > & point);


      ::graphics::enum_wheel_region select_at_point(const ::point_type < int > & point);


   protected:


      void pick_hue(double dx, double dy);
      void pick_in_triangle(double dx, double dy, double dRadius);
      void notify_pick();
      // The ring raster for the size, made again only when the size changes.
      void defer_ring_raster(::draw2d::graphics * pgraphics, const ::graphics::wheel_geometry & geometry);


   };


} // namespace graphics
