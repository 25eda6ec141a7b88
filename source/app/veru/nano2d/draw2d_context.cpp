#include "veru/nano2d/draw2d_context.h"

#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/draw2d/save_context.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/geometry/matrix.h"
#include "veru/nano2d/font_sink.h"
#include "veru/nano2d/shape_cache.h"
#include "veru/nano2d/text_masks.h"
#include "veru/write_text/font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>


namespace nano2d
{


   namespace
   {


      // Shape steps as the shape record keeps them.
      enum enum_shape_step
      {
         e_shape_move = 1,
         e_shape_line,
         e_shape_close,
         e_shape_winding,
         e_shape_arc,
         e_shape_rectangle,
         e_shape_rounded_rectangle,
         e_shape_ellipse,
      };


      // Paint kinds as the cache keys keep them.
      enum enum_paint_key
      {
         e_paint_key_solid = 1,
         e_paint_key_pen,
         e_paint_key_linear,
         e_paint_key_box,
         e_paint_key_radial,
      };


      void note_shape(::nano2d::draw2d_context::draw2d_state * pstate, std::initializer_list < double > values, const ::rectangle_type < double > & rectangle)
      {

         for (double d : values)
         {

            pstate->shape.add(d);

         }

         auto & bounds = pstate->shape_bounds;

         if (!pstate->shape_bounded)
         {

            bounds = rectangle;

            pstate->shape_bounded = true;

            return;

         }

         bounds.left = std::min(bounds.left, rectangle.left);
         bounds.top = std::min(bounds.top, rectangle.top);
         bounds.right = std::max(bounds.right, rectangle.right);
         bounds.bottom = std::max(bounds.bottom, rectangle.bottom);

      }


      double color_value(const ::color::color & color)
      {

         return (double) (((unsigned int) color.m_uchAlpha << 24) | ((unsigned int) color.m_uchRed << 16) | ((unsigned int) color.m_uchGreen << 8) | (unsigned int) color.m_uchBlue);

      }


      // Opaque paint's keys start with 1, translucent paint's with 0.
      double opacity_value(std::initializer_list < ::color::color > colors)
      {

         for (auto & color : colors)
         {

            if (color.m_uchAlpha != 255)
            {

               return 0.0;

            }

         }

         return 1.0;

      }


      ::numeric_array < double > gradient_key(int iKind, std::initializer_list < double > values, const ::color::color & color1, const ::color::color & color2)
      {

         ::numeric_array < double > da;

         da.add(opacity_value({ color1, color2 }));

         da.add((double) iKind);

         for (double d : values)
         {

            da.add(d);

         }

         da.add(color_value(color1));

         da.add(color_value(color2));

         return da;

      }


      ::numeric_array < double > solid_brush_key(const ::draw2d::brush * pbrush)
      {

         ::numeric_array < double > da;

         if (pbrush->m_ebrush == ::draw2d::e_brush_solid)
         {

            da.add(opacity_value({ pbrush->m_color }));

            da.add((double) e_paint_key_solid);

            da.add(color_value(pbrush->m_color));

         }

         return da;

      }


      ::numeric_array < double > solid_pen_key(const ::draw2d::pen * ppen)
      {

         ::numeric_array < double > da;

         if (ppen->m_etype == ::draw2d::e_pen_solid)
         {

            for (double d : { opacity_value({ ppen->m_color }), (double) e_paint_key_pen, ppen->m_dWidth, color_value(ppen->m_color), (double) ppen->m_elinecapBeg, (double) ppen->m_elinecapEnd, (double) ppen->m_elinejoin, (double) ppen->m_epenalign })
            {

               da.add(d);

            }

         }

         return da;

      }


      void append_value(std::string & str, double d)
      {

         str.append((const char *) &d, sizeof(d));

      }


