#include "../user/interaction/interaction_test_support.h"
#include "counted_font_list.h"

#include "veru/collection/pointer_array.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/factory.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/signal/manager.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_enumeration.h"
#include "veru/write_text/font_list.h"
#include "veru/write_text/font_list_data.h"
#include "veru/write_text/font_list_item.h"
#include "veru/write_text/fonts.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // A sample is half its pixel size wide per byte and 1.25 times its size high; one starting with '!' measures nothing.
   class sample_measuring_graphics :
      public ::draw2d::graphics
   {
   public:


      static std::function < void() > s_functionOnMeasure;
      std::vector < std::pair < ::point_type < double >, std::string > > m_textouta;


      ::size_type < double > get_text_extent(const ::string & strText) override
      {
         if (s_functionOnMeasure)
         {
            s_functionOnMeasure();
         }
         const double dSize = m_pfont ? m_pfont->m_dFontSize : 0.0;
         if (strText.c_str()[0] == '!')
         {
            return {};
         }
         return { dSize * 0.5 * (double) strText.length(), dSize * 1.25 };
      }

      void get_text_metrics_into(::write_text::text_metric & textmetric) override
      {
         textmetric.m_dHeight = 17.6;
      }

      void text_out(double x, double y, const ::string & strText) override
      {
         m_textouta.push_back({ { x, y }, strText.c_str() });
      }


   };


   std::function < void() > sample_measuring_graphics::s_functionOnMeasure;


   class family_list_enumeration :
      public ::write_text::font_enumeration
   {
   public:


      std::vector < std::string > m_familya;


      bool on_enumerate_fonts(::write_text::font_enumeration_item_array & itema) override
      {
         for (auto & str : m_familya)
         {
            auto pitem = ::pointer < ::write_text::font_enumeration_item >::adopt(new ::write_text::font_enumeration_item(::wstring(str.c_str())));
            // A family whose name starts with '!' is a symbol font.
            if (str.starts_with("!"))
            {
               pitem->m_echaracterseta.add(::write_text::e_character_set_symbol);
            }
            pitem->m_mapFileName[0] = ("/fonts/" + str + ".ttf").c_str();
            pitem->m_mapFileName[1] = "/fonts/second.ttf";
            itema.add(pitem.get());
         }
         return true;
      }


   };


   // Counts the deferred updates too, and runs them only when asked.
   class test_font_list :
      public ::font_list_test::counted_font_list
   {
   public:


      int m_iDeferredUpdates = 0;
      bool m_bDeferForReal = false;


      void defer_update_extents() override
      {
         {
            std::lock_guard lock(m_mutexTest);
            m_iDeferredUpdates++;
         }
         if (m_bDeferForReal)
         {
            ::write_text::font_list::defer_update_extents();
         }
      }

      using ::write_text::font_list::first_pass;
      using ::write_text::font_list::second_pass;


   };


   class font_list_fixture
   {
   public:


      ::pointer < ::font_list_test::appearance_system > m_psystem = ::pointer < ::font_list_test::appearance_system >::adopt(new ::font_list_test::appearance_system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::write_text::write_text > m_pwritetext = ::pointer < ::write_text::write_text >::adopt(new ::write_text::write_text());
      ::pointer < ::write_text::fonts > m_pfonts = ::pointer < ::write_text::fonts >::adopt(new ::write_text::fonts());
      ::pointer < family_list_enumeration > m_penumeration = ::pointer < family_list_enumeration >::adopt(new family_list_enumeration());
      ::pointer < test_font_list > m_plist = ::pointer < test_font_list >::adopt(new test_font_list());


      explicit font_list_fixture(const std::vector < std::string > & familya)
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::font, ::write_text::font >();
         m_psystem->m_pfactoryProcess->add_factory_item < sample_measuring_graphics, ::draw2d::graphics >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::brush, ::draw2d::brush >();
         m_pdraw2d = ::pointer < ::draw2d::draw2d >::adopt(new ::draw2d::draw2d());
         EXPECT_EQ(::draw2d::draw2d::current(), m_pdraw2d.get());
         m_pdraw2d->initialize(m_psystem.get());
         m_pwritetext->initialize(m_psystem.get());
         m_pfonts->initialize(m_psystem.get());
         m_pdraw2d->m_pwritetext = m_pwritetext;
         m_pwritetext->m_pfonts = m_pfonts;
         m_pfonts->m_mapFontEnumeration["system"] = m_penumeration;
         set_families(familya);
         m_plist->initialize(m_psystem.get());
      }


      ~font_list_fixture()
      {
         sample_measuring_graphics::s_functionOnMeasure = {};
         m_plist->m_puserinteractionOwner.release();
         // Its subscriptions go with it before the system's signals do.
         m_plist->finalize();
      }


      void set_families(const std::vector < std::string > & familya)
      {
         m_penumeration->m_familya = familya;
         m_penumeration->update();
      }


      // update_extents followed by the passes it starts, when it starts any.
      void update_and_wait()
      {
         const int iLayouts = m_plist->m_iLayouts;
         m_plist->update_extents();
         m_plist->wait_for_layouts(iLayouts + 1);
      }


      ::write_text::font_list_item * item(long long i) { return m_plist->item_at(i); }


      std::vector < std::string > names()
      {
         std::vector < std::string > straName;
         for (long long i = 0; i < m_plist->m_pdata->entry_count(); i++)
         {
            auto pitem = item(i);
            straName.push_back(pitem ? pitem->m_strName.c_str() : "-");
         }
         return straName;
      }


   };


   // Data laid out by hand: one entry per size, every box measured.
   void set_box_sizes(::write_text::font_list * plist, const std::vector < ::size_type < int > > & sizea, int iScale1 = 2, int iScale2 = 3)
   {
      auto pdata = ::pointer < ::write_text::font_list_data >::adopt(new ::write_text::font_list_data());
      for (size_t i = 0; i < sizea.size(); i++)
      {
         auto pitem = ::pointer < ::write_text::font_list_item >::adopt(new ::write_text::font_list_item());
         pitem->m_strName = ("Family " + std::to_string(i)).c_str();
         pitem->m_strFontName = pitem->m_strName;
         pitem->m_boxa[0].m_sizeImage = sizea[i];
         pitem->m_boxa[1].m_sizeImage = { sizea[i].cx * iScale1, sizea[i].cy * iScale1 };
         pitem->m_boxa[2].m_sizeImage = { sizea[i].cx * iScale2, sizea[i].cy * iScale2 };
         for (auto & box : pitem->m_boxa)
         {
            box.m_uchState = ::write_text::font_list_box::e_state_layout_ok;
         }
         pdata->set_item_at((long long) i, pitem);
      }
      plist->m_pdata = pdata;
   }


   // Counts what the list asks of its host.
   class counting_owner :
      public ::interaction_test::test_element
   {
   public:


      std::atomic < int > m_iLayoutRequests{ 0 };
      std::atomic < int > m_iRedrawPosts{ 0 };


      void set_need_layout(bool bReposition) override
      {
         m_iLayoutRequests++;
         ::interaction_test::test_element::set_need_layout(bReposition);
      }

      void post_redraw(bool bAscendants) override
      {
         m_iRedrawPosts++;
         ::interaction_test::test_element::post_redraw(bAscendants);
      }


   };


   ::pointer < ::interaction_test::test_element > wide_owner(::write_text::font_list * plist, int iWidth)
   {
      auto powner = ::interaction_test::new_element();
      plist->m_puserinteractionOwner = powner;
      plist->m_iMode = ::write_text::font_list::e_mode_wide;
      plist->m_rectangleClient = { 0, 0, iWidth, 600 };
      return powner;
   }


} // namespace


