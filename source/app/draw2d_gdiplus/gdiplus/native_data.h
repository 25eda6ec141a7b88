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
