#include "veru/draw2d/draw_context.h"
#include "veru/draw2d/graphics.h"
#include "veru/user/interaction/interaction.h"


namespace aura
{


   draw_context::draw_context() = default;


   draw_context::~draw_context() = default;


   bool draw_context::flag_b()
   {

      return m_bFlagB;

   }


   bool draw_context::has_current_item()
   {

      return m_bCurrentItem;

   }


   void draw_context::draw_with(::pointer < ::draw2d::graphics > & pgraphics, ::user::interaction * pinteraction)
   {

      ::aura::simple_chain < ::aura::draw_context > * plink = pgraphics.get();

      while (plink->m_pnext)
      {

         plink = plink->m_pnext;

      }

      plink->m_pnext = this;

      // Unlinked on every way out, so that no graphics keeps a context that is gone.
      struct unlink
      {

         ::draw2d::graphics * m_pgraphics;
         ::aura::draw_context * m_pdrawcontext;

         ~unlink()
         {

            ::aura::simple_chain < ::aura::draw_context > * plink = m_pgraphics;

            while (plink->m_pnext && plink->m_pnext != m_pdrawcontext)
            {

               plink = plink->m_pnext;

            }

            if (plink->m_pnext == m_pdrawcontext)
            {

               plink->m_pnext = m_pdrawcontext->m_pnext;

            }

         }

      };

      unlink unlinkOnExit{ pgraphics.get(), this };

      pinteraction->_001OnDraw(pgraphics.get());

   }


} // namespace aura