TEST(FontList, StateSizesFollowTheModeAndTheClientHeight)
{
   struct size_case { int m_iMode; int m_iHeight; std::vector < int > m_iaExpected; };
   const size_case casea[] =
   {
      { 0, 0, { 16, 24, 32 } }, { 0, 250, { 16, 24, 32 } }, { 0, 349, { 16, 24, 32 } }, { 0, 350, { 24, 36, 48 } },
      { 0, 600, { 32, 48, 64 } }, { 0, 1000, { 48, 72, 96 } }, { 1, 1000, { 18 } }, { 1, 0, { 18 } },
   };
   for (auto & c : casea)
   {
      const auto ia = ::write_text::font_list::state_sizes(c.m_iMode, ::write_text::font_list::base_size(c.m_iMode, c.m_iHeight));
      std::vector < int > iaGot(ia.begin(), ia.end());
      EXPECT_EQ(iaGot, c.m_iaExpected) << "mode " << c.m_iMode << " height " << c.m_iHeight;
   }
}


TEST(FontList, AClientRectangleOfTheSameSizeOrAllZerosStartsNothing)
{
   test_font_list list;
   struct rectangle_case { ::rectangle_type < int > m_rectangle; int m_iStarts; };
   const rectangle_case casea[] =
   {
      { { 0, 0, 0, 0 }, 0 }, { { 0, 0, 300, 200 }, 1 }, { { 0, 0, 300, 200 }, 1 }, { { 10, 20, 310, 220 }, 1 },
      { { 10, 20, 310, 221 }, 2 }, { { 0, 0, 0, 0 }, 3 }, { { 0, 0, 0, 0 }, 3 },
   };
   for (auto & c : casea)
   {
      list.set_client_rectangle(c.m_rectangle);
      EXPECT_EQ(list.m_iDeferredUpdates, c.m_iStarts) << c.m_rectangle.right << " x " << c.m_rectangle.bottom;
      EXPECT_EQ(list.m_rectangleClient, c.m_rectangle);
   }
}