      void copy_brush_settings(::draw2d::brush & brush, const ::draw2d::brush & brushSource)
      {

         brush.m_ebrush = brushSource.m_ebrush;
         brush.m_color = brushSource.m_color;
         brush.m_color1 = brushSource.m_color1;
         brush.m_color2 = brushSource.m_color2;
         brush.m_point1 = brushSource.m_point1;
         brush.m_point2 = brushSource.m_point2;
         brush.m_point = brushSource.m_point;
         brush.m_size = brushSource.m_size;
         brush.m_dRadius = brushSource.m_dRadius;
         brush.m_pimage = brushSource.m_pimage;
         brush.set_modified();

      }


      // Which of a shape step's values are x and y places ('x', 'y') and which are not ('-').
      const char * shape_step_places(int iStep)
      {

         switch (iStep)
         {
         case e_shape_move:
         case e_shape_line:
            return "xy";
         case e_shape_close:
            return "";
         case e_shape_winding:
            return "-";
         case e_shape_arc:
         case e_shape_rounded_rectangle:
            return "xy---";
         case e_shape_rectangle:
         case e_shape_ellipse:
            return "xyxy";
         default:
            return nullptr;
         }

      }


      // The same for the values of a paint key after its opacity and kind.
      const char * paint_places(int iKind)
      {

         switch (iKind)
         {
         case e_paint_key_linear:
            return "xyxy--";
         case e_paint_key_box:
            return "xy-----";
         case e_paint_key_radial:
            return "xy----";
         default:
            return "";
         }

      }


      // Appends the values with their places moved to the device and then by (-x, -y); false
      // when a place in the device is not a float, so GDI+ would not have it exactly.
      bool append_moved_values(std::string & strKey, const double * pd, const char * pszPlaces, const ::geometry2d::matrix & matrix, const ::point_type < int > & point)
      {

         for (; *pszPlaces; pszPlaces++, pd++)
         {

            double d = *pd;

            if (*pszPlaces != '-')
            {

               const bool bX = *pszPlaces == 'x';

               const double dDevice = d + (bX ? matrix.m31 : matrix.m32);

               if ((double) (float) dDevice != dDevice)
               {

                  return false;

               }

               d = dDevice - (bX ? point.x : point.y);

            }

            append_value(strKey, d);

         }

         return true;

      }


      // The place of a shape under a whole-pixel move that lies whole inside the target: its
      // key holds its paint and its steps from the place's point; false for any other shape.
      bool moved_shape_place(::nano2d::shape_cache::place & place, ::draw2d::graphics * pgraphics, const ::numeric_array < double > & daShape, const ::geometry2d::matrix & matrix, const ::numeric_array < double > & daPaint, const ::rectangle_type < double > & rectangleDevice)
      {

         const auto & sizeTarget = pgraphics->m_pimage->m_size;

         // Whole inside the target, so that no place cuts it, and moved by whole pixels.
         if (matrix.m11 != 1.0 || matrix.m12 != 0.0 || matrix.m21 != 0.0 || matrix.m22 != 1.0 || matrix.m31 != std::floor(matrix.m31) || matrix.m32 != std::floor(matrix.m32)
            || !(rectangleDevice.left >= 0.0 && rectangleDevice.top >= 0.0 && rectangleDevice.right <= (double) sizeTarget.cx && rectangleDevice.bottom <= (double) sizeTarget.cy))
         {

            return false;

         }

         place.m_point = { (int) std::floor(rectangleDevice.left), (int) std::floor(rectangleDevice.top) };

         place.m_bMoved = true;

         auto & strKey = place.m_strKey;

         for (double d : { (double) pgraphics->m_ealphamode, (double) pgraphics->m_esmoothmode, (double) pgraphics->m_ecompositingquality })
         {

            append_value(strKey, d);

         }

         if (daPaint.size() < 2)
         {

            return false;

         }

         append_value(strKey, daPaint[0]);

         append_value(strKey, daPaint[1]);

         const char * pszPaintPlaces = paint_places((int) daPaint[1]);

         const ::collection::count iPaintCount = (::collection::count) std::strlen(pszPaintPlaces);

         if (daPaint.size() < 2 + iPaintCount || !append_moved_values(strKey, daPaint.data() + 2, pszPaintPlaces, matrix, place.m_point))
         {

            return false;

         }

         for (::collection::index i = 2 + iPaintCount; i < daPaint.size(); i++)
         {

            append_value(strKey, daPaint[i]);

         }

         for (::collection::index i = 0; i < daShape.size();)
         {

            const int iStep = (int) daShape[i];

            const char * pszPlaces = shape_step_places(iStep);

            if (!pszPlaces || i + 1 + (::collection::count) std::strlen(pszPlaces) > daShape.size())
            {

               return false;

            }

            append_value(strKey, (double) iStep);

            if (!append_moved_values(strKey, daShape.data() + i + 1, pszPlaces, matrix, place.m_point))
            {

               return false;

            }

            i += 1 + (::collection::count) std::strlen(pszPlaces);

         }

         return true;

      }


   } // namespace


