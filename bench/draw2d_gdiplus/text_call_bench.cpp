#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "draw2d_gdiplus/draw2d/draw_text_gdiplus.h"
#include "draw2d_gdiplus/draw2d/graphics.h"
#include "draw2d_gdiplus/gdiplus/gdiplus.h"
#include "draw2d_gdiplus/gdiplus/native_data.h"
#include "veru/draw2d/brush.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/write_text/font.h"

#include <benchmark/benchmark.h>

#include <vector>


void draw2d_gdiplus_factory(::factory::factory * pfactory);


namespace
{


   // Where one text draw's time goes: 2040 short names ("A1" … "BH34") on 128 px cells,
   // drawn through our graphics and by the bare GDI+ calls it makes.
   constexpr int g_iCallColumns = 60;
   constexpr int g_iCallRows = 34;
   constexpr int g_iCallCell = 128;
   constexpr int g_iCallAlign = 0x20 | 0x10;


   class text_calls
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimage;
      ::pointer < ::write_text::font > m_pfont;
      std::vector < ::string > m_straName;
      std::vector < ::wstring > m_wstraName;


      text_calls()
      {

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pimage);

         m_pimage->create({ g_iCallColumns * g_iCallCell, g_iCallRows * g_iCallCell });

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pfont);

         m_pfont->set_family_name("DejaVu Sans");

         m_pfont->set_size(20LL, ::write_text::e_unit_pixel);

         auto pgraphics = m_pimage->get_graphics();

         pgraphics->set_font(m_pfont);

         pgraphics->set_solid_brush(::color::color(255, 255, 255));

         for (int i = 0; i < g_iCallColumns * g_iCallRows; i++)
         {

            const int iColumn = i % g_iCallColumns;

            char sz[3] = { (char) ('A' + iColumn / 26 - 1), (char) ('A' + iColumn % 26), 0 };

            ::string str(iColumn >= 26 ? sz : sz + 1);

            str.append_int(i / g_iCallColumns + 1);

            m_straName.push_back(str);

            m_wstraName.push_back(::wstring(str.c_str()));

         }

      }


      ::draw2d_gdiplus::graphics * graphics()
      {

         return dynamic_cast < ::draw2d_gdiplus::graphics * >(m_pimage->get_graphics());

      }


      static ::rectangle_type < double > cell(int i)
      {

         const double l = (i % g_iCallColumns) * g_iCallCell, t = (i / g_iCallColumns) * g_iCallCell;

         return { l, t, l + g_iCallCell, t + g_iCallCell };

      }


   };


   // Through our graphics, as the vector context draws a name.
   void BM_TextCallOurs(benchmark::State & state)
   {

      // A system of its own for each run: one left alive would stand beside the next bench's.
      text_calls c;

      auto pgraphics = c.graphics();

      for (auto _ : state)
      {

         for (int i = 0; i < (int) c.m_straName.size(); i++)
         {

            auto rectangle = text_calls::cell(i);

            pgraphics->draw_text(c.m_straName[(size_t) i], rectangle, (::enum_align) g_iCallAlign, ::e_draw_text_none);

         }

         pgraphics->sync();

      }

   }


   // Argument 1: the layout format is made and deleted per call (as our graphics does); 0: made
   // once; 2: made once, not clipped to the layout rectangle.
   void BM_TextCallBareDrawString(benchmark::State & state)
   {

      text_calls c;

      auto pgraphics = c.graphics();

      auto pfont = ::draw2d_gdiplus::native_of < ::Gdiplus::GpFont >(c.m_pfont, pgraphics);

      auto pbrush = ::draw2d_gdiplus::native_of < ::Gdiplus::GpBrush >(pgraphics->m_pbrush, pgraphics);

      auto pformatOnce = ::draw2d_gdiplus::new_layout_format(g_iCallAlign, 0);

      if (state.range(0) == 2)
      {

         INT iFlags = 0;

         GdipGetStringFormatFlags(pformatOnce, &iFlags);

         GdipSetStringFormatFlags(pformatOnce, iFlags | ::Gdiplus::StringFormatFlagsNoClip);

      }

      for (auto _ : state)
      {

         for (int i = 0; i < (int) c.m_wstraName.size(); i++)
         {

            auto pformat = state.range(0) == 1 ? ::draw2d_gdiplus::new_layout_format(g_iCallAlign, 0) : pformatOnce;

            auto rectangle = text_calls::cell(i);

            ::Gdiplus::RectF rectf((::Gdiplus::REAL) rectangle.left, (::Gdiplus::REAL) rectangle.top, (::Gdiplus::REAL) rectangle.width(), (::Gdiplus::REAL) rectangle.height());

            const auto & wstr = c.m_wstraName[(size_t) i];

            GdipDrawString(pgraphics->m_pgraphics, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfont, &rectf, pformat, pbrush);

            if (state.range(0) == 1)
            {

               GdipDeleteStringFormat(pformat);

            }

         }

         GdipFlush(pgraphics->m_pgraphics, ::Gdiplus::FlushIntentionSync);

      }

      GdipDeleteStringFormat(pformatOnce);

   }


   // The layout format alone, made and deleted 2040 times.
   void BM_TextCallFormatOnly(benchmark::State & state)
   {

      for (auto _ : state)
      {

         for (int i = 0; i < g_iCallColumns * g_iCallRows; i++)
         {

            GdipDeleteStringFormat(::draw2d_gdiplus::new_layout_format(g_iCallAlign, 0));

         }

      }

   }


   // Measuring each name once (what the vector context asks before it draws), no cache.
   void BM_TextCallBareMeasure(benchmark::State & state)
   {

      text_calls c;

      auto pgraphics = c.graphics();

      auto pfont = ::draw2d_gdiplus::native_of < ::Gdiplus::GpFont >(c.m_pfont, pgraphics);

      auto pformat = ::draw2d_gdiplus::new_typographic_format(::Gdiplus::StringFormatFlagsMeasureTrailingSpaces | ::Gdiplus::StringFormatFlagsNoClip);

      for (auto _ : state)
      {

         for (const auto & wstr : c.m_wstraName)
         {

            ::Gdiplus::RectF rectfLayout(0.0f, 0.0f, 0.0f, 0.0f);

            ::Gdiplus::RectF rectfBounds;

            GdipMeasureString(pgraphics->m_pgraphics, (const WCHAR *) wstr.c_str(), (INT) wstr.length(), pfont, &rectfLayout, pformat, &rectfBounds, nullptr, nullptr);

            benchmark::DoNotOptimize(rectfBounds);

         }

      }

      GdipDeleteStringFormat(pformat);

   }


   // Glyph runs by character, placed at a fixed advance (time only, not the laid-out places).
   // Argument 0: one call per name; 1: every name in one call.
   void BM_TextCallBareDriverString(benchmark::State & state)
   {

      text_calls c;

      auto pgraphics = c.graphics();

      auto pfont = ::draw2d_gdiplus::native_of < ::Gdiplus::GpFont >(c.m_pfont, pgraphics);

      auto pbrush = ::draw2d_gdiplus::native_of < ::Gdiplus::GpBrush >(pgraphics->m_pbrush, pgraphics);

      std::vector < UINT16 > wa;

      std::vector < ::Gdiplus::PointF > pointa;

      std::vector < size_t > iaStart;

      for (int i = 0; i < (int) c.m_wstraName.size(); i++)
      {

         iaStart.push_back(wa.size());

         auto rectangle = text_calls::cell(i);

         const auto & wstr = c.m_wstraName[(size_t) i];

         for (int j = 0; j < (int) wstr.length(); j++)
         {

            wa.push_back((UINT16) wstr.c_str()[j]);

            pointa.push_back({ (::Gdiplus::REAL) (rectangle.left + 40 + 12 * j), (::Gdiplus::REAL) (rectangle.top + 70) });

         }

      }

      iaStart.push_back(wa.size());

      const INT iFlags = ::Gdiplus::DriverStringOptionsCmapLookup;

      for (auto _ : state)
      {

         if (state.range(0))
         {

            GdipDrawDriverString(pgraphics->m_pgraphics, wa.data(), (INT) wa.size(), pfont, pbrush, pointa.data(), iFlags, nullptr);

         }
         else
         {

            for (size_t i = 0; i + 1 < iaStart.size(); i++)
            {

               GdipDrawDriverString(pgraphics->m_pgraphics, wa.data() + iaStart[i], (INT) (iaStart[i + 1] - iaStart[i]), pfont, pbrush, pointa.data() + iaStart[i], iFlags, nullptr);

            }

         }

         GdipFlush(pgraphics->m_pgraphics, ::Gdiplus::FlushIntentionSync);

      }

   }


} // namespace


BENCHMARK(BM_TextCallBareDriverString)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCallOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCallBareDrawString)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCallFormatOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCallBareMeasure)->Unit(benchmark::kMillisecond);