TEST(FontList, WideModeBuildsNothingWithoutAClientRectangleWhileSingleColumnBuildsAnyway)
{
   font_list_fixture fixture({ "Alpha", "Beta" });
   EXPECT_TRUE(fixture.m_plist->is_enumerating()) << "no enumeration attached yet";
   fixture.m_plist->m_iMode = ::write_text::font_list::e_mode_wide;
   fixture.m_plist->update_extents();
   EXPECT_FALSE(fixture.m_plist->m_pdata);
   EXPECT_FALSE(fixture.m_plist->is_enumerating()) << "attached and done";
   fixture.m_plist->m_iMode = ::write_text::font_list::e_mode_single_column;
   fixture.update_and_wait();
   ASSERT_TRUE(fixture.m_plist->m_pdata);
   EXPECT_EQ(fixture.names(), (std::vector < std::string >{ "Alpha", "Beta" }));
   std::vector < int > iaSize(fixture.m_plist->m_pdata->m_iaStateSize.begin(), fixture.m_plist->m_pdata->m_iaStateSize.end());
   EXPECT_EQ(iaSize, (std::vector < int >{ 18 }));
   for (long long i = 0; i < 2; i++)
   {
      EXPECT_TRUE(fixture.item(i)->m_boxa[0].is_layout_ok());
      EXPECT_EQ(fixture.item(i)->m_iItem, i);
      EXPECT_FALSE(fixture.item(i)->m_boxa[1].is_layout_ok()) << "the second pass measures nothing in single-column mode";
      EXPECT_FALSE(fixture.item(i)->m_boxa[2].is_layout_ok());
   }
   fixture.set_families({ "Alpha", "Beta", "Cedar" });
   const int iLayouts = fixture.m_plist->m_iLayouts;
   fixture.m_plist->refresh();
   fixture.m_plist->wait_for_layouts(iLayouts + 1);
   EXPECT_EQ(fixture.names(), (std::vector < std::string >{ "Alpha", "Beta", "Cedar" })) << "a refresh takes the enumeration's new families";
}


TEST(FontList, ABoxIsTheMarginsAroundTheTruncatedExtentOfTheSampleOrTheFamilyName)
{
   struct sample_case { const char * m_pszFamily; const char * m_pszSample; const char * m_pszShown; ::size_type < int > m_size; };
   // 18 px: 9 px per byte, 22.5 px high, 5 px margins all round.
   const sample_case casea[] =
   {
      { "Alpha", "", "Alpha", { 55, 32 } }, { "Alpha", "Sample", "Sample", { 64, 32 } },
      { "!Symbol", "Sample", "Sample", { 64, 32 } }, { "!Symbol", "", "!Symbol", { 10, 10 } },
   };
   for (auto & c : casea)
   {
      font_list_fixture fixture({ c.m_pszFamily });
      fixture.m_plist->m_strSampleText = c.m_pszSample;
      fixture.update_and_wait();
      auto pitem = fixture.item(0);
      ASSERT_TRUE(pitem);
      EXPECT_EQ(std::string(pitem->m_strSample.c_str()), c.m_pszShown);
      EXPECT_EQ(pitem->m_boxa[0].m_sizeImage, c.m_size) << c.m_pszShown;
      EXPECT_EQ(pitem->m_boxa[0].m_pfont->m_dFontSize, 18.0);
      const std::string strFile = std::string("/fonts/") + c.m_pszFamily + ".ttf";
      EXPECT_EQ(std::string(pitem->m_pathFontFile.c_str()), strFile) << "the family's first file";
      EXPECT_EQ(std::string(pitem->m_boxa[0].m_pfont->m_strFilePath.c_str()), strFile);
      EXPECT_EQ(fixture.m_plist->m_sizeTotal, (::size_type < int >{ c.m_size.cx + 4, c.m_size.cy })) << "the row width";
   }
}


TEST(FontList, GoudyStoutInAnyCaseTracesTest05EachTimeABoxIsMeasured)
{
   font_list_fixture fixture({ "Arial", "goudy STOUT", "Goudy Stout Old" });
   fixture.update_and_wait();
   EXPECT_EQ(fixture.m_plist->traced("test05"), 1);
   EXPECT_TRUE(fixture.item(1)->m_boxa[0].is_layout_ok()) << "otherwise like every other family";
}


TEST(FontList, AMergeDropsRemovedFamiliesFillsNewOnesAndKeepsMeasuredSizes)
{
   font_list_fixture fixture({ "Alpha", "Cedar", "Delta" });
   auto powner = wide_owner(fixture.m_plist, 2000);
   fixture.m_plist->m_rectangleClient = { 0, 0, 2000, 250 };
   fixture.update_and_wait();
   EXPECT_EQ(fixture.names(), (std::vector < std::string >{ "Alpha", "Cedar", "Delta" }));
   const auto sizeAlpha = fixture.item(0)->m_boxa[0].m_sizeImage;
   EXPECT_EQ(sizeAlpha, (::size_type < int >{ 5 * 8 + 10, 20 + 10 }));
   const auto iGeneration = (long long) fixture.m_plist->m_pdata->m_iGeneration;
   fixture.set_families({ "Alpha", "Beta", "Delta", "Echo" });
   fixture.m_plist->m_rectangleClient = { 0, 0, 2000, 600 };
   fixture.update_and_wait();
   EXPECT_EQ((long long) fixture.m_plist->m_pdata->m_iGeneration, iGeneration + 1);
   ASSERT_EQ(fixture.names(), (std::vector < std::string >{ "Alpha", "Beta", "Delta", "Echo" })) << "Cedar dropped, Beta filled, Echo appended";
   EXPECT_EQ(fixture.item(0)->m_boxa[0].m_sizeImage, sizeAlpha) << "a measured family keeps its size";
   EXPECT_EQ(fixture.item(1)->m_boxa[0].m_sizeImage, (::size_type < int >{ 4 * 16 + 10, 40 + 10 })) << "a new one is measured at 32 px";
   EXPECT_EQ(fixture.item(3)->m_boxa[2].m_sizeImage, (::size_type < int >{ 4 * 32 + 10, 80 + 10 }));
   for (long long i = 0; i < 4; i++)
   {
      EXPECT_EQ(fixture.item(i)->m_iItem, i);
   }
}