   draw2d_context::draw2d_state::draw2d_state() = default;


   draw2d_context::draw2d_state::~draw2d_state() = default;


   draw2d_context::draw2d_context() = default;


   draw2d_context::~draw2d_context() = default;


   void draw2d_context::set_graphics(::draw2d::graphics * pgraphics)
   {

      if (pgraphics == m_pgraphics.get())
      {

         return;

      }

      m_pgraphics = pgraphics;

      m_pgraphics->set_text_rendering_hint(::draw2d::e_text_rendering_hint_clear_type_grid_fit);

      m_pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      m_pstate = create_state();

   }


   void draw2d_context::set_font_sink(::nano2d::font_sink * pfontsink)
   {

      m_pfontsink = pfontsink;

   }


   void draw2d_context::set_shape_cache(::nano2d::shape_cache * pshapecache)
   {

      m_pshapecache = pshapecache;

   }


   void draw2d_context::set_text_masks(::nano2d::text_masks * ptextmasks)
   {

      m_ptextmasks = ptextmasks;

   }


   ::pointer < ::write_text::font > draw2d_context::get_font()
   {

      if (!m_pfontsink)
      {

         return {};

      }

      return m_pfontsink->get_font(m_pstate->font_face, m_pstate->font_size);

   }


   ::pointer < ::draw2d::brush > draw2d_context::create_brush()
   {

      ::pointer < ::draw2d::brush > pbrush;

      ::factory::__øconstruct(m_pgraphics.get(), m_pgraphics->factory_map(), pbrush);

      return pbrush;

   }


   ::pointer < ::nano2d::state > draw2d_context::create_state()
   {

      auto pstate = ::pointer < draw2d_state >::adopt(new draw2d_state());

      ::factory::__øconstruct(m_pgraphics.get(), m_pgraphics->factory_map(), pstate->pen);

      pstate->pen->m_etype = ::draw2d::e_pen_solid;

      pstate->pen->m_dWidth = 1.0;

      pstate->brush = create_brush();

      pstate->brush->m_ebrush = ::draw2d::e_brush_solid;

      return pstate;

   }


   draw2d_context::paint_image * draw2d_context::new_paint_image()
   {

      const int iHandle = m_iNextPaintHandle++;

      auto & paintimage = m_mapPaintImage[iHandle];

      paintimage.handle = iHandle;

      return &paintimage;

   }


   draw2d_context::paint_image & draw2d_context::paint_image_of(int iHandle)
   {

      return m_mapPaintImage[iHandle];

   }


   void draw2d_context::select_font()
   {

      auto pfont = get_font();

      if (pfont)
      {

         m_pgraphics->set(pfont.get());

      }

      m_pfontSelected = pfont;

      m_pstate->line_height = 1.f;

   }


   draw2d_context::draw2d_state * draw2d_context::draw2d_current_state()
   {

      return dynamic_cast < draw2d_state * >(m_pstate.get());

   }


