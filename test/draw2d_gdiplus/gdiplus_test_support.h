#pragma once


#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "veru/collection/pointer_array.h"
#include "veru/color/color.h"
#include "veru/draw2d/clip_item.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"

// GDI+ with its names in scope, as the component's own sources see it.
#include "draw2d_gdiplus/gdiplus/gdiplus.h"

#include <functional>
#include <vector>


void draw2d_gdiplus_factory(::factory::factory * pfactory);


namespace draw2d_gdiplus_test
{


   // A system whose factory holds this component's items, a department keeping GDI+ started
   // and a transparent image drawn through its own context.
   class fixture
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimage;


      // A given system (made with new) is the one the fixture holds.
      explicit fixture(int cx = 64, int cy = 32, ::platform::system * psystemNew = nullptr) :
         m_psystem(::pointer < ::platform::system >::adopt(psystemNew ? psystemNew : new ::platform::system()))
      {

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         m_pdraw2d = make < ::draw2d::draw2d >();

         m_pimage = make < ::image::image >();

         m_pimage->create({ cx, cy });

      }


      template < typename TYPE >
      ::pointer < TYPE > make()
      {

         ::pointer < TYPE > p;

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), p);

         return p;

      }


      ::draw2d::graphics * graphics() { return m_pimage->get_graphics(); }


      Gdiplus::GpGraphics * native_graphics() { return (Gdiplus::GpGraphics *) graphics()->os_data(0); }


      // Premultiplied B, G, R, A of a pixel, after GDI+ finished drawing.
      unsigned int pixel(int x, int y)
      {

         graphics()->sync();

         return *m_pimage->pixel_address(x, y);

      }


      unsigned int alpha(int x, int y) { return pixel(x, y) >> 24; }


      int lit_pixels(int xLeft, int yTop, int xRight, int yBottom)
      {

         int iCount = 0;

         for (int y = yTop; y < yBottom; y++)
         {

            for (int x = xLeft; x < xRight; x++)
            {

               iCount += alpha(x, y) != 0;

            }

         }

         return iCount;

      }


   };


   // A drawing and its GDI+ reference: the same background and set-up, and a solid pen each.
   inline void prepare_twins(fixture & fixtureDrawn, fixture & fixtureReference, const std::function < void(::draw2d::graphics *) > & setup, double dWidth, const ::color::color & color, ::pointer < ::draw2d::pen > (&ppens)[2])
   {

      int i = 0;

      for (auto p : { &fixtureDrawn, &fixtureReference })
      {

         p->m_pimage->fill_byte(0x11);

         if (setup)
         {

            setup(p->graphics());

         }

         ppens[i] = p->make < ::draw2d::pen >();

         ppens[i]->create_solid(dWidth, color);

         i++;

      }

   }


   // The clip a frame of several redraw rectangles sets: their union.
   inline void clip_by_rectangles(::draw2d::graphics * pgraphics, const std::vector < ::rectangle_type < int > > & rectangles)
   {

      ::pointer_array < ::draw2d::clip_item > clipitema;

      for (auto & rectangle : rectangles)
      {

         clipitema.add(::pointer < ::draw2d::clip_item >::adopt(new ::draw2d::clip_rectangle(rectangle)));

      }

      pgraphics->intersect_clip(clipitema);

   }


} // namespace draw2d_gdiplus_test
