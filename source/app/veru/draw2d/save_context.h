#pragma once


#include "veru/geometry/matrix.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/size_type.h"


namespace draw2d
{


   class graphics;


   // Saves a context's coordinate state with the back-end's own and restores both when it
   // goes out of scope, unless its owner restored them already.
   class save_context
   {
   public:


      ::draw2d::graphics * m_pgraphics = nullptr;
      int m_iSavedState = -1;
      ::size_type < double > m_sizeScale{ 1.0, 1.0 };
      ::point_type < double > m_pointOrigin;
      ::geometry2d::matrix m_matrixUser;
      bool m_bRestored = false;


      explicit save_context(::draw2d::graphics * pgraphics);
      ~save_context();

      save_context(const save_context &) = delete;
      save_context & operator = (const save_context &) = delete;


      // 0 without a context.
      int restore();


   };


} // namespace draw2d