TEST(FontList, AGenerationChangeStopsAnOlderPassBeforeItStoresAnything)
{
   font_list_fixture fixture({ "Alpha", "Beta", "Cedar" });
   fixture.update_and_wait();
   auto pdata = fixture.m_plist->m_pdata;
   for (long long i = 0; i < 3; i++)
   {
      pdata->erase_entry(i);
      pdata->insert_empty_entry(i);
   }
   sample_measuring_graphics::s_functionOnMeasure = [pdata]() { pdata->m_iGeneration++; };
   fixture.m_plist->first_pass(pdata, 0, 3, 1);
   EXPECT_EQ(fixture.names(), (std::vector < std::string >{ "-", "-", "-" }));
   sample_measuring_graphics::s_functionOnMeasure = {};
   fixture.m_plist->first_pass(pdata, 1, 3, 1);
   EXPECT_EQ(fixture.names(), (std::vector < std::string >{ "-", "Beta", "Cedar" })) << "a pass of the current generation stores its items";
}


// The second pass measures the enlarged boxes; one whose generation changed stops at the next box.
TEST(FontList, AGenerationChangeStopsAnOlderSecondPassAtTheNextBox)
{
   font_list_fixture fixture({ "Alpha", "Beta", "Cedar" });
   auto powner = wide_owner(fixture.m_plist, 800);
   fixture.update_and_wait();
   auto pdata = fixture.m_plist->m_pdata;
   ASSERT_EQ(pdata->m_iaStateSize.get_count(), 3);
   for (long long i = 0; i < 3; i++)
   {
      ASSERT_TRUE(fixture.item(i)) << i;
      for (int iBox : { 1, 2 })
      {
         fixture.item(i)->m_boxa[iBox].m_uchState = 0;
      }
   }
   sample_measuring_graphics::s_functionOnMeasure = [pdata]() { pdata->m_iGeneration++; };
   fixture.m_plist->second_pass(pdata, 0, 3, 1);
   sample_measuring_graphics::s_functionOnMeasure = {};
   EXPECT_TRUE(fixture.item(0)->m_boxa[1].is_layout_ok()) << "the box measured as the generation changed";
   EXPECT_FALSE(fixture.item(0)->m_boxa[2].is_layout_ok());
   EXPECT_FALSE(fixture.item(2)->m_boxa[1].is_layout_ok());
}


TEST(FontList, AModeChangeRebuildsTheSizesAndAMissingSizeLeavesTheBoxUnmeasured)
{
   font_list_fixture fixture({ "Alpha" });
   fixture.m_plist->m_rectangleClient = { 0, 0, 800, 600 };
   fixture.update_and_wait();
   fixture.set_families({ "Alpha" });
   fixture.update_and_wait();
   EXPECT_EQ(fixture.m_plist->m_pdata->m_rectangleBuild, fixture.m_plist->m_rectangleClient) << "merged at the rectangle the mode change keeps";
   auto pitem = fixture.item(0);
   ::pointer < ::draw2d::graphics > pgraphics;
   fixture.m_plist->update_box_extent(fixture.m_plist->m_pdata, pitem, pgraphics, 1);
   EXPECT_FALSE(pitem->m_boxa[1].is_layout_ok()) << "single-column data has no size for box 1";
   auto powner = wide_owner(fixture.m_plist, 800);
   fixture.m_plist->m_iMode = ::write_text::font_list::e_mode_single_column;
   fixture.m_plist->m_bDeferForReal = true;
   const int iLayouts = fixture.m_plist->m_iLayouts;
   fixture.m_plist->set_list_mode(::write_text::font_list::e_mode_wide);
   EXPECT_EQ(fixture.m_plist->m_iDeferredUpdates, 1);
   fixture.m_plist->wait_for_layouts(iLayouts + 1);
   std::vector < int > iaSize(fixture.m_plist->m_pdata->m_iaStateSize.begin(), fixture.m_plist->m_pdata->m_iaStateSize.end());
   EXPECT_EQ(iaSize, (std::vector < int >{ 32, 48, 64 }));
   EXPECT_TRUE(pitem->m_boxa[1].is_layout_ok());
   EXPECT_TRUE(pitem->m_boxa[2].is_layout_ok());
   fixture.m_plist->set_list_mode(::write_text::font_list::e_mode_wide);
   EXPECT_EQ(fixture.m_plist->m_iDeferredUpdates, 1) << "the same mode again rebuilds nothing";
}


TEST(FontList, SingleColumnRowsStackFromTheTopWithNoGap)
{
   test_font_list list;
   set_box_sizes(&list, { { 100, 30 }, { 250, 40 }, { 120, 20 } });
   list.m_sizeTotal = { 90, 0 };
   EXPECT_EQ(list.layout_single_column(), (::size_type < int >{ 124, 90 })) << "the last box's width + 4 over a smaller total";
   const ::rectangle_type < int > rectanglea[] = { { 0, 0, 100, 30 }, { 0, 30, 250, 70 }, { 0, 70, 120, 90 } };
   for (int i = 0; i < 3; i++)
   {
      EXPECT_EQ(list.item_at(i)->m_boxa[0].m_rectangle, rectanglea[i]) << i;
   }
   list.m_sizeTotal = { 260, 0 };
   EXPECT_EQ(list.layout_single_column(), (::size_type < int >{ 260, 90 }));
}


