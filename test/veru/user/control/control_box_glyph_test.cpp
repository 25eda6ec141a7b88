#include "../../draw2d/recording_graphics.h"

#include "veru/draw2d/brush.h"
#include "veru/draw2d/path.h"
#include "veru/geometry/polygon_item.h"
#include "veru/user/control/control_box_glyph.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Also records the symbols with the pen in force and the paths with the brush in force.
   class glyph_recording_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:


      struct symbol_call
      {
         ::rectangle_type < double > m_rectangle;
         int m_iSymbol;
         double m_dPenWidth;
         ::color::color m_colorPen;
         ::draw2d::enum_smooth_mode m_esmoothmode;
      };


      std::vector < symbol_call > m_symbolcalla;
      std::vector < ::color::color > m_colorPathBrusha;
      std::vector < ::draw2d::path * > m_pathaFilled;
      std::vector < ::draw2d::enum_smooth_mode > m_esmoothmodeaPenSelected;


      void draw_symbol(const ::rectangle_type < double > & rectangle, int iSymbol) override
      {
         auto ppen = get_current_pen();
         m_symbolcalla.push_back({ rectangle, iSymbol, ppen ? ppen->m_dWidth : 0.0, ppen ? ppen->m_color : ::color::color(), get_smoothing_mode() });
      }

      void set(::draw2d::pen * ppen) override
      {
         m_esmoothmodeaPenSelected.push_back(get_smoothing_mode());
         ::draw2d_test::recording_graphics::set(ppen);
      }

      using ::draw2d::graphics::set;

      bool fill_path(::draw2d::path * ppath) override
      {
         auto pbrush = get_current_brush();
         m_colorPathBrusha.push_back(pbrush ? pbrush->m_color : ::color::color());
         m_pathaFilled.push_back(ppath);
         return true;
      }

      using ::draw2d::graphics::fill_path;


   };


   class glyph_fixture
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < glyph_recording_graphics > m_pgraphics = ::pointer < glyph_recording_graphics >::adopt(new glyph_recording_graphics());
      ::pointer < ::user::interaction > m_pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());


      glyph_fixture()
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::brush, ::draw2d::brush >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::pen, ::draw2d::pen >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::path, ::draw2d::path >();
         m_pgraphics->initialize(m_psystem.get());
         m_pinteraction->initialize(m_psystem.get());
      }


      ::pointer < ::item > new_item(long long eelement, int iSide)
      {
         auto pitem = ::pointer < ::item >::adopt(new ::item((::enum_element) eelement));
         pitem->m_rectangleStored = { 0, 0, iSide, iSide };
         return pitem;
      }


      ::color::color style_color(long long eelement)
      {
         return m_pinteraction->get_color(m_pinteraction->get_style_for_graphics(m_pgraphics.get()), eelement, 0);
      }


   };


   void expect_glyph_rectangle(const ::rectangle_type < double > & rectangle, double l, double t, double r, double b, const char * pszWhat)
   {
      EXPECT_NEAR(rectangle.left, l, 1e-9) << pszWhat;
      EXPECT_NEAR(rectangle.top, t, 1e-9) << pszWhat;
      EXPECT_NEAR(rectangle.right, r, 1e-9) << pszWhat;
      EXPECT_NEAR(rectangle.bottom, b, 1e-9) << pszWhat;
   }


} // namespace


TEST(ControlBoxGlyph, LargeAndSmallOutlinesTakeTheirInsetsAndPensFromTheShorterSide)
{

   auto maximize = ::user::large_maximize_outline({ 0, 0, 48, 48 });

   expect_glyph_rectangle(maximize.m_rectangle, 7.2, 7.2, 40.8, 43.2, "48 maximize: 33.6 x 36");

   EXPECT_NEAR(maximize.m_dPenWidth, 11.2, 1e-9);

   auto minimize = ::user::large_minimize_outline({ 0, 0, 48, 48 });

   expect_glyph_rectangle(minimize.m_rectangle, 3.696, 5.28, 44.304, 41.76, "48 minimize: 40.608 x 36.48");

   EXPECT_NEAR(minimize.m_dPenWidth, 12.16, 1e-9);

   auto small = ::user::small_button_outline({ 0, 0, 32, 32 });

   expect_glyph_rectangle(small.m_rectangle, 6.4, 6.4, 25.6, 25.6, "32 small");

   EXPECT_NEAR(small.m_dPenWidth, 3.2, 1e-9);

   auto wide = ::user::small_button_outline({ 0, 0, 64, 32 });

   EXPECT_NEAR(wide.m_dPenWidth, 3.2, 1e-9) << "a wide item uses its height";

   EXPECT_DOUBLE_EQ(::user::control_box_minimum({ 0, 0, 20, 30 }), 20.0) << "a tall item uses its width";

}


