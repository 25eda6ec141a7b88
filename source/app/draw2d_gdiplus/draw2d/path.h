#pragma once


#include "veru/draw2d/path.h"


namespace Gdiplus { class GpPath; }


namespace draw2d_gdiplus
{


   // A GDI+ path, rebuilt from the drawing path's items whenever they changed.
   class path :
      virtual public ::draw2d::path
   {
   public:


      ::Gdiplus::GpPath * m_ppath = nullptr;
      // The last failed GDI+ status made through the native path.
      int m_iStatus = 0;
      // The end of the last line added, or the native path's last point after an arc.
      float m_fLastX = 0.0f;
      float m_fLastY = 0.0f;
      bool m_bHasLastPoint = false;


      path();
      ~path() override;


      virtual bool add_arc_native(const ::rectangle_type < double > & rectangle, double dBegin, double dEnd);
      virtual ::point_type < double > last_int_point() const;
      virtual bool start_figure();
      virtual bool close_native_figure();
      virtual bool add_line_native(double x1, double y1, double x2, double y2);
      virtual bool add_rectangle_native(double x, double y, double cx, double cy);
      virtual bool add_ellipse_native(double x, double y, double cx, double cy);


      using ::draw2d::path::contains;
      // GDI+'s own hit test of the native path.
      bool contains(::draw2d::graphics * pgraphics, const ::point_type < double > & point) override;


      bool realize_polygon(::draw2d::graphics * pgraphics, const ::geometry2d::polygon_item & polygon) override;
      bool realize_ellipse(::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangle) override;
      bool realize_rectangle(::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangle) override;
      bool realize_lines(::draw2d::graphics * pgraphics, const ::lines_base < double > & lines) override;
      bool realize_line(::draw2d::graphics * pgraphics, const ::line_type < double > & line) override;
      bool realize_arc(::draw2d::graphics * pgraphics, const ::arc_type < double > & arc) override;
      // A font without a native font adds no text and fails the item.
      bool realize_text_out(::draw2d::graphics * pgraphics, const ::write_text::text_out & textout) override;
      // Laid out in the rectangle as the context lays text out.
      bool realize_draw_text(::draw2d::graphics * pgraphics, const ::write_text::draw_text & drawtext) override;
      // Each ring is a closed figure of its own.
      bool realize_poly_polygon(::draw2d::graphics * pgraphics, const ::geometry2d::poly_polygon_item & polypolygon) override;
      bool realize_figure_marker(::draw2d::graphics * pgraphics, ::geometry2d::enum_item eitem) override;


      void create_os_data(::draw2d::graphics * pgraphics, int iIndex) override;
      void destroy_os_data() override;


   protected:


      void delete_native_path();
      bool record(int iStatus);
      // The integer form of the GDI+ call when every value is whole, else the float form.
      template < typename ADD_INTEGER, typename ADD_FLOAT >
      bool add_box_native(ADD_INTEGER add_integer, ADD_FLOAT add_float, double x, double y, double cx, double cy);


   };


} // namespace draw2d_gdiplus
