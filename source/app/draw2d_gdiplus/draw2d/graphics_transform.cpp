#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "veru/exception/throw_exception.h"


namespace draw2d_gdiplus
{


   bool graphics::get_os_matrix(::geometry2d::matrix & matrix)
   {

      auto pgraphics = surface_or_throw();

      GpMatrix * pmatrix = nullptr;

      GdipCreateMatrix(&pmatrix);

      auto iStatus = GdipGetWorldTransform(pgraphics, pmatrix);

      if (iStatus != Ok)
      {

         GdipDeleteMatrix(pmatrix);

         record_or_throw(iStatus);

      }

      REAL fa[6] = {};

      GdipGetMatrixElements(pmatrix, fa);

      GdipDeleteMatrix(pmatrix);

      matrix = {};

      matrix.assign_float_elements(fa);

      return true;

   }


   bool graphics::set_os_matrix(const ::geometry2d::matrix & matrix)
   {

      if (!m_pgraphics)
      {

         return false;

      }

      GpMatrix * pmatrix = nullptr;

      GdipCreateMatrix2((REAL) matrix.m11, (REAL) matrix.m12, (REAL) matrix.m21, (REAL) matrix.m22, (REAL) matrix.m31, (REAL) matrix.m32, &pmatrix);

      record(GdipSetWorldTransform(m_pgraphics, pmatrix));

      GdipDeleteMatrix(pmatrix);

      return true;

   }


} // namespace draw2d_gdiplus