TEST(ControlBoxGlyph, OutlinedButtonsDrawTheirSymbolWithTheHoverOrNormalAlpha)
{

   struct case_t { long long eelement; int iSide; int iFlags; int iSymbol; unsigned char uchAlpha; double dPenWidth; };

   const case_t cases[] =
   {
      { 0x4000003c, 48, 2, 6, 189, 11.2 },
      { 0x4000003c, 48, 0, 6, 121, 11.2 },
      { 0x4000003e, 48, 2, 4, 189, 12.16 },
      { 0x4000003b, 32, 2, 6, 211, 3.2 },
      { 0x4000003d, 32, 0, 4, 89, 3.2 },
      { 0x4000003d, 32, 2, 4, 211, 3.2 },
   };

   for (auto & c : cases)
   {

      glyph_fixture f;

      auto pitem = f.new_item(c.eelement, c.iSide);

      // Left smoothed by an earlier drawing.
      f.m_pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_high);

      ASSERT_TRUE(::user::draw_control_box_item(f.m_pgraphics.get(), f.m_pinteraction.get(), pitem.get(), c.iFlags));

      ASSERT_EQ(f.m_pgraphics->m_symbolcalla.size(), 1u) << std::hex << c.eelement;

      auto & call = f.m_pgraphics->m_symbolcalla[0];

      EXPECT_EQ(call.m_iSymbol, c.iSymbol) << std::hex << c.eelement;

      EXPECT_NEAR(call.m_dPenWidth, c.dPenWidth, 1e-9) << std::hex << c.eelement;

      EXPECT_EQ(call.m_colorPen.m_uchAlpha, c.uchAlpha) << std::hex << c.eelement << " flags " << c.iFlags;

      EXPECT_EQ(call.m_esmoothmode, ::draw2d::e_smooth_mode_high) << std::hex << c.eelement << ": symbols are drawn smoothed";

      ASSERT_EQ(f.m_pgraphics->m_esmoothmodeaPenSelected.size(), 1u) << std::hex << c.eelement;

      EXPECT_EQ(f.m_pgraphics->m_esmoothmodeaPenSelected[0], ::draw2d::e_smooth_mode_none) << std::hex << c.eelement << ": the pen is selected unsmoothed";

      // The element draws its frame items through the same glyphs.
      f.m_pinteraction->draw_item(f.m_pgraphics.get(), pitem.get(), c.iFlags);

      ASSERT_EQ(f.m_pgraphics->m_symbolcalla.size(), 2u) << std::hex << c.eelement;

      EXPECT_EQ(f.m_pgraphics->m_symbolcalla[1].m_iSymbol, c.iSymbol) << std::hex << c.eelement;

      const long long eelementPen = c.iSide == 32 ? 0x40000009 : 0x40000010;

      EXPECT_EQ(f.m_pgraphics->m_symbolcalla[0].m_colorPen.m_uchRed, f.style_color(eelementPen).m_uchRed) << std::hex << c.eelement;

   }

   glyph_fixture f;

   auto pitemClient = f.new_item(::e_element_client, 32);

   f.m_pinteraction->draw_item(f.m_pgraphics.get(), pitemClient.get(), 0);

   EXPECT_TRUE(f.m_pgraphics->m_symbolcalla.empty()) << "no frame item, no glyph";

}


TEST(ControlBoxGlyph, EveryGlyphIsDrawnBlendedOverWhatIsBelow)
{

   for (long long eelement : { 0x4000002e, 0x4000003c, 0x4000003e, 0x4000002d, 0x4000003b, 0x4000003d, 0x40000037, 0x40000038 })
   {

      glyph_fixture f;

      auto pitem = f.new_item(eelement, 48);

      ASSERT_TRUE(::user::draw_control_box_item(f.m_pgraphics.get(), f.m_pinteraction.get(), pitem.get(), 0)) << std::hex << eelement;

      EXPECT_EQ(f.m_pgraphics->m_ealphamode, ::draw2d::e_alpha_mode_blend) << std::hex << eelement;

   }

}


TEST(ControlBoxGlyph, CloseButtonsAskTheItemUnderTheMouseWhateverTheFlags)
{

   struct case_t { long long eelement; int iSide; bool bHoverItem; unsigned char uchAlpha; };

   const case_t cases[] =
   {
      { 0x4000002e, 48, false, 121 },
      { 0x4000002e, 48, true, 189 },
      { 0x4000002d, 32, false, 89 },
      { 0x4000002d, 32, true, 211 },
   };

   for (auto & c : cases)
   {

      glyph_fixture f;

      auto pitem = f.new_item(c.eelement, c.iSide);

      f.m_pinteraction->m_pitemHover = c.bHoverItem ? pitem : nullptr;

      // Flags 2 say "under the mouse": the close buttons do not listen to them.
      ::user::draw_control_box_item(f.m_pgraphics.get(), f.m_pinteraction.get(), pitem.get(), 2);

      if (c.iSide == 48)
      {

         ASSERT_EQ(f.m_pgraphics->m_colorPathBrusha.size(), 1u);

         EXPECT_EQ(f.m_pgraphics->m_colorPathBrusha[0].m_uchAlpha, c.uchAlpha) << "hover item " << c.bHoverItem;

      }
      else
      {

         ASSERT_EQ(f.m_pgraphics->m_symbolcalla.size(), 1u);

         EXPECT_EQ(f.m_pgraphics->m_symbolcalla[0].m_colorPen.m_uchAlpha, c.uchAlpha) << "hover item " << c.bHoverItem;

         EXPECT_EQ(f.m_pgraphics->m_symbolcalla[0].m_iSymbol, 1);

      }

      f.m_pinteraction->m_pitemHover = nullptr;

   }

}


