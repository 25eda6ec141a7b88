#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/user/control/list_box.h"
#include "veru/write_text/font.h"

#include <benchmark/benchmark.h>

#include <string>


void draw2d_gdiplus_factory(::factory::factory * pfactory);
void veru_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iListRows = 10'000;
   constexpr int g_iListWidth = 320;
   constexpr int g_iListHeight = 640;


   // A list that writes in its own face.
   class font_list_box :
      public ::user::list_box
   {
   public:


      ::pointer < ::write_text::font > m_pfont;


      ::pointer < ::write_text::font > get_style_font(::user::style_base *, ::enum_element, int) override { return m_pfont; }


   };


   // A list of 10,000 rows measured once, drawn into a picture of a drop-down's size.
   class long_list
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimage;
      ::pointer < font_list_box > m_plist = ::pointer < font_list_box >::adopt(new font_list_box());


      long_list()
      {

         veru_factory(m_psystem->m_pfactoryProcess);

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pimage);

         m_pimage->create({ g_iListWidth, g_iListHeight });

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_plist->m_pfont);

         m_plist->m_pfont->set_family_name("DejaVu Sans");

         m_plist->m_pfont->set_size(16LL, ::write_text::e_unit_pixel);

         m_plist->on_initialize(0, 0, 0);

         m_plist->m_layout.state(::user::e_layout_design).m_size = { g_iListWidth, g_iListHeight };

         for (int i = 0; i < g_iListRows; i++)
         {

            m_plist->add_item(("Row " + std::to_string(i)).c_str(), {});

         }

         ::size_i32 size{};

         m_plist->calculate_list_size(m_pimage->get_graphics(), size);

         m_plist->set_total_size(::size_type < double >{ (double) size.cx, (double) size.cy }, ::user::e_layout_design);

      }


      void draw()
      {

         auto pgraphics = m_pimage->get_graphics();

         m_plist->draw_list(pgraphics);

         pgraphics->sync();

      }


   };


   long_list & list()
   {

      static long_list * s_plist = new long_list();

      return *s_plist;

   }


   void ListBoxFrameOf10000Rows(benchmark::State & state)
   {

      auto & l = list();

      for (auto _ : state)
      {

         l.draw();

      }

   }


   // Each pass scrolls the list a page on and draws it.
   void ListBoxPageScrollOf10000Rows(benchmark::State & state)
   {

      auto & l = list();

      const double dTotal = (double) g_iListRows * l.m_plist->get_item_height();

      double dOffset = 0.0;

      for (auto _ : state)
      {

         dOffset = dOffset + g_iListHeight > dTotal - g_iListHeight ? 0.0 : dOffset + g_iListHeight;

         l.m_plist->set_scroll_offset_y(dOffset, ::user::e_layout_design);

         l.draw();

      }

      l.m_plist->set_scroll_offset_y(0.0, ::user::e_layout_design);

   }


} // namespace


BENCHMARK(ListBoxFrameOf10000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(ListBoxPageScrollOf10000Rows)->Unit(benchmark::kMillisecond);
