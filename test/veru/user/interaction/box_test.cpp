#include "interaction_test_support.h"

#include "veru/memory/memory.h"
#include "veru/user/interaction/box.h"
#include "veru/user/frame/window_data_accessor.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>


namespace
{


   using ::interaction_test::new_element;
   using ::interaction_test::release_tree;
   using ::interaction_test::screen_scope;


   // The application's store as the box sees it, kept in memory, with every key it was asked for.
   class box_test_store :
      public ::user::window_data_accessor
   {
   public:


      std::map < std::string, std::vector < unsigned char > > m_mapValue;
      std::vector < std::string > m_straLoad;
      std::vector < std::string > m_straSave;


      bool data_load(const ::string & strKey, ::memory & memory) override
      {

         m_straLoad.push_back(strKey.c_str());

         auto it = m_mapValue.find(strKey.c_str());

         if (it == m_mapValue.end())
         {

            return false;

         }

         memory.assign(it->second.data(), (::memsize) it->second.size());

         return true;

      }


      void data_save(const ::string & strKey, const ::block & block) override
      {

         m_straSave.push_back(strKey.c_str());

         m_mapValue[strKey.c_str()].assign(block.data(), block.data() + block.size());

      }


   };


   class box_element :
      public ::factory_test::trace_recorder < ::user::box >
   {
   public:


      bool m_bFrame = false;


      bool is_frame_window() override { return m_bFrame; }


   };


   std::string box_test_text(const ::rectangle_i32 & r)
   {

      std::ostringstream stream;

      stream << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";

      return stream.str();

   }


   std::vector < unsigned char > box_test_bytes(const ::user::window_display_and_layout & record)
   {

      ::memory memory;

      record.write(memory);

      return { memory.data(), memory.data() + memory.size() };

   }


   unsigned int box_test_u32(const std::vector < unsigned char > & bytes, size_t iOffset)
   {

      return bytes[iOffset] | (bytes[iOffset + 1] << 8) | (bytes[iOffset + 2] << 16) | ((unsigned int) bytes[iOffset + 3] << 24);

   }


   ::user::window_display_and_layout box_test_record(::enum_display edisplay)
   {

      ::user::window_display_and_layout record;

      record.m_edisplay = edisplay;
      record.m_edisplayPrevious = ::e_display_normal;
      record.m_edisplayLastNormal = ::e_display_normal;
      record.m_rectangleNormal = { 200, 150, 1000, 750 };
      record.m_rectangleBroad = { 40, 30, 1800, 1000 };
      record.m_rectangleCompact = { 300, 200, 700, 500 };
      record.m_rectangleSnapping = { 0, 0, 960, 1080 };

      return record;

   }


   // A box named "main" on one 1920 x 1080 monitor, its record enabled, with a store.
   class BoxRecord :
      public ::testing::Test
   {
   public:


      screen_scope m_screen;
      ::pointer < box_element > m_pbox = new_element < box_element >("main");
      ::pointer < box_test_store > m_pstore = ::pointer < box_test_store >::adopt(new box_test_store());


      BoxRecord()
      {

         m_pbox->m_pwindowdataaccessor = m_pstore;

         m_pbox->m_bSavePlacement = true;

         m_pbox->place({ 10, 20, 510, 420 }, ::user::e_layout_sketch, nullptr);

         m_pbox->m_layout.design().m_point = { 10, 20 };

         m_pbox->m_layout.design().m_size = { 500, 400 };

      }


      ~BoxRecord() override
      {

         m_pbox->m_pwindowdataaccessor.release();

         release_tree(m_pbox);

      }


      void store(const ::user::window_display_and_layout & record, size_t iSize = 112)
      {

         auto bytes = box_test_bytes(record);

         bytes.resize(iSize, 0xAB);

         m_pstore->m_mapValue["main.Display(1920, 1080)"] = bytes;

      }


      ::rectangle_i32 sketch_rectangle()
      {

         auto & state = m_pbox->m_layout.sketch();

         return { state.m_point.x, state.m_point.y, state.m_point.x + state.m_size.cx, state.m_point.y + state.m_size.cy };

      }


      // A configure notice of a window of that size at the origin.
      void configure(int cx, int cy)
      {

         m_pbox->_on_configure_notify_unlocked({ 0, 0, cx, cy });

      }


      void set_all_displays(::enum_display edisplay)
      {

         for (auto & state : m_pbox->m_layout.m_statea)
         {

            state.m_edisplay = edisplay;

         }

      }


   };


} // namespace


