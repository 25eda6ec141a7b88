#include "veru/draw2d/graphics.h"
#include "veru/draw2d/bitmap.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/clip_item.h"
#include "veru/draw2d/region.h"
#include "veru/draw2d/pen.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/throw_exception.h"
#include "veru/collection/pointer_array.h"
#include "veru/factory/construct.h"
#include "veru/geometry/item_type.h"
#include "veru/geometry/polygon_item.h"
#include "veru/image/image.h"
#include "veru/user/interaction/redraw.h"
#include "veru/write_text/font.h"

#include <cmath>


namespace draw2d
{


   graphics::graphics() = default;


   graphics::~graphics() = default;


   bool graphics::draw_path(::draw2d::path * ppath)
   {

      return false;

   }


   bool graphics::draw_path(::draw2d::path * ppath, ::draw2d::pen * ppen)
   {

      return false;

   }


   bool graphics::set_default_render_modes()
   {

      set_alpha_mode(e_alpha_mode_set);

      set_text_rendering_hint(e_text_rendering_hint_system_default_b);

      return true;

   }


   bool graphics::has_os_data() const
   {

      return m_osdata[0] != nullptr;

   }


   void graphics::attach_os_data(void * posdata)
   {

   }


   void * graphics::detach_os_data()
   {

      return nullptr;

   }


   bool graphics::set_alpha_mode(::draw2d::enum_alpha_mode ealphamode)
   {

      m_ealphamode = ealphamode;

      return true;

   }


   bool graphics::set_smooth_mode(::draw2d::enum_smooth_mode esmoothmode)
   {

      m_esmoothmode = esmoothmode;

      return true;

   }


   bool graphics::set_interpolation_mode(::draw2d::enum_interpolation_mode einterpolationmode)
   {

      m_einterpolationmode = einterpolationmode;

      return true;

   }


   bool graphics::set_compositing_quality(::draw2d::enum_compositing_quality ecompositingquality)
   {

      m_ecompositingquality = ecompositingquality;

      return true;

   }


   bool graphics::set_text_rendering_hint(::draw2d::enum_text_rendering_hint etextrenderinghint)
   {

      m_etextrenderinghint = etextrenderinghint;

      return true;

   }


   ::draw2d::enum_smooth_mode graphics::get_smoothing_mode() const
   {

      return m_esmoothmode;

   }


   bool graphics::set_solid_pen(double dWidth, const ::color::color & color)
   {

      if (!m_ppen)
      {

         ::factory::__øconstruct(this, factory_map(), m_ppen);

      }

      return m_ppen->create_solid(dWidth, color);

   }


   ::draw2d::pen * graphics::get_current_pen() const
   {

      return m_ppen;

   }


   ::draw2d::brush * graphics::get_current_brush() const
   {

      return m_pbrush;

   }


   ::draw2d::bitmap * graphics::get_current_bitmap() const
   {

      return m_pbitmap;

   }


   bool graphics::create_memory_graphics(::draw2d::graphics * pgraphicsCompatible)
   {

      return false;

   }


   void graphics::DeleteDC()
   {

   }


   bool graphics::set_solid_brush(const ::color::color & color)
   {

      ::pointer < ::draw2d::brush > pbrush;

      ::factory::__øconstruct(this, factory_map(), pbrush);

      pbrush->create_solid(color);

      set(pbrush.get());

      return true;

   }


   bool graphics::set(const ::geometry2d::matrix & matrix)
   {

      m_matrixUser = matrix;

      return update_matrix();

   }


   bool graphics::set(::draw2d::bitmap * pbitmap)
   {

      if (::is_null(pbitmap))
      {

         ::throw_plain_exception();

      }

      m_pbitmap = pbitmap;

      return true;

   }


   void graphics::set(::draw2d::brush * pbrush)
   {

      if (::is_null(pbrush))
      {

         ::throw_plain_exception();

      }

      m_pbrush = pbrush;

   }