   void draw2d_context::save()
   {

      auto pstatePrevious = draw2d_current_state();

      m_pgraphics->get(pstatePrevious->graphics_transform);

      m_statea.add(pstatePrevious);

      auto pstateNew = create_state();

      auto pstate = dynamic_cast < draw2d_state * >(pstateNew.get());

      // The whole record travels: a new state whose transform, paints and line settings
      // started at zero would collapse every appended point to the origin.
      pstate->copy_record(*pstatePrevious);

      auto & penSource = *pstatePrevious->pen;
      auto & pen = *pstate->pen;
      pen.m_etype = penSource.m_etype;
      pen.m_dWidth = penSource.m_dWidth;
      pen.m_color = penSource.m_color;
      pen.m_pbrush = penSource.m_pbrush;
      pen.m_elinecapBeg = penSource.m_elinecapBeg;
      pen.m_elinecapEnd = penSource.m_elinecapEnd;
      pen.m_elinejoin = penSource.m_elinejoin;
      pen.m_epenalign = penSource.m_epenalign;
      pen.set_modified();

      copy_brush_settings(*pstate->brush, *pstatePrevious->brush);

      pstate->saved_graphics_state = m_pgraphics->save();

      if (pstatePrevious->path)
      {

         ::factory::__øconstruct(m_pgraphics.get(), m_pgraphics->factory_map(), pstate->path);

         auto & pathSource = *pstatePrevious->path;

         // Items are never changed once added, so the copy may share them.
         for (auto & pitem : pathSource.m_itema)
         {

            pstate->path->m_itema.add(pitem.get());

         }

         pstate->path->m_bHasCurrentPoint = pathSource.m_bHasCurrentPoint;
         pstate->path->m_pointBegin = pathSource.m_pointBegin;
         pstate->path->m_pointCurrent = pathSource.m_pointCurrent;
         pstate->path->m_iFillMode = pathSource.m_iFillMode;

         pstate->shape = pstatePrevious->shape;
         pstate->shape_bounds = pstatePrevious->shape_bounds;
         pstate->shape_bounded = pstatePrevious->shape_bounded;

      }

      m_pstate = pstateNew;

   }


   void draw2d_context::restore()
   {

      if (m_statea.is_empty())
      {

         return;

      }

      m_pgraphics->restore(m_pstate->saved_graphics_state);

      m_pstate = m_statea.pop();

      m_pgraphics->set(m_pstate->graphics_transform);

   }


   void draw2d_context::stroke_color(const ::color::color & color)
   {

      auto ppen = draw2d_current_state()->pen.get();

      // A colour ends a gradient that stroke_paint gave the pen.
      ppen->m_etype = ::draw2d::e_pen_solid;

      ppen->m_color = color;

      ppen->set_modified();

   }


   void draw2d_context::stroke_paint(const ::nano2d::paint & paint)
   {

      auto & paintimage = paint_image_of(paint.image);

      if (!paintimage.brush)
      {

         return;

      }

      // Only the pen takes the gradient: the next stroke draws with it once.
      auto ppen = draw2d_current_state()->pen.get();

      ppen->m_pbrush = paintimage.brush;

      ppen->m_etype = ::draw2d::e_pen_brush;

      ppen->set_modified();

   }


   void draw2d_context::fill_color(const ::color::color & color)
   {

      auto pbrush = draw2d_current_state()->brush.get();

      pbrush->m_ebrush = ::draw2d::e_brush_solid;

      pbrush->m_color = color;

      pbrush->set_modified();

      m_iFillPaintHandle = -1;

   }


   void draw2d_context::fill_paint(const ::nano2d::paint & paint)
   {

      if (paint.image > 0 && paint.image < m_iNextPaintHandle)
      {

         m_iFillPaintHandle = paint.image;

      }

   }


   void draw2d_context::stroke_width(float fWidth)
   {

      auto ppen = draw2d_current_state()->pen.get();

      ppen->m_dWidth = fWidth;

      ppen->set_modified();

   }


   void draw2d_context::translate(float x, float y)
   {

      m_pgraphics->prepend(::geometry2d::matrix::translation(x, y));

   }


   void draw2d_context::rotate(float fAngle)
   {

      m_pgraphics->prepend(::geometry2d::matrix::rotation((double) fAngle));

   }