TEST(WindowDisplayAndLayout, IsStoredAsItsOwn112LittleEndianBytes)
{

   ::user::window_display_and_layout record;

   EXPECT_EQ(box_test_bytes(record), std::vector < unsigned char >(112, 0)) << "a new record is all zero, reserved fields and padding too";

   record.m_edisplayPrevious = ::e_display_zoomed;
   record.m_edisplayLastNormal = ::e_display_compact;
   record.m_edisplay = ::e_display_top_left;
   record.m_iReserved = 0x11223344;
   record.m_rectangleSnapping = { 1, 2, 3, 4 };
   record.m_rectangleNormal = { 5, 6, 7, 8 };
   record.m_rectangleBroad = { 9, 10, 11, 12 };
   record.m_rectangleCompact = { 13, 14, 15, 16 };
   record.m_rectangleWindow = { -17, 18, 19, 20 };
   record.m_iReserved2 = 0x55667788;
   record.m_llReserved = 0x0102030405060708ll;

   const auto bytes = box_test_bytes(record);

   ASSERT_EQ(bytes.size(), 112u);

   struct case_t { size_t iOffset; unsigned int uExpected; };

   const case_t cases[] =
   {
      { 0, 7 }, { 4, 2 }, { 8, 0x30000 }, { 12, 0x11223344 },
      { 16, 1 }, { 28, 4 }, { 32, 5 }, { 48, 9 }, { 64, 13 }, { 80, (unsigned int) -17 }, { 92, 20 },
      { 96, 0x55667788 }, { 100, 0 }, { 104, 0x05060708 }, { 108, 0x01020304 },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(box_test_u32(bytes, c.iOffset), c.uExpected) << "offset " << c.iOffset;

   }

   auto bytesLonger = bytes;

   bytesLonger.resize(130, 0xEE);

   ::user::window_display_and_layout recordRead;

   ASSERT_TRUE(recordRead.read(::block(bytesLonger.data(), (::memsize) bytesLonger.size())));

   EXPECT_EQ(box_test_bytes(recordRead), bytes) << "bytes past the 112th are ignored";

   ::user::window_display_and_layout recordShort;

   EXPECT_FALSE(recordShort.read(::block(bytes.data(), 111)));

   EXPECT_EQ(box_test_bytes(recordShort), std::vector < unsigned char >(112, 0)) << "a short value changes nothing";

}


TEST_F(BoxRecord, AShortValueIsNotLoadedAndLeavesBothRecords)
{

   store(box_test_record(::e_display_normal), 111);

   const auto bytesCurrent = box_test_bytes(m_pbox->m_windowdisplayandlayout);

   const auto bytesStored = box_test_bytes(m_pbox->m_windowdisplayandlayoutStored);

   EXPECT_FALSE(m_pbox->load_window_display_and_layout("main.Display(1920, 1080)"));

   EXPECT_FALSE(m_pbox->FancyLoadWindowRectangle("main.Display(1920, 1080)", true, false));

   EXPECT_EQ(box_test_bytes(m_pbox->m_windowdisplayandlayout), bytesCurrent);

   EXPECT_EQ(box_test_bytes(m_pbox->m_windowdisplayandlayoutStored), bytesStored);

   EXPECT_EQ(m_pbox->m_windowdisplayandlayoutStored.m_edisplay, ::e_display_undefined);

   store(box_test_record(::e_display_normal), 113);

   EXPECT_TRUE(m_pbox->load_window_display_and_layout("main.Display(1920, 1080)"));

   EXPECT_EQ(box_test_text(m_pbox->m_windowdisplayandlayoutStored.m_rectangleNormal), "(200, 150, 1000, 750)");

   EXPECT_FALSE(m_pbox->m_bLoadingPlacement) << "the loading flag is cleared on every exit";

}


