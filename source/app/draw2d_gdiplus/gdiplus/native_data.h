#pragma once


#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/draw2d/object.h"
#include "veru/geometry/point_type.h"

#include <vector>


namespace draw2d_gdiplus
{


   // The native object a drawing object realised for the context (null for a null object).
   template < typename NATIVE >
   NATIVE * native_of(::draw2d::object * pobject, ::draw2d::graphics * pgraphics)
   {

      if (::is_null(pobject))
      {

         return nullptr;

      }

      if (!pobject->is_current(0))
      {

         pobject->defer_update(pgraphics, 0);

      }

      return (NATIVE *) pobject->os_data(0);

   }


   // A family's design units for a style.
   struct design_metrics
   {

      UINT16 m_uEmHeight = 0;
      UINT16 m_uCellAscent = 0;
      UINT16 m_uCellDescent = 0;
      UINT16 m_uLineSpacing = 0;

   };


   inline design_metrics family_design_metrics(GpFontFamily * pfamily, INT iStyle)
   {

      design_metrics metrics;

      GdipGetEmHeight(pfamily, iStyle, &metrics.m_uEmHeight);

      GdipGetCellAscent(pfamily, iStyle, &metrics.m_uCellAscent);

      GdipGetCellDescent(pfamily, iStyle, &metrics.m_uCellDescent);

      GdipGetLineSpacing(pfamily, iStyle, &metrics.m_uLineSpacing);

      return metrics;

   }


   inline std::vector < PointF > single_precision(const ::point_type < double > * ppoints, long long iCount)
   {

      std::vector < PointF > points((size_t) (iCount > 0 ? iCount : 0));

      for (long long i = 0; i < iCount; i++)
      {

         points[(size_t) i] = PointF((REAL) ppoints[i].x, (REAL) ppoints[i].y);

      }

      return points;

   }


} // namespace draw2d_gdiplus
