#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/write_text/font.h"

#include <benchmark/benchmark.h>

#include <vector>


void draw2d_gdiplus_factory(::factory::factory * pfactory);


namespace
{


   // The cabinet labels of an 8K raster of 60 x 34 cabinets of 128 px: "A1" to "BH34".
   constexpr int g_iLabelColumns = 60;
   constexpr int g_iLabelRows = 34;
   constexpr int g_iLabelCabinet = 128;


   ::string column_name(int iColumn)
   {

      ::string str;

      if (iColumn >= 26)
      {

         char sz[2] = { (char) ('A' + iColumn / 26 - 1), 0 };

         str.append(sz);

      }

      char sz[2] = { (char) ('A' + iColumn % 26), 0 };

      str.append(sz);

      return str;

   }


   class label_wall
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimage;
      ::pointer < ::write_text::font > m_pfont;
      std::vector < ::string > m_straLabel;


      label_wall()
      {

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pimage);

         m_pimage->create({ g_iLabelColumns * g_iLabelCabinet, 4320 });

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pfont);

         m_pfont->set_family_name("DejaVu Sans");

         m_pfont->set_size(40LL, ::write_text::e_unit_pixel);

         auto pgraphics = m_pimage->get_graphics();

         pgraphics->set_font(m_pfont);

         pgraphics->set_solid_brush(::color::color(255, 255, 255));

         for (int iRow = 0; iRow < g_iLabelRows; iRow++)
         {

            for (int iColumn = 0; iColumn < g_iLabelColumns; iColumn++)
            {

               ::string str(column_name(iColumn));

               str.append_int(iRow + 1);

               m_straLabel.push_back(str);

            }

         }

      }


      void draw()
      {

         auto pgraphics = m_pimage->get_graphics();

         for (int i = 0; i < (int) m_straLabel.size(); i++)
         {

            double l = (i % g_iLabelColumns) * g_iLabelCabinet, t = (i / g_iLabelColumns) * g_iLabelCabinet;

            ::rectangle_type < double > rectangle{ l, t, l + g_iLabelCabinet, t + g_iLabelCabinet };

            pgraphics->draw_text(m_straLabel[(size_t) i], rectangle, (::enum_align) (::e_align_horizontal_center | ::e_align_vertical_center), ::e_draw_text_single_line);

         }

         pgraphics->sync();

      }


      double measure()
      {

         auto pgraphics = m_pimage->get_graphics();

         double d = 0.0;

         for (auto & str : m_straLabel)
         {

            d += pgraphics->get_text_extent(str).cx;

         }

         return d;

      }


   };


   label_wall & labels()
   {

      static label_wall * s_plabels = new label_wall();

      return *s_plabels;

   }


   void LedWallLabelsDrawn(benchmark::State & state)
   {

      auto & w = labels();

      for (auto _ : state)
      {

         w.draw();

      }

   }


   // Argument 1: the font's text cache holds every label; 0: it is emptied before each pass.
   void LedWallLabelSizes(benchmark::State & state)
   {

      auto & w = labels();

      w.measure();

      for (auto _ : state)
      {

         if (state.range(0) == 0)
         {

            w.m_pfont->m_maptext.clear();

         }

         benchmark::DoNotOptimize(w.measure());

      }

   }


} // namespace


BENCHMARK(LedWallLabelsDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(LedWallLabelSizes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