TEST_F(BoxRecord, ConfigureDetectsBroadNormalAndCompactBySize)
{

   m_pbox->m_rectangleRestoreBroad = { 0, 0, 1600, 900 };

   m_pbox->m_rectangleRestoreCompact = { 0, 0, 400, 300 };

   struct case_t { int cx; int cy; ::enum_display edisplayExpected; };

   // 80 % of the broad size is 1280 x 720; 112.5 % of the compact size is 450 x 337.
   const case_t cases[] =
   {
      { 1280, 720, ::e_display_broad },
      { 451, 300, ::e_display_normal },
      { 450, 337, ::e_display_compact },
      { 1279, 720, ::e_display_normal },
      { 450, 338, ::e_display_normal },
   };

   for (const auto & c : cases)
   {

      set_all_displays(::e_display_normal);

      m_pbox->m_windowdisplayandlayout = {};

      configure(c.cx, c.cy);

      for (auto & state : m_pbox->m_layout.m_statea)
      {

         EXPECT_EQ(state.m_edisplay, c.edisplayExpected) << c.cx << " x " << c.cy;

      }

      const auto & record = m_pbox->m_windowdisplayandlayout;

      const auto rectangleExpected = box_test_text({ 0, 0, c.cx, c.cy });

      const auto & rectangleDetected = c.edisplayExpected == ::e_display_broad ? record.m_rectangleBroad : c.edisplayExpected == ::e_display_compact ? record.m_rectangleCompact : record.m_rectangleNormal;

      EXPECT_EQ(box_test_text(rectangleDetected), rectangleExpected) << c.cx << " x " << c.cy;

      EXPECT_EQ(box_test_text(record.m_rectangleWindow), rectangleExpected);

   }

   m_pbox->m_straTrace.clear();

   set_all_displays(::e_display_normal);

   configure(1280, 720);

   EXPECT_EQ(m_pbox->count_of("3 Changing user interaction state from \"e_display_normal\" to \"e_display_broad\"."), 1) << "the information trace";

   m_pbox->m_straTrace.clear();

   configure(1300, 800);

   for (auto & str : m_pbox->m_straTrace)
   {

      EXPECT_EQ(str.find("Changing user interaction state"), std::string::npos) << "no change, no trace";

   }

}


TEST_F(BoxRecord, ConfigureWhileDockingOnlyKeepsTheSnappingRectangle)
{

   m_pbox->m_rectangleRestoreBroad = { 0, 0, 1600, 900 };

   m_pbox->m_rectangleRestoreCompact = { 0, 0, 400, 300 };

   set_all_displays(::e_display_top_left);

   m_pbox->m_windowdisplayandlayout = box_test_record(::e_display_normal);

   auto recordExpected = m_pbox->m_windowdisplayandlayout;

   configure(1280, 720);

   recordExpected.m_rectangleSnapping = { 0, 0, 1280, 720 };
   recordExpected.m_rectangleWindow = { 0, 0, 1280, 720 };
   recordExpected.m_edisplay = ::e_display_top_left;

   EXPECT_EQ(box_test_bytes(m_pbox->m_windowdisplayandlayout), box_test_bytes(recordExpected));

   for (auto & state : m_pbox->m_layout.m_statea)
   {

      EXPECT_EQ(state.m_edisplay, ::e_display_top_left);

   }

}


TEST_F(BoxRecord, KeysNameTheMainMonitorAndChildren)
{

   EXPECT_FALSE(m_pbox->restore_window_display_and_layout());

   EXPECT_EQ(m_pbox->get_display_key(), "Display(1920, 1080)");

   EXPECT_TRUE(m_pbox->is_display_key_current());

   auto pchild = new_element < box_element >("main");

   pchild->m_pwindowdataaccessor = m_pstore;

   pchild->m_bSavePlacement = true;

   pchild->set_parent(m_pbox);

   pchild->restore_window_display_and_layout();

   EXPECT_EQ(m_pstore->m_straLoad, (std::vector < std::string > { "main.Display(1920, 1080)", "main.Display(1920, 1080).child" }));

   pchild->m_pwindowdataaccessor.release();

   m_screen.m_pdisplay->m_rectangleaMonitor.clear();

   EXPECT_EQ(m_pbox->calculate_display_key(), "Display(0, 0)") << "no main monitor";

   EXPECT_FALSE(m_pbox->is_display_key_current()) << "the main monitor went away";

}