   ::nano2d::paint draw2d_context::linear_gradient(float sx, float sy, float ex, float ey, const ::color::color & color1, const ::color::color & color2)
   {

      auto ppaintimage = new_paint_image();

      ppaintimage->brush = create_brush();

      ppaintimage->brush->create_linear_gradient(::point_type < double >{ sx, sy }, ::point_type < double >{ ex, ey }, color1, color2);

      ppaintimage->key = gradient_key(e_paint_key_linear, { sx, sy, ex, ey }, color1, color2);

      return ::nano2d::paint::from_handle(ppaintimage->handle);

   }


   ::nano2d::paint draw2d_context::box_gradient(float x, float y, float w, float h, float r, float, const ::color::color & color1, const ::color::color & color2)
   {

      auto ppaintimage = new_paint_image();

      ppaintimage->brush = create_brush();

      ppaintimage->brush->create_box_gradient({ x, y }, { w, h }, r, color1, color2);

      ppaintimage->key = gradient_key(e_paint_key_box, { x, y, w, h, r }, color1, color2);

      return ::nano2d::paint::from_handle(ppaintimage->handle);

   }


   ::nano2d::paint draw2d_context::radial_gradient(float cx, float cy, float rx, float ry, const ::color::color & color1, const ::color::color & color2)
   {

      auto ppaintimage = new_paint_image();

      ppaintimage->brush = create_brush();

      ppaintimage->brush->create_radial_gradient(::point_type < double >{ cx - rx, cy - ry }, ::size_type < double >{ 2.0 * rx, 2.0 * ry }, color1, color2);

      ppaintimage->key = gradient_key(e_paint_key_radial, { cx, cy, rx, ry }, color1, color2);

      return ::nano2d::paint::from_handle(ppaintimage->handle);

   }


   ::nano2d::paint draw2d_context::image_pattern_from_image(float x, float y, float w, float h, float, float fAlpha, ::image::image * pimage)
   {

      auto ppaintimage = new_paint_image();

      float fOpacity = fAlpha * 255.f;

      if (fOpacity < 0.f)
      {

         fOpacity = 0.f;

      }
      else if (fOpacity > 255.f)
      {

         fOpacity = 255.f;

      }

      ppaintimage->opacity = (unsigned char) fOpacity;

      ppaintimage->rectangle = { x, y, x + w, y + h };

      ppaintimage->image = pimage;

      return ::nano2d::paint::from_handle(ppaintimage->handle);

   }


   void draw2d_context::scissor(float x, float y, float w, float h)
   {

      m_pgraphics->reset_clip();

      m_pgraphics->intersect_clip(::rectangle_type < double >{ x, y, x + w, y + h });

   }


   void draw2d_context::intersect_scissor(float x, float y, float w, float h)
   {

      m_pgraphics->intersect_clip(::rectangle_type < double >{ x, y, x + w, y + h });

   }


   void draw2d_context::reset_scissor()
   {

      m_pgraphics->reset_clip();

   }


   void draw2d_context::begin_path()
   {

      auto pstate = draw2d_current_state();

      pstate->path.release();

      pstate->shape.set_size(0);

      pstate->shape_bounded = false;

      ::factory::__øconstruct(m_pgraphics.get(), m_pgraphics->factory_map(), pstate->path);

      pstate->path->begin_figure();

   }


   void draw2d_context::move_to(float x, float y)
   {

      auto ppath = draw2d_current_state()->path.get();

      if (ppath)
      {

         note_shape(draw2d_current_state(), { (double) e_shape_move, x, y }, { x, y, x, y });

         ppath->set_current_point({ x, y });

         return;

      }

      m_pgraphics->move_to(x, y);

   }


   void draw2d_context::line_to(float x, float y)
   {

      auto ppath = draw2d_current_state()->path.get();

      if (ppath)
      {

         note_shape(draw2d_current_state(), { (double) e_shape_line, x, y }, { x, y, x, y });

         ppath->line_to({ x, y });

         return;

      }

      m_pgraphics->line_to(x, y);

   }


   void draw2d_context::close_path()
   {

      auto ppath = draw2d_current_state()->path.get();

      if (ppath)
      {

         draw2d_current_state()->shape.add((double) e_shape_close);

         ppath->close_figure();

         return;

      }

      m_pgraphics->close_figure();

   }


