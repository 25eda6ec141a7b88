#include "veru/draw2d/save_context.h"
#include "veru/draw2d/graphics.h"


namespace draw2d
{


   save_context::save_context(::draw2d::graphics * pgraphics)
   {

      if (::is_null(pgraphics))
      {

         return;

      }

      m_pgraphics = pgraphics;

      try
      {

         m_iSavedState = pgraphics->save();

         m_sizeScale = { pgraphics->m_dScaleX, pgraphics->m_dScaleY };

         m_pointOrigin = pgraphics->m_pointOrigin;

         m_matrixUser = pgraphics->m_matrixUser;

      }
      catch (...)
      {

         // What was read so far is restored.

      }

   }


   save_context::~save_context()
   {

      if (!m_bRestored)
      {

         try
         {

            restore();

         }
         catch (...)
         {

         }

      }

   }


   int save_context::restore()
   {

      m_bRestored = true;

      if (!m_pgraphics)
      {

         return 0;

      }

      m_pgraphics->restore(m_iSavedState);

      m_pgraphics->m_dScaleX = m_sizeScale.cx;

      m_pgraphics->m_dScaleY = m_sizeScale.cy;

      m_pgraphics->m_matrixUser = m_matrixUser;

      m_pgraphics->m_pointOrigin = m_pointOrigin;

      m_pgraphics->update_matrix();

      return 1;

   }


} // namespace draw2d