TEST_F(BoxRecord, AZoomedRecordLoadsNormalAndFancyLoadsZoomed)
{

   store(box_test_record(::e_display_zoomed));

   ASSERT_TRUE(m_pbox->load_window_display_and_layout("main.Display(1920, 1080)"));

   EXPECT_EQ(box_test_text(sketch_rectangle()), "(200, 150, 1000, 750)");

   EXPECT_EQ(m_pbox->m_layout.sketch().m_edisplay, ::e_display_normal);

   EXPECT_EQ(m_pbox->m_layout.sketch().m_zorder.m_iKind, 4);

   ASSERT_TRUE(m_pbox->FancyLoadWindowRectangle("main.Display(1920, 1080)", false, false));

   EXPECT_EQ(m_pbox->m_layout.sketch().m_edisplay, ::e_display_zoomed);

   // A normal record is restored at its normal rectangle.
   store(box_test_record(::e_display_normal));

   m_pbox->m_layout.sketch().m_point = { 5, 5 };

   ASSERT_TRUE(m_pbox->FancyLoadWindowRectangle("main.Display(1920, 1080)", false, false));

   EXPECT_EQ(box_test_text(sketch_rectangle()), "(200, 150, 1000, 750)");

   auto record = box_test_record(::e_display_iconic);

   record.m_edisplayPrevious = ::e_display_zoomed;

   struct case_t { bool bUnminimize; ::enum_display edisplayExpected; };

   const case_t cases[] = { { true, ::e_display_zoomed }, { false, ::e_display_iconic } };

   for (const auto & c : cases)
   {

      set_all_displays(::e_display_normal);

      store(record);

      ASSERT_TRUE(m_pbox->FancyLoadWindowRectangle("main.Display(1920, 1080)", false, c.bUnminimize));

      EXPECT_EQ(m_pbox->m_layout.sketch().m_edisplay, c.edisplayExpected) << c.bUnminimize;

   }

}


TEST_F(BoxRecord, WithTheFlagClearNothingIsLoadedOrSaved)
{

   store(box_test_record(::e_display_normal));

   m_pbox->m_bSavePlacement = false;

   EXPECT_FALSE(m_pbox->load_window_display_and_layout("main.Display(1920, 1080)"));

   EXPECT_FALSE(m_pbox->FancyLoadWindowRectangle("main.Display(1920, 1080)", true, true));

   m_pbox->m_windowdisplayandlayout.m_edisplay = ::e_display_normal;

   m_pbox->m_bSaveWindowDisplayAndLayout = true;

   m_pbox->m_bSaveTopLevelWindowDisplayAndLayout = true;

   m_pbox->m_layout.sketch().m_edisplay = ::e_display_normal;

   m_pbox->defer_save_window_display_and_layout();

   m_pbox->save_window_display_and_layout("main.Display(1920, 1080)");

   EXPECT_TRUE(m_pstore->m_straLoad.empty());

   EXPECT_TRUE(m_pstore->m_straSave.empty());

   m_pbox->m_bSavePlacement = true;

   m_pbox->m_layout.sketch().m_edisplay = ::e_display_none;

   m_pbox->defer_save_window_display_and_layout();

   EXPECT_TRUE(m_pstore->m_straSave.empty()) << "a box not shown saves nothing";

   m_pbox->m_layout.sketch().m_edisplay = ::e_display_normal;

   m_pbox->defer_save_window_display_and_layout();

   EXPECT_EQ(m_pstore->m_straSave, std::vector < std::string > { "main.Display(1920, 1080)" }) << "both save flags and the enabling flag set";

   EXPECT_EQ(box_test_bytes(m_pbox->m_windowdisplayandlayoutStored), box_test_bytes(m_pbox->m_windowdisplayandlayout));

   m_pbox->m_pwindowdataaccessor.release();

   EXPECT_EQ(::interaction_test::status_of([this]() { m_pbox->save_window_display_and_layout("k"); }), -2) << "no store behind";

}


TEST_F(BoxRecord, AllZeroRectanglesShowAtTheSketchRectangle)
{

   m_pbox->m_bFrame = true;

   m_pbox->display_normal(::e_display_broad, ::user::activation());

   EXPECT_EQ(m_pbox->m_windowdisplayandlayout.m_edisplayLastNormal, m_pbox->m_layout.sketch().m_edisplay);

   EXPECT_EQ(m_pbox->count_of("3 display_normal m_windowdisplayandlayout.m_rectangleBroad : xy(10, 20)-wh(500, 400), rectangleSketch : xy(10, 20)-wh(500, 400)"), 1);

   EXPECT_EQ(m_pbox->count_of("3 interaction::good_restore using rectangle parameter : xy(10, 20)-wh(500, 400)"), 1) << "the sketch rectangle is the one restored";

   // A rectangle with no height is no more usable than an empty one.
   m_pbox->m_windowdisplayandlayout.m_rectangleBroad = { 100, 100, 600, 100 };

   m_pbox->place({ 10, 20, 510, 420 }, ::user::e_layout_sketch, nullptr);

   m_pbox->m_straTrace.clear();

   m_pbox->display_normal(::e_display_broad, ::user::activation());

   EXPECT_EQ(m_pbox->count_of("3 display_normal m_windowdisplayandlayout.m_rectangleBroad : xy(10, 20)-wh(500, 400), rectangleSketch : xy(10, 20)-wh(500, 400)"), 1) << "a flat rectangle is passed over";

}