   void draw2d_context::path_winding(int iDirection)
   {

      auto ppath = draw2d_current_state()->path.get();

      // The graphics' own figure has no fill mode of its own here.
      if (ppath)
      {

         draw2d_current_state()->shape.add((double) e_shape_winding);

         draw2d_current_state()->shape.add((double) (iDirection != 1));

         ppath->set_fill_mode(iDirection != 1);

      }

   }


   void draw2d_context::arc(float cx, float cy, float r, float a0, float a1, int iDirection)
   {

      const ::rectangle_type < double > rectangle{ cx - r, cy - r, cx + r, cy + r };

      const double dSweep = iDirection != 0 ? (double) a1 - (double) a0 : (double) a0 - (double) a1;

      auto ppath = draw2d_current_state()->path.get();

      if (ppath)
      {

         note_shape(draw2d_current_state(), { (double) e_shape_arc, cx, cy, r, a0, dSweep }, rectangle);

         ppath->add_arc(rectangle, a0, dSweep);

         return;

      }

      m_pgraphics->draw_arc(rectangle, a0, dSweep);

   }


   void draw2d_context::add_or_draw_shape(int iStep, const ::rectangle_type < double > & rectangle, bool (::draw2d::path::* padd)(const ::rectangle_type < double > &), bool (::draw2d::graphics::* pdraw)(const ::rectangle_type < double > &))
   {

      auto pstate = draw2d_current_state();

      if (pstate->path)
      {

         note_shape(pstate, { (double) iStep, rectangle.left, rectangle.top, rectangle.right, rectangle.bottom }, rectangle);

         (pstate->path.get()->*padd)(rectangle);

         return;

      }

      m_pgraphics->set(pstate->brush.get());

      m_pgraphics->set(pstate->pen.get());

      (m_pgraphics.get()->*pdraw)(rectangle);

   }


   void draw2d_context::rect(float x, float y, float w, float h)
   {

      add_or_draw_shape(e_shape_rectangle, { x, y, x + w, y + h }, &::draw2d::path::add_rectangle, &::draw2d::graphics::fill_and_draw_rectangle);

   }


   void draw2d_context::rounded_rect(float x, float y, float w, float h, float r)
   {

      if (2.f * r > w || 2.f * r > h)
      {

         return;

      }

      auto ppath = draw2d_current_state()->path.get();

      if (!ppath)
      {

         return;

      }

      note_shape(draw2d_current_state(), { (double) e_shape_rounded_rectangle, x, y, w, h, r }, { x, y, x + w, y + h });

      ppath->add_round_rectangle({ x, y, x + w, y + h }, r, ::draw2d::e_border_all);

   }


   void draw2d_context::ellipse(float cx, float cy, float rx, float ry)
   {

      add_or_draw_shape(e_shape_ellipse, { cx - rx, cy - ry, cx + rx, cy + ry }, &::draw2d::path::add_ellipse, &::draw2d::graphics::fill_and_draw_ellipse);

   }


   void draw2d_context::fill_with_image(const paint_image & paintimage)
   {

      auto ppath = draw2d_current_state()->path.get();

      ::draw2d::save_context savecontext(m_pgraphics.get());

      m_pgraphics->intersect_clip(ppath);

      m_pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      m_pgraphics->set_compositing_quality(::draw2d::e_compositing_quality_high_quality);

      ::image::image_drawing imagedrawing;

      imagedrawing.m_rectangleTarget = paintimage.rectangle;

      imagedrawing.m_pimagesource = paintimage.image.get();

      imagedrawing.m_colorfilter.m_uOpacity = paintimage.opacity;

      m_pgraphics->draw(imagedrawing);

   }


