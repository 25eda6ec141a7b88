#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"

#include <benchmark/benchmark.h>

#include <algorithm>


void draw2d_gdiplus_factory(::factory::factory * pfactory);


namespace
{


   // An 8K raster of 60 x 34 cabinets of 128 px (the last row runs past the bottom edge).
   constexpr int g_iWidth = 7680;
   constexpr int g_iHeight = 4320;
   constexpr int g_iCabinet = 128;
   constexpr int g_iColumns = 60;
   constexpr int g_iRows = 34;

   enum enum_part : long long
   {
      e_part_fill = 1,
      e_part_border = 2,
      e_part_circle = 4,
      e_part_diagonal = 8,
      e_part_all = 15,
      // Not a part: the frame drawn without anti-aliasing.
      e_part_aliased = 16,
   };


   class led_wall
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimage;
      ::pointer < ::draw2d::brush > m_pbrush;
      ::pointer < ::draw2d::pen > m_ppen;


      led_wall()
      {

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         make(m_pdraw2d);

         make(m_pimage);

         m_pimage->create({ g_iWidth, g_iHeight });

         make(m_pbrush);

         make(m_ppen);

         m_ppen->create_solid(2.0, ::color::color(255, 255, 255));

      }


      template < typename TYPE >
      void make(::pointer < TYPE > & p)
      {

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), p);

      }


      static ::color::color cabinet_color(int iColumn, int iRow)
      {

         return ::color::color((unsigned char) (iColumn * 4), (unsigned char) (iRow * 7), (unsigned char) ((iColumn + iRow) * 3), 255);

      }


      void draw(long long eparts)
      {

         auto pgraphics = m_pimage->get_graphics();

         pgraphics->set(m_ppen.get());

         pgraphics->set_smooth_mode((eparts & e_part_aliased) ? ::draw2d::e_smooth_mode_none : ::draw2d::e_smooth_mode_antialias_8x8);

         for (int iRow = 0; iRow < g_iRows; iRow++)
         {

            for (int iColumn = 0; iColumn < g_iColumns; iColumn++)
            {

               double l = iColumn * g_iCabinet, t = iRow * g_iCabinet;

               double r = l + g_iCabinet, b = t + g_iCabinet;

               if (eparts & e_part_fill)
               {

                  m_pbrush->create_solid(cabinet_color(iColumn, iRow));

                  pgraphics->fill_rectangle(::rectangle_type < double >{ l, t, r, b }, m_pbrush.get());

               }

               if (eparts & e_part_border)
               {

                  pgraphics->draw_rectangle(::rectangle_type < double >{ l + 1.0, t + 1.0, r - 1.0, b - 1.0 }, m_ppen.get());

               }

               if (eparts & e_part_circle)
               {

                  pgraphics->draw_ellipse(::rectangle_type < double >{ l + 32.0, t + 32.0, r - 32.0, b - 32.0 });

               }

               if (eparts & e_part_diagonal)
               {

                  pgraphics->draw_line(l, t, r, b, m_ppen.get());

                  pgraphics->draw_line(r, t, l, b, m_ppen.get());

               }

            }

         }

         pgraphics->sync();

      }


      // The same fills straight into the pixel buffer, as the reference.
      void fill_plainly()
      {

         for (int iRow = 0; iRow < g_iRows; iRow++)
         {

            for (int iColumn = 0; iColumn < g_iColumns; iColumn++)
            {

               auto color = cabinet_color(iColumn, iRow);

               unsigned int uPixel = 0xFF000000u | ((unsigned int) color.m_uchRed << 16) | ((unsigned int) color.m_uchGreen << 8) | color.m_uchBlue;

               int yEnd = std::min((iRow + 1) * g_iCabinet, g_iHeight);

               for (int y = iRow * g_iCabinet; y < yEnd; y++)
               {

                  auto p = m_pimage->pixel_address(iColumn * g_iCabinet, y);

                  for (int x = 0; x < g_iCabinet; x++)
                  {

                     p[x] = uPixel;

                  }

               }

            }

         }

      }


   };


   led_wall & wall()
   {

      static led_wall * s_pwall = new led_wall();

      return *s_pwall;

   }


   // Argument: the parts drawn (1 fills, 2 borders, 4 circles, 8 diagonals; 15 the whole frame; +16 aliased).
   void LedWallFrameGdiplus(benchmark::State & state)
   {

      auto & w = wall();

      for (auto _ : state)
      {

         w.draw(state.range(0));

      }

   }


   void LedWallFillsPlainLoop(benchmark::State & state)
   {

      auto & w = wall();

      for (auto _ : state)
      {

         w.fill_plainly();

         benchmark::DoNotOptimize(w.m_pimage->m_pimage32);

      }

   }


} // namespace


BENCHMARK(LedWallFrameGdiplus)->Arg(e_part_all)->Arg(e_part_fill)->Arg(e_part_border)->Arg(e_part_circle)->Arg(e_part_diagonal)->Arg(e_part_all | e_part_aliased)->Arg(e_part_fill | e_part_aliased)->Unit(benchmark::kMillisecond);
BENCHMARK(LedWallFillsPlainLoop)->Unit(benchmark::kMillisecond);
