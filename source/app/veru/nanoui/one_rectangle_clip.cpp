#include "veru/nanoui/one_rectangle_clip.h"

#include "veru/draw2d/graphics.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/widget.h"
#include "veru/user/interaction/redraw.h"

#include <algorithm>


namespace nanoui
{


   namespace
   {


      // Farther than any widget draws past its rectangle (a pop-up's shadow: 10 pixels).
      constexpr int DRAWING_MARGIN = 32;


   } // namespace


   one_rectangle_clip::one_rectangle_clip(::nanoui::Widget * pwidget, ::nano2d::context * pcontext)
   {

      auto pdraw2dcontext = dynamic_cast < ::nano2d::draw2d_context * >(pcontext);

      auto pscreen = pwidget->screen();

      if (!pdraw2dcontext || !pscreen || pscreen->m_bClipOneRectangle || !pdraw2dcontext->m_pgraphics || !pdraw2dcontext->m_pgraphics->m_predraw)
      {

         return;

      }

      auto pgraphics = pdraw2dcontext->m_pgraphics.get();

      const auto & rectangles = pgraphics->m_predraw->m_rectanglea;

      if (rectangles.size() < 2)
      {

         return;

      }

      auto rectangle = pwidget->host_rectangle();

      rectangle = { rectangle.left - DRAWING_MARGIN, rectangle.top - DRAWING_MARGIN, rectangle.right + DRAWING_MARGIN, rectangle.bottom + DRAWING_MARGIN };

      auto meets = [&rectangle](const ::rectangle_type < int > & rectanglePainting)
      {

         return rectanglePainting.left < rectangle.right && rectangle.left < rectanglePainting.right && rectanglePainting.top < rectangle.bottom && rectangle.top < rectanglePainting.bottom;

      };

      if (std::count_if(rectangles.begin(), rectangles.end(), meets) != 1)
      {

         return;

      }

      pdraw2dcontext->save();

      if (!pgraphics->clip_to_device_rectangle(*std::find_if(rectangles.begin(), rectangles.end(), meets)))
      {

         pdraw2dcontext->restore();

         return;

      }

      m_pcontext = pdraw2dcontext;

      m_pbNarrowed = &pscreen->m_bClipOneRectangle;

      *m_pbNarrowed = true;

   }


   one_rectangle_clip::~one_rectangle_clip()
   {

      if (!m_pcontext)
      {

         return;

      }

      m_pcontext->restore();

      *m_pbNarrowed = false;

   }


} // namespace nanoui
