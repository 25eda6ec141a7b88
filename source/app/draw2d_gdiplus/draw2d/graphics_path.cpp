#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/exception/throw_exception.h"


namespace draw2d_gdiplus
{


   void graphics::delete_paths()
   {

      abort_path();

      if (m_ppathFinished)
      {

         GdipDeletePath(m_ppathFinished);

         m_ppathFinished = nullptr;

      }

   }


   void graphics::record_or_throw(int iStatus)
   {

      if (iStatus != Ok)
      {

         record(iStatus);

         ::throw_plain_exception();

      }

   }


   ::Gdiplus::GpPath * graphics::native_path_or_throw(::draw2d::path * ppath)
   {

      auto ppathNative = native_of < GpPath >(ppath, this);

      if (!ppathNative)
      {

         ::throw_plain_exception();

      }

      return ppathNative;

   }


   void graphics::abort_path()
   {

      if (m_ppathBuilding)
      {

         GdipDeletePath(m_ppathBuilding);

         m_ppathBuilding = nullptr;

      }

   }


   int graphics::begin_path()
   {

      abort_path();

      return GdipCreatePath(FillModeAlternate, &m_ppathBuilding);

   }


   int graphics::close_figure()
   {

      record_or_throw(GdipClosePathFigure(m_ppathBuilding));

      return 0;

   }


   void * graphics::end_path()
   {

      if (!m_ppathBuilding)
      {

         ::throw_plain_exception();

      }

      if (m_ppathFinished)
      {

         GdipDeletePath(m_ppathFinished);

      }

      m_ppathFinished = m_ppathBuilding;

      m_ppathBuilding = nullptr;

      return m_ppathFinished;

   }


   int graphics::fill_path()
   {

      record_or_throw(GdipFillPath(m_pgraphics, native_of < GpBrush >(m_pbrush, this), m_ppathBuilding));

      return 0;

   }


   int graphics::flatten_path()
   {

      record_or_throw(GdipFlattenPath(m_ppathBuilding, nullptr, 0.25f));

      return 0;

   }


   int graphics::widen_path()
   {

      return GdipWidenPath(m_ppathBuilding, native_of < GpPen >(m_ppen, this), nullptr, 0.25f);

   }


   int graphics::stroke_path()
   {

      auto iStatus = GdipDrawPath(m_pgraphics, native_of < GpPen >(m_ppen, this), m_ppathFinished);

      record(iStatus);

      return iStatus;

   }


   int graphics::stroke_and_fill_path()
   {

      record(GdipFillPath(m_pgraphics, native_of < GpBrush >(m_pbrush, this), m_ppathFinished));

      return stroke_path();

   }


   void graphics::check_path_target()
   {

      surface_or_throw();

   }


   bool graphics::draw_path(::draw2d::path * ppath)
   {

      if (draw_path_in_pieces(ppath, m_ppen.get()) || draw_large_opaque_stroke(ppath, m_ppen.get()))
      {

         return true;

      }

      auto ppen = native_of < GpPen >(m_ppen, this);

      if (!ppen)
      {

         ::throw_plain_exception();

      }

      auto iStatus = GdipDrawPath(m_pgraphics, ppen, native_path_or_throw(ppath));

      record(iStatus);

      return iStatus == Ok;

   }


   bool graphics::draw_path(::draw2d::path * ppath, ::draw2d::pen * ppen)
   {

      if (draw_path_in_pieces(ppath, ppen) || draw_large_opaque_stroke(ppath, ppen))
      {

         return true;

      }

      auto iStatus = GdipDrawPath(m_pgraphics, native_of < GpPen >(ppen, this), native_of < GpPath >(ppath, this));

      record(iStatus);

      return iStatus == Ok;

   }


   bool graphics::fill_path(::draw2d::path * ppath)
   {

      if (fill_opaque_rectangles(ppath, m_pbrush.get()))
      {

         return true;

      }

      auto pbrush = native_of < GpBrush >(m_pbrush, this);

      if (!pbrush)
      {

         return false;

      }

      auto iStatus = GdipFillPath(m_pgraphics, pbrush, native_of < GpPath >(ppath, this));

      record(iStatus);

      return iStatus == Ok;

   }


   bool graphics::fill_path(::draw2d::path * ppath, ::draw2d::brush * pbrush)
   {

      if (::is_null(ppath) || ::is_null(pbrush))
      {

         ::throw_plain_exception();

      }

      auto pgraphics = surface_or_throw();

      if (fill_opaque_rectangles(ppath, pbrush))
      {

         return true;

      }

      auto pbrushNative = native_of < GpBrush >(pbrush, this);

      if (!pbrushNative)
      {

         ::throw_plain_exception();

      }

      auto iStatus = GdipFillPath(pgraphics, pbrushNative, native_path_or_throw(ppath));

      record(iStatus);

      return iStatus == Ok;

   }


} // namespace draw2d_gdiplus