   void graphics::set(::draw2d::pen * ppen)
   {

      if (::is_null(ppen))
      {

         ::throw_plain_exception();

      }

      m_ppen = ppen;

   }


   void graphics::set(::write_text::font * pfont)
   {

      set_font(pfont);

   }


   double graphics::get_dpix()
   {

      return 96.0;

   }


   double graphics::get_dpiy()
   {

      return 96.0;

   }


   void graphics::set_spare_mode(int iSpareMode)
   {

      m_iSpareMode = iSpareMode;

   }


   int graphics::get_spare_mode() const
   {

      return m_iSpareMode;

   }


   bool graphics::flush()
   {

      return true;

   }


   bool graphics::sync()
   {

      return flush();

   }


   ::size_type < double > graphics::get_size() const
   {

      if (::is_null(m_pimage))
      {

         return {};

      }

      return { (double) m_pimage->m_size.cx, (double) m_pimage->m_size.cy };

   }


   ::size_type < double > graphics::get_scale() const
   {

      return { m_dScaleX, m_dScaleY };

   }


   ::point_type < double > graphics::get_origin() const
   {

      return { std::trunc(m_pointOrigin.x), std::trunc(m_pointOrigin.y) };

   }


   ::point_type < double > graphics::set_origin(const ::point_type < double > & point)
   {

      return set_origin(point.x, point.y);

   }


   ::point_type < double > graphics::set_origin(double x, double y)
   {

      m_pointOrigin = { x, y };

      update_matrix();

      return m_pointOrigin;

   }


   ::point_type < double > graphics::offset_origin(double dx, double dy)
   {

      m_pointOrigin.x += narrow_number < int >(dx);

      m_pointOrigin.y += narrow_number < int >(dy);

      update_matrix();

      return m_pointOrigin;

   }


   ::size_type < double > graphics::scale(double dNumerator, double dDenominator)
   {

      m_dScaleX *= dNumerator / dDenominator;

      m_dScaleY *= dNumerator / dDenominator;

      update_matrix();

      return get_scale();

   }


   int graphics::get_clip_box(::rectangle_type < int > & rectangle)
   {

      return 0;

   }


   bool graphics::get_clip_box(::rectangle_type < double > & rectangle)
   {

      return false;

   }


   bool graphics::reset_clip()
   {

      return false;

   }


   void graphics::reset_state()
   {

      m_bDraw = true;

      m_bDrawSubtree = true;

      m_dOpacity = 1.0;

      m_puserinteractionDraw = nullptr;

      set(::geometry2d::matrix());

   }


   void graphics::set_finished_buffer_item(::graphics::buffer_item *)
   {

   }


   bool graphics::intersect_clip(::draw2d::path * ppath)
   {

      return false;

   }


   bool graphics::intersect_clip(const ::pointer_array < ::draw2d::clip_item > & clipitema)
   {

      for (auto & pclipitem : clipitema)
      {

         add_clip_item(pclipitem);

      }

      return update_clip();

   }


   void graphics::intersect_clip(const ::pointer_array < ::pointer_array < ::draw2d::clip_item > > & clipitemaa)
   {

      for (auto & pclipitema : clipitemaa)
      {

         intersect_clip(*pclipitema);

      }

   }


   bool graphics::intersect_clip(const ::polygon_type < double > & polygon)
   {

      add_clip_polygon(polygon);

      return update_clip();

   }


   bool graphics::intersect_clip(const ::ellipse_type < double > & ellipse)
   {

      add_clip_ellipse(ellipse);

      return update_clip();

   }


   bool graphics::intersect_clip(const ::rectangle_type < double > & rectangle)
   {

      add_clip_rectangle(rectangle);

      return update_clip();

   }


   ::draw2d::region * graphics::defer_create_region(::pointer < ::geometry2d::region > & pregion)
   {

      if (auto pregionDrawing = dynamic_cast < ::draw2d::region * >(pregion.get()))
      {

         return pregionDrawing;

      }

      ::pointer < ::draw2d::region > pregionNew;

      ::factory::__øconstruct(this, factory_map(), pregionNew);

      pregionNew->m_pitem = pregion->m_pitem;

      pregion = pregionNew.get();

      return pregionNew;

   }