   void draw2d_context::fill()
   {

      auto pstate = draw2d_current_state();

      const int iHandle = m_iFillPaintHandle;

      m_iFillPaintHandle = -1;

      if (!pstate->path)
      {

         return;

      }

      if (iHandle == -1)
      {

         m_pgraphics->set(pstate->brush.get());

         if (!draw_cached_shape(solid_brush_key(pstate->brush.get()), pstate->brush.get(), nullptr))
         {

            m_pgraphics->fill_path(pstate->path.get());

         }

         return;

      }

      auto & paintimage = paint_image_of(iHandle);

      if (paintimage.brush)
      {

         m_pgraphics->set(paintimage.brush.get());

         if (!draw_cached_shape(paintimage.key, paintimage.brush.get(), nullptr))
         {

            m_pgraphics->fill_path(pstate->path.get());

         }

         return;

      }

      if (paintimage.image)
      {

         fill_with_image(paintimage);

      }

   }


   void draw2d_context::stroke()
   {

      auto pstate = draw2d_current_state();

      if (!pstate->path)
      {

         return;

      }

      m_pgraphics->set(pstate->pen.get());

      if (!draw_cached_shape(solid_pen_key(pstate->pen.get()), nullptr, pstate->pen.get()))
      {

         m_pgraphics->draw_path(pstate->path.get());

      }

   }


   bool draw2d_context::begin_cache_key(std::string & strKey, ::geometry2d::matrix & matrix)
   {

      if (!m_pshapecache || ::is_null(m_pgraphics->m_pimage) || !m_pgraphics->get_os_matrix(matrix))
      {

         return false;

      }

      const auto & sizeTarget = m_pgraphics->m_pimage->m_size;

      // The target's size too: a shape cut at a smaller target's edge is not whole on a larger one.
      for (double d : { matrix.m11, matrix.m12, matrix.m21, matrix.m22, matrix.m31, matrix.m32, (double) m_pgraphics->m_ealphamode, (double) m_pgraphics->m_esmoothmode, (double) m_pgraphics->m_ecompositingquality, (double) m_pgraphics->m_etextrenderinghint, (double) sizeTarget.cx, (double) sizeTarget.cy })
      {

         append_value(strKey, d);

      }

      return true;

   }


   ::rectangle_type < double > draw2d_context::device_bounds(const ::geometry2d::matrix & matrix, const ::rectangle_type < double > & bounds, double dPad)
   {

      ::rectangle_type < double > rectangleDevice{ 1e300, 1e300, -1e300, -1e300 };

      for (auto point : { ::point_type < double >{ bounds.left, bounds.top }, ::point_type < double >{ bounds.right, bounds.top }, ::point_type < double >{ bounds.left, bounds.bottom }, ::point_type < double >{ bounds.right, bounds.bottom } })
      {

         matrix.transform(point.x, point.y);

         rectangleDevice.left = std::min(rectangleDevice.left, point.x);
         rectangleDevice.top = std::min(rectangleDevice.top, point.y);
         rectangleDevice.right = std::max(rectangleDevice.right, point.x);
         rectangleDevice.bottom = std::max(rectangleDevice.bottom, point.y);

      }

      rectangleDevice.left -= dPad;
      rectangleDevice.top -= dPad;
      rectangleDevice.right += dPad;
      rectangleDevice.bottom += dPad;

      return rectangleDevice;

   }


   double draw2d_context::device_scale(const ::geometry2d::matrix & matrix)
   {

      return std::max(std::fabs(matrix.m11) + std::fabs(matrix.m21), std::fabs(matrix.m12) + std::fabs(matrix.m22));

   }