TEST(ControlBoxGlyph, TheLargeCloseButtonBuildsItsXOnceAndSmallButtonsFillWithTheSharedAlpha)
{

   glyph_fixture f;

   auto pitem = f.new_item(0x4000002e, 48);

   ::user::draw_control_box_item(f.m_pgraphics.get(), f.m_pinteraction.get(), pitem.get(), 0);

   ASSERT_TRUE(pitem->m_ppath);

   auto ppathFirst = pitem->m_ppath.get();

   ::user::draw_control_box_item(f.m_pgraphics.get(), f.m_pinteraction.get(), pitem.get(), 0);

   EXPECT_EQ(pitem->m_ppath.get(), ppathFirst);

   ASSERT_EQ(f.m_pgraphics->m_pathaFilled.size(), 2u);

   EXPECT_EQ(f.m_pgraphics->m_pathaFilled[1], ppathFirst) << "the kept X is filled again";

   // The X of a 48 square: the item shrunk to 0.89 about its centre, a bar of a third of its
   // side in the middle, turned by +45 and by -45 degrees about (24, 24), each corner's offset
   // cut toward zero.
   const ::point_type < double > pointaX[2][4] =
   {
      { { 14, 4 }, { 44, 34 }, { 34, 44 }, { 4, 14 } },
      { { 4, 34 }, { 34, 4 }, { 44, 14 }, { 14, 44 } },
   };

   ASSERT_EQ(ppathFirst->m_itema.get_count(), 2);

   for (int iBar = 0; iBar < 2; iBar++)
   {

      auto ppolygon = dynamic_cast < ::geometry2d::polygon_item * >(ppathFirst->m_itema[iBar].get());

      ASSERT_NE(ppolygon, nullptr) << iBar;

      ASSERT_EQ(ppolygon->m_polygon.get_count(), 4) << iBar;

      for (int iCorner = 0; iCorner < 4; iCorner++)
      {

         EXPECT_EQ(ppolygon->m_polygon[iCorner], pointaX[iBar][iCorner]) << "bar " << iBar << " corner " << iCorner;

      }

   }

   auto pitemSmall = f.new_item(0x4000003b, 32);

   ::user::draw_control_box_item(f.m_pgraphics.get(), f.m_pinteraction.get(), pitemSmall.get(), 2);

   ASSERT_FALSE(f.m_pgraphics->m_calla.empty());

   auto & fill = f.m_pgraphics->m_calla.back();

   EXPECT_EQ(fill.m_strName, ::string("fill_rectangle"));

   expect_glyph_rectangle(fill.m_rectangle, 0, 0, 32, 32, "the whole item");

   EXPECT_EQ(fill.m_color.m_uchAlpha, 211);

   EXPECT_EQ(f.m_pgraphics->m_symbolcalla.back().m_colorPen.m_uchAlpha, 211) << "fill and outline share one alpha";

   const auto colorFace = f.style_color(0x40000010);

   ASSERT_NE(colorFace.m_uchAlpha, 211) << "the style's own alpha tells the brush apart";

   auto pbrushSmall = f.m_pgraphics->get_current_brush();

   ASSERT_TRUE(pbrushSmall);

   EXPECT_EQ(pbrushSmall->m_color, colorFace) << "the brush keeps the style's own alpha";

   // The corner button: its whole rectangle filled with the face colour at the hover or the
   // normal alpha, its brush at the style's own.
   for (long long eelementCorner : { 0x40000037LL, 0x40000038LL })
   {

      for (int iFlags : { 2, 0 })
      {

         auto pitemCorner = f.new_item(eelementCorner, 48);

         ASSERT_TRUE(::user::draw_control_box_item(f.m_pgraphics.get(), f.m_pinteraction.get(), pitemCorner.get(), iFlags)) << std::hex << eelementCorner;

         auto & fillCorner = f.m_pgraphics->m_calla.back();

         EXPECT_EQ(fillCorner.m_strName, ::string("fill_rectangle"));

         expect_glyph_rectangle(fillCorner.m_rectangle, 0, 0, 48, 48, "the whole corner button");

         EXPECT_EQ(fillCorner.m_color.m_uchRed, colorFace.m_uchRed);

         EXPECT_EQ(fillCorner.m_color.m_uchAlpha, iFlags == 2 ? 211 : 89) << std::hex << eelementCorner << " flags " << iFlags;

         EXPECT_EQ(f.m_pgraphics->get_current_brush()->m_color, colorFace);

      }

   }

   auto pitemOther = f.new_item(0x40000030, 32);

   EXPECT_FALSE(::user::draw_control_box_item(f.m_pgraphics.get(), f.m_pinteraction.get(), pitemOther.get(), 2)) << "another kind";

}