   bool graphics::update_clip_if(bool bUpdate)
   {

      if (bUpdate)
      {

         return update_clip();

      }

      return false;

   }


   bool graphics::update_clip()
   {

      throw ::interface_only();

   }


   bool graphics::add_clip_item(::draw2d::clip_item * pclipitem)
   {

      switch (pclipitem->clip_item_kind())
      {
      case e_clip_item_rectangle:
      {

         auto & rectangle = static_cast < ::draw2d::clip_rectangle * >(pclipitem)->m_shape;

         return add_clip_rectangle(::rectangle_type < double >{ (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom });

      }
      case e_clip_item_ellipse:

         return add_clip_ellipse(static_cast < ::draw2d::clip_ellipse * >(pclipitem)->m_shape);

      case e_clip_item_polygon:

         return add_clip_polygon(static_cast < ::draw2d::clip_polygon * >(pclipitem)->m_shape);

      default:

         return false;

      }

   }


   bool graphics::intersect_clip(::geometry2d::item * pitemParam)
   {

      // Kind 13 of the geometry items asks for update_clip only.
      constexpr int iUpdateClipKind = 13;

      if (::is_null(pitemParam))
      {

         return false;

      }

      ::pointer < ::geometry2d::item > pitem(pitemParam);

      switch ((int) pitem->get_type())
      {
      case ::geometry2d::e_item_none:

         return true;

      case ::geometry2d::e_item_rectangle:

         add_clip_rectangle(dynamic_cast < ::geometry2d::rectangle_item & >(*pitem).m_shape);

         return true;

      case ::geometry2d::e_item_ellipse:

         add_clip_ellipse(dynamic_cast < ::geometry2d::ellipse_item & >(*pitem).m_shape);

         return true;

      case ::geometry2d::e_item_polygon:

         add_clip_polygon(dynamic_cast < ::geometry2d::polygon_item & >(*pitem).m_polygon);

         return true;

      case iUpdateClipKind:

         update_clip();

         return true;

      default:

         return false;

      }

   }


   bool graphics::add_clip_polygon(const ::polygon_type < double > & polygon)
   {

      throw ::interface_only();

   }


   bool graphics::add_clip_ellipse(const ::ellipse_type < double > & ellipse)
   {

      throw ::interface_only();

   }


   bool graphics::add_clip_rectangle(const ::rectangle_type < double > & rectangle)
   {

      throw ::interface_only();

   }


   ::point_type < double > graphics::get_current_point()
   {

      return m_point;

   }


   void graphics::move_to(double x, double y)
   {

      m_point = { x, y };

   }


   bool graphics::line_to(const ::point_type < double > & point)
   {

      return line_to(point.x, point.y);

   }


   bool graphics::line_to(double x, double y)
   {

      return draw_line(m_point.x, m_point.y, x, y);

   }


   bool graphics::draw_line(double x1, double y1, double x2, double y2, ::draw2d::pen * ppen)
   {

      return false;

   }


   bool graphics::draw_line(double x1, double y1, double x2, double y2)
   {

      return draw_line(x1, y1, x2, y2, m_ppen);

   }


   bool graphics::draw_arc(const ::rectangle_type < double > & rectangle, double dStart, double dSweep)
   {

      return draw_arc(rectangle.left, rectangle.top, rectangle.width(), rectangle.height(), dStart, dSweep);

   }


   // The back-end supplies one of the two angle forms; each of them calls the other.
   bool graphics::draw_arc(double x, double y, double cx, double cy, double dStart, double dSweep)
   {

      return draw_arc(::rectangle_type < double >{ x, y, x + cx, y + cy }, dStart, dSweep);

   }


   bool graphics::draw_arc(const ::rectangle_type < double > & rectangle, const ::point_type < double > & point1, const ::point_type < double > & point2)
   {

      return draw_arc(rectangle.left, rectangle.top, rectangle.right, rectangle.bottom, point1.x, point1.y, point2.x, point2.y);

   }


   bool graphics::draw_arc(double l, double t, double r, double b, double x1, double y1, double x2, double y2)
   {

      double cx = (l + r) * 0.5;

      double cy = (t + b) * 0.5;

      double dStart = std::atan2(y1 - cy, x1 - cx);

      double dEnd = std::atan2(y2 - cy, x2 - cx);

      return draw_arc(l, t, r - l, b - t, dStart, std::fabs(dEnd - dStart));

   }


   bool graphics::draw_lines(const ::point_type < double > * ppoints, long long iCount)
   {

      return false;

   }


   bool graphics::fill_and_draw_ellipse(const ::rectangle_type < double > & rectangle)
   {

      fill_ellipse(rectangle);

      return draw_ellipse(rectangle);

   }


   bool graphics::fill_and_draw_ellipse(double l, double t, double r, double b)
   {

      fill_ellipse(l, t, r, b);

      return draw_ellipse(l, t, r, b);

   }


   // The back-end supplies the rectangle forms; the coordinate forms call them.
   bool graphics::draw_ellipse(const ::rectangle_type < double > & rectangle)
   {

      return draw_ellipse(rectangle.left, rectangle.top, rectangle.right, rectangle.bottom);

   }


   bool graphics::draw_ellipse(double l, double t, double r, double b)
   {

      return draw_ellipse(::rectangle_type < double >{ l, t, r, b });

   }


   bool graphics::fill_ellipse(const ::rectangle_type < double > & rectangle)
   {

      return fill_ellipse(rectangle.left, rectangle.top, rectangle.right, rectangle.bottom);

   }


   bool graphics::fill_ellipse(double l, double t, double r, double b)
   {

      return fill_ellipse(::rectangle_type < double >{ l, t, r, b });

   }


   bool graphics::fill_and_draw_polygon(const ::point_type < double > * ppoints, long long iCount)
   {

      fill_polygon(ppoints, iCount);

      return draw_polygon(ppoints, iCount);

   }


   bool graphics::draw_polygon(const ::point_type < double > * ppoints, long long iCount)
   {

      throw ::interface_only();

   }


   bool graphics::fill_polygon(const ::point_type < double > * ppoints, long long iCount)
   {

      throw ::interface_only();

   }


   bool graphics::fill_and_draw_poly_polygon(const ::point_type < double > * ppoints, const int * piCounts, long long iPolygonCount)
   {

      fill_poly_polygon(ppoints, piCounts, iPolygonCount);

      draw_poly_polygon(ppoints, piCounts, iPolygonCount);

      return true;

   }


   void graphics::draw_poly_polygon(const ::point_type < double > * ppoints, const int * piCounts, long long iPolygonCount)
   {

      for (long long i = 0; i < iPolygonCount; i++)
      {

         draw_polygon(ppoints, piCounts[i]);

         ppoints += piCounts[i];

      }

   }


   void graphics::fill_poly_polygon(const ::point_type < double > * ppoints, const int * piCounts, long long iPolygonCount)
   {

      for (long long i = 0; i < iPolygonCount; i++)
      {

         fill_polygon(ppoints, piCounts[i]);

         ppoints += piCounts[i];

      }

   }


   bool graphics::fill_and_draw_rectangle(const ::rectangle_type < double > & rectangle)
   {

      fill_rectangle(rectangle);

      return draw_rectangle(rectangle);

   }


   bool graphics::draw_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen)
   {

      throw ::interface_only();

   }