TEST(FontList, WideRowsStartAt55AreJustifiedAndBreakBeforeTheReserve)
{
   test_font_list list;
   auto powner = wide_owner(&list, 500);
   // Usable width 420: three boxes of 100 do not fit (x 315 + 100 + 15 > 420).
   set_box_sizes(&list, { { 100, 30 }, { 100, 50 }, { 100, 20 }, { 100, 30 }, { 300, 25 } }, 1, 1);
   const auto size = list.layout_wide();
   const ::rectangle_type < int > rectanglea[] =
   {
      { 55, 55, 155, 85 }, { 185 + 165, 55, 285 + 165, 105 },
      { 55, 120, 155, 140 }, { 185 + 165, 120, 285 + 165, 150 },
      { 55, 165, 355, 190 },
   };
   for (int i = 0; i < 5; i++)
   {
      EXPECT_EQ(list.item_at(i)->m_boxa[0].m_rectangle, rectanglea[i]) << i;
   }
   EXPECT_EQ(size, (::size_type < int >{ 500, 165 + 5 + 50 })) << "below the last row by the tallest box, enlarged ones included; its single family is not spread";
   // A box ending with its gap exactly at the reserve (x 315 + 90 + 15 = 420) stays on the row.
   set_box_sizes(&list, { { 100, 30 }, { 100, 30 }, { 90, 30 } }, 1, 1);
   list.layout_wide();
   EXPECT_EQ(list.item_at(2)->m_boxa[0].m_rectangle.top, 55);
   set_box_sizes(&list, {});
   EXPECT_EQ(list.layout_wide(), (::size_type < int >{ 500, 55 + 5 })) << "no family: the first row top and the bottom gap";
}


TEST(FontList, EnlargedBoxesArePushedOutFromTheMiddleAndCentredOnTheirSample)
{
   test_font_list list;
   auto powner = wide_owner(&list, 500);
   set_box_sizes(&list, { { 100, 30 }, { 100, 50 } });
   list.layout_wide();
   auto & boxaLeft = list.item_at(0)->m_boxa;
   // Centre 105 left of the middle 250: start at 250 - (250 - 55) x 530 / 420.
   EXPECT_EQ(boxaLeft[1].m_rectangle, (::rectangle_type < int >{ 250 - 246, 55 - 15, 250 - 246 + 200, 55 - 15 + 60 }));
   EXPECT_EQ(boxaLeft[2].m_rectangle, (::rectangle_type < int >{ 250 - 246, 55 - 30, 250 - 246 + 300, 55 - 30 + 90 }));
   auto & boxaRight = list.item_at(1)->m_boxa;
   EXPECT_EQ(boxaRight[0].m_rectangle, (::rectangle_type < int >{ 185, 55, 285, 105 }));
   // Centre 235 still left of the middle; then a box whose centre is right of it.
   EXPECT_EQ(boxaRight[1].m_rectangle.left, 250 - (250 - 185) * 530 / 420);
   set_box_sizes(&list, { { 100, 30 }, { 100, 30 }, { 100, 30 } }, 2, 2);
   list.m_rectangleClient = { 0, 0, 700, 600 };
   list.layout_wide();
   auto & box0 = list.item_at(2)->m_boxa[0];
   EXPECT_EQ(box0.m_rectangle, (::rectangle_type < int >{ 315, 55, 415, 85 }));
   // Centre 365 right of the middle 350: end at 350 + (415 - 350) x 730 / 620.
   EXPECT_EQ(list.item_at(2)->m_boxa[1].m_rectangle, (::rectangle_type < int >{ 350 + 76 - 200, 55 - 15, 350 + 76, 55 - 15 + 60 }));
   // An empty sample on the middle itself (55 of a client 110 wide, on the second row: usable 30) is not pushed: the box ends there.
   set_box_sizes(&list, { { 0, 30 } });
   list.item_at(0)->m_boxa[1].m_sizeImage = { 40, 30 };
   list.m_rectangleClient = { 0, 0, 110, 600 };
   list.layout_wide();
   EXPECT_EQ(list.item_at(0)->m_boxa[1].m_rectangle, (::rectangle_type < int >{ 55 - 40, 70, 55, 100 }));
}


TEST(FontList, NarrowClientsLeaveTheEnlargedBoxesOnTheSample)
{
   for (int iWidth : { 80, 60, 1 })
   {
      test_font_list list;
      auto powner = wide_owner(&list, iWidth);
      set_box_sizes(&list, { { 100, 30 }, { 50, 30 } });
      list.layout_wide();
      for (int i = 0; i < 2; i++)
      {
         auto & boxa = list.item_at(i)->m_boxa;
         EXPECT_EQ(boxa[1].m_rectangle, boxa[0].m_rectangle) << iWidth;
         EXPECT_EQ(boxa[2].m_rectangle, boxa[0].m_rectangle) << iWidth;
      }
   }
}


