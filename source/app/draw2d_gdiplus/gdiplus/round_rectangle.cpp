#include "draw2d_gdiplus/gdiplus/round_rectangle.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"


namespace draw2d_gdiplus
{


   void add_round_rectangle(::Gdiplus::GpPath * ppath, double dLeft, double dTop, double dRight, double dBottom, double dRadius)
   {

      auto fDiameter = (REAL) (dRadius * 2.0);

      GdipStartPathFigure(ppath);

      if (fDiameter <= 0.0f)
      {

         GdipAddPathRectangle(ppath, (REAL) dLeft, (REAL) dTop, (REAL) (dRight - dLeft), (REAL) (dBottom - dTop));

         GdipClosePathFigure(ppath);

         return;

      }

      GdipAddPathArc(ppath, (REAL) (dRight - fDiameter), (REAL) dTop, fDiameter, fDiameter, 270.0f, 90.0f);

      GdipAddPathArc(ppath, (REAL) (dRight - fDiameter), (REAL) (dBottom - fDiameter), fDiameter, fDiameter, 0.0f, 90.0f);

      GdipAddPathArc(ppath, (REAL) dLeft, (REAL) (dBottom - fDiameter), fDiameter, fDiameter, 90.0f, 90.0f);

      GdipAddPathArc(ppath, (REAL) dLeft, (REAL) dTop, fDiameter, fDiameter, 180.0f, 90.0f);

      GdipClosePathFigure(ppath);

   }


} // namespace draw2d_gdiplus