   bool graphics::draw_rectangle(const ::rectangle_type < double > & rectangle)
   {

      return draw_rectangle(rectangle, m_ppen);

   }


   void graphics::fill_rectangle(const ::rectangle_type < double > & rectangle, const ::color::color & color)
   {

      ::pointer < ::draw2d::brush > pbrush;

      ::factory::__øconstruct(this, factory_map(), pbrush);

      pbrush->create_solid(color);

      fill_rectangle(rectangle, pbrush.get());

   }


   bool graphics::fill_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::brush * pbrush)
   {

      return false;

   }


   bool graphics::fill_rectangle(const ::rectangle_type < double > & rectangle)
   {

      return fill_rectangle(rectangle, m_pbrush.get());

   }


   void graphics::fill_inset_rectangle(const ::rectangle_type < double > & rectangle, const ::color::color & color)
   {

      fill_rectangle(::rectangle_type < double >{ rectangle.left + 1.0, rectangle.top + 1.0, rectangle.right - 1.0, rectangle.bottom - 1.0 }, color);

   }


   ::color::color graphics::set_pixel(const ::point_type < double > & point, const ::color::color & color)
   {

      return ::color::color(0, 0, 0, 0);

   }


   ::color::color graphics::get_pixel(const ::point_type < double > & point)
   {

      return ::color::color(0, 0, 0, 0);

   }


   ::color::color graphics::blend_pixel(const ::point_type < double > & point, const ::color::color & color)
   {

      return ::color::color(0, 0, 0, 0);

   }


   ::geometry2d::matrix & graphics::get(::geometry2d::matrix & matrix) const
   {

      matrix = m_matrixUser;

      return matrix;

   }


   bool graphics::append(const ::geometry2d::matrix & matrix)
   {

      m_matrixUser = ::geometry2d::matrix(m_matrixUser, matrix);

      return update_matrix();

   }


   bool graphics::prepend(const ::geometry2d::matrix & matrix)
   {

      m_matrixUser = ::geometry2d::matrix(matrix, m_matrixUser);

      return update_matrix();

   }


   bool graphics::update_matrix()
   {

      ::geometry2d::matrix matrixScale;

      matrixScale.m11 = m_dScaleX;

      matrixScale.m22 = m_dScaleY;

      ::geometry2d::matrix matrixScaled(matrixScale, m_matrixUser);

      ::geometry2d::matrix matrix(matrixScaled, ::geometry2d::matrix::translation(m_pointOrigin.x, m_pointOrigin.y));

      return set_os_matrix(matrix);

   }


   bool graphics::get_os_matrix(::geometry2d::matrix & matrix)
   {

      return false;

   }


   bool graphics::set_os_matrix(const ::geometry2d::matrix & matrix)
   {

      return false;

   }


   void graphics::abort_path()
   {

   }


   int graphics::begin_path()
   {

      return 0;

   }


   int graphics::close_figure()
   {

      return 0;

   }


   void * graphics::end_path()
   {

      return nullptr;

   }


   int graphics::fill_path()
   {

      return 0;

   }


   int graphics::flatten_path()
   {

      return 0;

   }


   int graphics::stroke_and_fill_path()
   {

      return 0;

   }


   int graphics::stroke_path()
   {

      return 0;

   }


   int graphics::widen_path()
   {

      return 0;

   }


   bool graphics::fill_path(::draw2d::path * ppath)
   {

      return false;

   }


   bool graphics::fill_path(::draw2d::path * ppath, ::draw2d::brush * pbrush)
   {

      return false;

   }


   bool graphics::fill_and_draw_path(::draw2d::path * ppath)
   {

      fill_path(ppath);

      return draw_path(ppath);

   }


   bool graphics::set_clip(::draw2d::path * ppath)
   {

      reset_clip();

      return intersect_clip(ppath);

   }


   int graphics::start_page()
   {

      return -1;

   }


   int graphics::end_page()
   {

      return -1;

   }


   int graphics::abort_doc()
   {

      return -1;

   }


   int graphics::end_doc()
   {

      return -1;

   }


   int graphics::save()
   {

      return -1;

   }


   bool graphics::restore(int iState)
   {

      return false;

   }


   bool graphics::is_ok()
   {

      return ::object::is_ok() && has_os_data();

   }


   long long graphics::finalize()
   {

      m_pbitmap.release();

      m_ppen.release();

      m_pbrush.release();

      return ::object::finalize();

   }


} // namespace draw2d