TEST(FontList, HitTestsAnswerTheFamilyAndTheHoverItemForAllOfItsLargeBox)
{
   test_font_list list;
   EXPECT_EQ(list.hit_test({ 1, 1 })->m_eelement, ::e_element_none) << "no data: a plain item";
   EXPECT_EQ(list.hit_test({ 1, 1 })->m_iItem, -1);
   auto powner = wide_owner(&list, 500);
   set_box_sizes(&list, { { 100, 30 }, { 100, 50 } });
   list.layout_wide();
   auto pitem0 = list.item_at(0);
   EXPECT_EQ(list.hit_test({ 55, 55 }).get(), pitem0);
   EXPECT_EQ(list.hit_test({ 155, 85 }).get(), pitem0) << "edges included";
   EXPECT_EQ(list.hit_test({ 10, 30 }).get(), nullptr);
   powner->m_pitemHover = pitem0;
   EXPECT_EQ(list.hit_test({ 10, 30 }).get(), pitem0) << "inside box 2 (4, 25)-(304, 115), outside box 0";
   EXPECT_EQ(list.hit_test({ 200, 60 }).get(), pitem0) << "box 2 over the neighbour's box 0";
   list.m_iMode = ::write_text::font_list::e_mode_single_column;
   list.m_sizeTotal = list.layout_single_column();
   EXPECT_EQ(list.hit_test({ 103, 10 }).get(), pitem0) << "rows are as wide as the list";
   EXPECT_EQ(list.hit_test({ 103, 50 }).get(), list.item_at(1));
}


TEST(FontList, FamiliesAreFoundIgnoringCaseWithTheSameLengthAndSelectedByName)
{
   test_font_list list;
   set_box_sizes(&list, { { 10, 10 }, { 10, 10 } });
   list.item_at(0)->m_strName = "DejaVu Sans";
   list.item_at(1)->m_strName = "";
   struct find_case { const char * m_pszName; long long m_iIndex; };
   const find_case casea[] = { { "dejavu SANS", 0 }, { "DejaVu Sans ", -1 }, { "DejaVu San", -1 }, { "", 1 }, { "Roboto", -1 } };
   for (auto & c : casea)
   {
      EXPECT_EQ(list.find_family(c.m_pszName), c.m_iIndex) << c.m_pszName;
   }
   auto powner = ::interaction_test::new_element();
   list.m_puserinteractionOwner = powner;
   EXPECT_TRUE(list.select_family("DEJAVU sans"));
   EXPECT_EQ(powner->first_current_item().get(), list.item_at(0));
   EXPECT_EQ(powner->current_item().get(), list.item_at(0)) << "one current item for the element";
   EXPECT_FALSE(list.select_family("Roboto"));
   EXPECT_FALSE(powner->first_current_item());
   EXPECT_EQ(std::string(list.m_strSelectedName.c_str()), "Roboto");
}


TEST(FontList, ItemRectanglesFailForANullOrEmptyEntry)
{
   test_font_list list;
   set_box_sizes(&list, { { 100, 30 }, { 120, 40 } });
   list.m_pdata->set_item_at(2, ::pointer < ::item >::adopt(new ::item(::e_element_item, 2)));
   list.m_sizeTotal = list.layout_single_column();
   ::rectangle_type < int > rectangle{ 1, 2, 3, 4 };
   EXPECT_EQ(list.item_rectangle(rectangle, nullptr).as_i64(), (long long) -0x80000000LL);
   EXPECT_EQ(rectangle, (::rectangle_type < int >{}));
   EXPECT_EQ(list.item_rectangle(rectangle, list.m_pdata->entry(2)).as_i64(), (long long) -0x80000000LL) << "not a family";
   EXPECT_EQ(list.item_rectangle(rectangle, list.item_at(1)).as_i64(), 1);
   EXPECT_EQ(rectangle, (::rectangle_type < int >{ 0, 30, 124, 70 }));
}


TEST(FontList, PendingFilesAreListedByTitleOneFontHeightApart)
{
   font_list_fixture fixture({ "Alpha" });
   auto powner = wide_owner(fixture.m_plist, 800);
   fixture.update_and_wait();
   fixture.m_penumeration->m_pathaLoading.add("C:\\fonts\\a.b.ttf");
   fixture.m_penumeration->m_pathaLoading.add("/usr/share/.x");
   fixture.m_penumeration->m_pathaLoading.add("plain");
   auto pgraphicsDrawn = ::pointer < sample_measuring_graphics >::adopt(new sample_measuring_graphics());
   auto pfont = ::pointer < ::write_text::font >::adopt(new ::write_text::font());
   pgraphicsDrawn->set_font(pfont);
   ::pointer < ::draw2d::graphics > pgraphics(pgraphicsDrawn.get());
   fixture.m_plist->draw(pgraphics, powner);
   const std::vector < std::pair < ::point_type < double >, std::string > > expected =
   {
      { { 10.0, 10.0 }, "Loading a" }, { { 10.0, 27.0 }, "Loading " }, { { 10.0, 44.0 }, "Loading plain" },
   };
   EXPECT_EQ(pgraphicsDrawn->m_textouta, expected);
   // The boxes are not walked meanwhile: an empty entry among them is met only once none is pending.
   fixture.m_plist->m_pdata->extend_entries(2);
   fixture.m_plist->draw(pgraphics, powner);
   EXPECT_EQ(fixture.m_plist->traced("!pitem (pfontlistdata->element_at(i))"), 0);
   fixture.m_penumeration->m_pathaLoading.set_size(0);
   fixture.m_plist->draw(pgraphics, powner);
   EXPECT_EQ(fixture.m_plist->traced("!pitem (pfontlistdata->element_at(i))"), 1);
}


