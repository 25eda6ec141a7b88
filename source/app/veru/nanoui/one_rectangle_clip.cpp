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


      // Where the widget's drawing is clipped alike by the one rectangle and by all of them:
      // one that holds the whole of it, or the only one it meets; null for none.
      const ::rectangle_type < int > * clipping_alike(const std::vector < ::rectangle_type < int > > & rectangles, const ::rectangle_type < int > & rectangleDrawn)
      {

         auto iterator = std::find_if(rectangles.begin(), rectangles.end(), [&](const ::rectangle_type < int > & rectangle) { return rectangle.holds(rectangleDrawn); });

         if (iterator != rectangles.end())
         {

            return &*iterator;

         }

         auto meets = [&](const ::rectangle_type < int > & rectangle) { return rectangle.meets(rectangleDrawn); };

         if (std::count_if(rectangles.begin(), rectangles.end(), meets) != 1)
         {

            return nullptr;

         }

         return &*std::find_if(rectangles.begin(), rectangles.end(), meets);

      }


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

      auto prectangle = clipping_alike(rectangles, pwidget->host_rectangle().inflated_by(pwidget->drawing_margin()));

      if (!prectangle)
      {

         return;

      }

      pdraw2dcontext->save();

      if (!pgraphics->clip_to_device_rectangle(*prectangle))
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