// Stored values come from outside: a record naming a display this system lacks, or placing the
// window where no monitor shows it, is not applied and the default placement runs.
TEST_F(BoxRecord, AnUnsoundStoredRecordIsNotApplied)
{

   struct case_t { const char * pszName; ::enum_display edisplay; ::enum_display edisplayPrevious; ::rectangle_i32 rectangleNormal; };

   const case_t cases[] =
   {
      { "unknown display", (::enum_display) 12345, ::e_display_normal, { 200, 150, 1000, 750 } },
      { "unknown previous display", ::e_display_normal, (::enum_display) 0x7777, { 200, 150, 1000, 750 } },
      { "off every monitor", ::e_display_normal, ::e_display_normal, { 5000, 5000, 5800, 5600 } },
      { "inverted", ::e_display_normal, ::e_display_normal, { 1000, 750, 200, 150 } },
      { "empty", ::e_display_zoomed, ::e_display_normal, { 0, 0, 0, 0 } },
      { "wider than a coordinate reaches", ::e_display_normal, ::e_display_normal, { INT_MIN, INT_MIN, INT_MAX, INT_MAX } },
   };

   for (const auto & c : cases)
   {

      auto record = box_test_record(c.edisplay);

      record.m_edisplayPrevious = c.edisplayPrevious;

      record.m_rectangleNormal = c.rectangleNormal;

      store(record);

      m_pbox->place({ 10, 20, 510, 420 }, ::user::e_layout_sketch, nullptr);

      EXPECT_FALSE(m_pbox->restore_window_display_and_layout()) << c.pszName;

      EXPECT_FALSE(m_pbox->FancyLoadWindowRectangle("main.Display(1920, 1080)", true, false)) << c.pszName;

      EXPECT_EQ(m_pbox->count_of("3 interaction::good_restore getting window_rectangle : xy(10, 20)-wh(500, 400)"), 1) << c.pszName << ": the default placement";

      m_pbox->m_straTrace.clear();

      EXPECT_EQ(m_pbox->m_layout.sketch().m_edisplay, ::e_display_normal) << c.pszName;

   }

   auto recordDocked = box_test_record(::e_display_full_left);

   recordDocked.m_rectangleSnapping = { -3000, 0, -2000, 1000 };

   store(recordDocked);

   EXPECT_FALSE(m_pbox->load_window_display_and_layout("main.Display(1920, 1080)")) << "a docking rectangle no monitor shows";

   recordDocked.m_rectangleSnapping = { 0, 0, 960, 1080 };

   store(recordDocked);

   EXPECT_TRUE(m_pbox->load_window_display_and_layout("main.Display(1920, 1080)"));

   EXPECT_EQ(box_test_text(sketch_rectangle()), "(0, 0, 960, 1080)");

}


TEST_F(BoxRecord, FullScreenCoversTheBestMonitorOfTheSketchRectangle)
{

   m_screen.m_pdisplay->m_rectangleaMonitor = { { 0, 0, 1920, 1080 }, { 1920, 0, 3200, 1024 } };

   m_pbox->place({ 2000, 100, 2600, 500 }, ::user::e_layout_sketch, nullptr);

   m_pbox->display_full_screen(-1, ::user::activation());

   EXPECT_EQ(box_test_text(sketch_rectangle()), "(1920, 0, 3200, 1024)");

   m_screen.m_pdisplay->m_rectangleaMonitor.clear();

   m_pbox->m_layout.sketch().m_edisplay = ::e_display_normal;

   m_pbox->display_full_screen(-1, ::user::activation());

   EXPECT_EQ(m_pbox->m_layout.sketch().m_edisplay, ::e_display_full_screen) << "still recorded without a monitor";

}