TEST(FontList, TheAppearanceTopicTakesTheDarkFlagFromTheSystem)
{
   font_list_fixture fixture({ "Alpha" });
   EXPECT_FALSE(fixture.m_plist->m_bDark);
   fixture.m_psystem->set_dark_mode(true);
   EXPECT_FALSE(fixture.m_plist->m_bDark) << "until the topic comes";
   fixture.m_psystem->signal_default(::atom(1, 0x10008C));
   EXPECT_TRUE(fixture.m_plist->m_bDark);
   auto plist = ::pointer < test_font_list >::adopt(new test_font_list());
   plist->initialize(fixture.m_psystem.get());
   EXPECT_TRUE(plist->m_bDark) << "a new list raises the topic on itself";
   fixture.m_psystem->set_dark_mode(false);
   fixture.m_psystem->signal_default(::atom(1, 0x10008C));
   EXPECT_FALSE(plist->m_bDark);
   // The background change handed to the list takes the flag too.
   fixture.m_psystem->set_dark_mode(true);
   plist->handle_topic(plist->create_topic(::atom(1, 0x100097)), nullptr);
   EXPECT_TRUE(plist->m_bDark) << "the background topic";
   plist->finalize();
}


TEST(FontList, ItsTopicsUpdateTheExtentsAndLayTheListOut)
{
   font_list_fixture fixture({ "Alpha", "Beta" });
   auto ptopic = fixture.m_plist->create_topic(::atom(1, 0x10008F));
   fixture.m_plist->handle_topic(ptopic, nullptr);
   fixture.m_plist->wait_for_layouts(1);
   ASSERT_TRUE(fixture.m_plist->m_pdata);
   EXPECT_EQ(fixture.names(), (std::vector < std::string >{ "Alpha", "Beta" }));
   fixture.m_plist->signal_default(::atom(1, 0x100090));
   EXPECT_EQ(fixture.m_plist->m_iLayouts, 2) << "raised on the list, handled by it";
   for (auto psz : { "font_list::layout() FINISHED 1", "font_list::layout() FINISHED 2", "font_list::layout() FINISHED 3" })
   {
      EXPECT_EQ(fixture.m_plist->traced(psz), 2) << psz;
   }
   fixture.m_plist->handle_topic(fixture.m_plist->create_topic(::atom(-1, 0x100090)), nullptr);
   EXPECT_EQ(fixture.m_plist->m_iLayouts, 2) << "only integer ids";
}


TEST(FontList, TheWideDrawingTracesWhatItCannotDrawYet)
{
   font_list_fixture fixture({ "Alpha" });
   auto powner = wide_owner(fixture.m_plist, 800);
   powner->m_layout.state(::user::e_layout_design).m_size = { 800, 600 };
   auto pgraphicsDrawn = ::pointer < sample_measuring_graphics >::adopt(new sample_measuring_graphics());
   ::pointer < ::draw2d::graphics > pgraphics(pgraphicsDrawn.get());
   fixture.m_plist->draw(pgraphics, powner);
   EXPECT_EQ(fixture.m_plist->traced("!pfontlistdata"), 1);
   set_box_sizes(fixture.m_plist, { { 100, 30 }, { 100, 30 } });
   fixture.m_plist->m_pdata->extend_entries(3);
   fixture.m_plist->item_at(1)->m_boxa[0].m_uchState = 0;
   fixture.m_plist->draw(pgraphics, powner);
   EXPECT_EQ(fixture.m_plist->traced("!pitem (pfontlistdata->element_at(i))"), 1) << "the empty third entry";
   EXPECT_EQ(fixture.m_plist->traced("!pitem (pbox->is_layout_ok(this))"), 1) << "the unmeasured second family";
   EXPECT_EQ(fixture.m_plist->traced("!pfontlistdata"), 1);
}


namespace
{


   // Counts the boxes the list starts to render, and refuses each: the drawing goes on without it.
   class refused_picture :
      public ::image::image
   {
   public:


      static inline std::atomic < int > s_iAsked{ 0 };


      refused_picture()
      {
         s_iAsked++;
         throw ::exception(::error_failed, "no picture");
      }


   };


} // namespace


TEST(FontList, TheWideDrawingRendersOnlyTheBoxesInsideTheVisibleArea)
{
   font_list_fixture fixture({ "Alpha" });
   fixture.m_psystem->m_pfactoryProcess->add_factory_item < refused_picture, ::image::image >();
   auto powner = wide_owner(fixture.m_plist, 500);
   // Rows at 55, 120 and 165 (as the justified rows' test lays them out); 100 px are seen.
   powner->m_layout.state(::user::e_layout_design).m_size = { 500, 100 };
   set_box_sizes(fixture.m_plist, { { 100, 30 }, { 100, 50 }, { 100, 20 }, { 100, 30 }, { 300, 25 } }, 1, 1);
   fixture.m_plist->layout_wide();
   refused_picture::s_iAsked = 0;
   auto pgraphicsDrawn = ::pointer < sample_measuring_graphics >::adopt(new sample_measuring_graphics());
   ::pointer < ::draw2d::graphics > pgraphics(pgraphicsDrawn.get());
   fixture.m_plist->draw(pgraphics, powner);
   EXPECT_EQ(refused_picture::s_iAsked, 2) << "the first row's two boxes";
}