   bool draw2d_context::draw_cached_shape(const ::numeric_array < double > & daPaint, ::draw2d::brush * pbrush, ::draw2d::pen * ppen)
   {

      auto pstate = draw2d_current_state();

      std::string strKey;

      ::geometry2d::matrix matrix;

      if (daPaint.is_empty() || !pstate->shape_bounded || !begin_cache_key(strKey, matrix))
      {

         return false;

      }

      for (double d : daPaint)
      {

         append_value(strKey, d);

      }

      for (double d : pstate->shape)
      {

         append_value(strKey, d);

      }

      // Room for the outline, its joins and the rasteriser's rounding.
      const double dPad = 2.0 + (ppen ? 5.0 * ppen->m_dWidth * device_scale(matrix) : 0.0);

      const auto rectangleDevice = device_bounds(matrix, pstate->shape_bounds, dPad);

      ::nano2d::shape_cache::place place;

      if (!moved_shape_place(place, m_pgraphics.get(), pstate->shape, matrix, daPaint, rectangleDevice))
      {

         place = { strKey, { 0, 0 }, false };

      }

      if (daPaint[0] == 1.0 && m_pshapecache->draw(m_pgraphics.get(), place, rectangleDevice, pstate->path.get(), pbrush, ppen))
      {

         return true;

      }

      // A translucent solid fill or outline on pixels other than the recorded ones is blended
      // from what the back-end gave it before, when it can be.
      const bool bBlendable = daPaint[0] != 1.0 && (pbrush ? pbrush->m_ebrush == ::draw2d::e_brush_solid : ppen->m_etype == ::draw2d::e_pen_solid);

      // The colour's blending does not hang on the shape's place nor on its outline.
      std::string strColorKey;

      if (bBlendable)
      {

         for (double d : { (double) m_pgraphics->m_ealphamode, (double) m_pgraphics->m_esmoothmode, (double) m_pgraphics->m_ecompositingquality, color_value(pbrush ? pbrush->m_color : ppen->m_color) })
         {

            append_value(strColorKey, d);

         }

      }

      // A gradient of one alpha over opaque pixels is blended from its opaque twin's pixels.
      const bool bTintable = daPaint[0] != 1.0 && pbrush && daPaint.size() >= 2 && daPaint[1] >= (double) e_paint_key_linear
         && pbrush->m_color1.m_uchAlpha == pbrush->m_color2.m_uchAlpha && pbrush->m_color1.m_uchAlpha != 0;

      m_pshapecache->draw_recorded(m_pgraphics.get(), strKey, rectangleDevice, [this, pstate, pbrush, ppen, bBlendable, bTintable, &place, &strColorKey, &rectangleDevice]()
      {

         if (bBlendable && m_pshapecache->draw_blended(m_pgraphics.get(), place, strColorKey, rectangleDevice, pstate->path.get(), pbrush, ppen))
         {

            return;

         }

         if (bTintable && m_pshapecache->draw_tinted(m_pgraphics.get(), place, rectangleDevice, pstate->path.get(), pbrush->m_color1.m_uchAlpha, [this, pbrush]()
         {

            auto pbrushOpaque = create_brush();

            copy_brush_settings(*pbrushOpaque, *pbrush);

            pbrushOpaque->m_color1.m_uchAlpha = 255;

            pbrushOpaque->m_color2.m_uchAlpha = 255;

            return pbrushOpaque;

         }))
         {

            return;

         }

         if (pbrush)
         {

            m_pgraphics->fill_path(pstate->path.get());

         }
         else
         {

            m_pgraphics->draw_path(pstate->path.get());

         }

      });

      return true;

   }


   void draw2d_context::font_size(float fSize)
   {

      m_pstate->font_size = fSize;

   }


   int stored_text_align(int iAlign)
   {

      const int iHorizontal = (iAlign & 2) ? 32 : ((iAlign & 4) ? 8 : 1);

      const int iVertical = (iAlign & 16) ? 16 : ((iAlign & 8) ? 2 : 4);

      return iHorizontal + iVertical;

   }


   void draw2d_context::text_align(int iAlign)
   {

      m_pstate->text_align = stored_text_align(iAlign);

   }


   void draw2d_context::font_face(const ::string & strFace)
   {

      m_pstate->font_face = strFace;

   }


   void draw2d_context::state_switch(bool bOn)
   {

      m_pstate->switch_on = bOn;

   }


   void draw2d_context::draw_image(float x, float y, float w, float h, ::image::image * pimage)
   {

      m_pgraphics->set_compositing_quality(::draw2d::e_compositing_quality_high_quality);

      ::image::image_drawing imagedrawing;

      imagedrawing.m_rectangleTarget = { x, y, x + w, y + h };

      imagedrawing.m_pimagesource = pimage;

      m_pgraphics->draw(imagedrawing);

   }


} // namespace nano2d