TEST(FontList, TheWideDrawingMeasuresTheCurrentFamilysLargeBoxOnDemandWithItsOwnGraphics)
{
   font_list_fixture fixture({ "Alpha" });
   auto powner = wide_owner(fixture.m_plist, 800);
   powner->m_layout.state(::user::e_layout_design).m_size = { 800, 600 };
   set_box_sizes(fixture.m_plist, { { 100, 30 }, { 100, 30 } });
   auto pitem = fixture.item(1);
   pitem->m_strSample = "Sample";
   pitem->m_boxa[1].m_uchState = 0;
   powner->m_pitemFirstCurrent = pitem;
   auto pgraphicsDrawn = ::pointer < sample_measuring_graphics >::adopt(new sample_measuring_graphics());
   ::pointer < ::draw2d::graphics > pgraphics(pgraphicsDrawn.get());
   fixture.m_plist->draw(pgraphics, powner);
   EXPECT_FALSE(pitem->m_boxa[1].is_layout_ok()) << "no sizes: the box stays unmeasured and undrawn";
   fixture.m_plist->m_pdata->m_iaStateSize = ::write_text::font_list::state_sizes(0, 80);
   fixture.m_plist->draw(pgraphics, powner);
   ASSERT_TRUE(pitem->m_boxa[1].is_layout_ok());
   EXPECT_EQ(pitem->m_boxa[1].m_sizeImage, (::size_type < int >{ 6 * 24 + 10, 60 + 10 })) << "48 px";
}


TEST(FontList, TopicsAskTheOwnerToLayOutAndRedrawAndTheEnumerationsRedrawReachesIt)
{
   font_list_fixture fixture({ "Alpha" });
   fixture.m_plist->handle_topic(fixture.m_plist->create_topic(::atom(1, 0x100092)), nullptr);
   auto powner = ::interaction_test::new_element < counting_owner >();
   fixture.m_plist->m_puserinteractionOwner = powner;
   fixture.m_plist->m_iMode = ::write_text::font_list::e_mode_wide;
   fixture.m_plist->m_rectangleClient = { 0, 0, 800, 600 };
   powner->m_layout.state(::user::e_layout_design).m_size = { 800, 600 };
   fixture.update_and_wait();
   const int iLayouts = powner->m_iLayoutRequests;
   const int iRedraws = powner->m_iRedrawPosts;
   fixture.m_plist->handle_topic(fixture.m_plist->create_topic(::atom(1, 0x100091)), nullptr);
   EXPECT_EQ(powner->m_iLayoutRequests, iLayouts + 1);
   EXPECT_EQ(powner->m_iRedrawPosts, iRedraws + 1);
   fixture.m_plist->handle_topic(fixture.m_plist->create_topic(::atom(1, 0x100092)), nullptr);
   EXPECT_EQ(powner->m_iLayoutRequests, iLayouts + 1) << "a redraw only";
   EXPECT_EQ(powner->m_iRedrawPosts, iRedraws + 2);
   auto pgraphicsDrawn = ::pointer < sample_measuring_graphics >::adopt(new sample_measuring_graphics());
   ::pointer < ::draw2d::graphics > pgraphics(pgraphicsDrawn.get());
   fixture.m_plist->draw(pgraphics, powner);
   fixture.m_plist->draw(pgraphics, powner);
   fixture.m_penumeration->signal_default(::atom(1, 0x100092));
   EXPECT_EQ(powner->m_iRedrawPosts, iRedraws + 3) << "the first wide drawing subscribed the list";
   fixture.m_penumeration->erase_subscriber(fixture.m_plist);
}


// A second pass takes a counted reference to its entry under the lock: a merge dropping the entry meanwhile frees nothing it still reads.
TEST(FontList, ASecondPassKeepsItsItemAliveWhileAMergeDropsTheEntry)
{
   font_list_fixture fixture({ "Alpha" });
   fixture.update_and_wait();
   auto pdata = fixture.m_plist->m_pdata;
   ASSERT_EQ(pdata->m_iaStateSize.get_count(), 1) << "single column: the pass only takes its entries";
   std::atomic < bool > bStop{ false };
   std::thread threadMerge([&]()
   {
      while (!bStop)
      {
         std::lock_guard lock(fixture.m_plist->m_mutexFontList);
         pdata->erase_entry(0);
         pdata->insert_empty_entry(0);
         pdata->set_item_at(0, ::pointer < ::write_text::font_list_item >::adopt(new ::write_text::font_list_item()));
      }
   });
   for (int i = 0; i < 200000; i++)
   {
      fixture.m_plist->second_pass(pdata, 0, 1, 1);
   }
   bStop = true;
   threadMerge.join();
   EXPECT_EQ(pdata->entry_count(), 1);
}
