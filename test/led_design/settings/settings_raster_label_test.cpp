#include "led_design/document/frame_lock.h"
#include "led_design/format/layers_text.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/shell/MainScreen.h"
#include "led_design/shell/TopPanel.h"
#include "led_design/project/project.h"
#include "veru/nanoui/text_box.h"
#include "veru/string/number_text.h"
#include "veru/user/input/enum_key.h"

#include "../../veru/nanoui/recording_context.h"
#include "../frame_lock_holder.h"
#include "../led_design_test_support.h"
#include "../shell/main_screen_design.h"

#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <mutex>
#include <utility>
#include <vector>


namespace
{


   // The window over a new project; each commit goes through the box's own callback.
   class raster_label_window
   {
   public:


      led_design_test::design m_design;
      ::pointer < ::Halvern_VestrelPro::SettingsRasterLabel > m_pwindow;


      raster_label_window()
      {

         m_design.m_pglobal->m_pproject = m_design.m_pproject;

         m_pwindow = ::pointer < ::Halvern_VestrelPro::SettingsRasterLabel >::adopt(new ::Halvern_VestrelPro::SettingsRasterLabel(nullptr, m_design.m_pglobal));

      }


      ~raster_label_window()
      {

         m_pwindow->dispose();

         m_design.m_pglobal->m_pproject.release();

      }


      ::project * project() { return m_design.m_pproject; }


      static bool commit(::nanoui::TextBox * ptextbox, const char * psz) { return ptextbox->m_callbackCommit(psz); }


   };


   // The controller's frame lock, counting the times the test's thread let it go wholly.
   class counting_frame_lock :
      public ::frame_lock
   {
   public:


      int m_iDepth = 0;
      int m_iReleases = 0;


      bool lock() override
      {

         bool bLocked = ::frame_lock::lock();

         m_iDepth++;

         return bLocked;

      }


      void unlock() override
      {

         if (--m_iDepth == 0)
         {

            m_iReleases++;

         }

         ::frame_lock::unlock();

      }


   };


} // namespace


TEST(SettingsRasterLabel, AFillShowsANewProjectAndCallsNothingBack)
{

   raster_label_window w;

   auto pwindow = w.m_pwindow;

   EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, "Untitled");

   EXPECT_EQ(pwindow->m_ptextboxLine1->m_strValue, "Untitled");

   EXPECT_EQ(pwindow->title(), "Raster Label");

   pwindow->m_pcheckboxRasterLabel->m_bChecked = true;

   w.m_design.m_pglobal->m_bProjectChanged = false;

   pwindow->update_from_layer(nullptr);

   EXPECT_FALSE(pwindow->m_pcheckboxRasterLabel->m_bChecked);

   EXPECT_EQ(pwindow->m_pintboxFontSize->m_strValue, "20");

   EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, "0");

   for (auto ptextbox : { pwindow->m_ptextboxLine1, pwindow->m_ptextboxLine2, pwindow->m_ptextboxLine3, pwindow->m_ptextboxLine4 })
   {

      EXPECT_EQ(ptextbox->m_strValue, "");

   }

   EXPECT_FALSE(w.m_design.m_pglobal->m_bProjectChanged.load());

   EXPECT_FALSE(w.project()->m_bRasterLabel);

}


TEST(SettingsRasterLabel, EachRowIsALabelBesideItsEntry)
{

   raster_label_window w;

   auto pwindow = w.m_pwindow;

   ::nanoui_test::recording_context context;

   pwindow->perform_layout(&context, true);

   const std::pair < ::nanoui::Widget *, ::nanoui::Widget * > rowa[] =
   {
      { pwindow->m_plabelRasterLabel, pwindow->m_pcheckboxRasterLabel },
      { pwindow->m_plabelOffsetX, pwindow->m_ptextboxOffsetX },
      { pwindow->m_plabelOffsetY, pwindow->m_ptextboxOffsetY },
      { pwindow->m_plabelLine1, pwindow->m_ptextboxLine1 },
      { pwindow->m_plabelLine4, pwindow->m_ptextboxLine4 },
   };

   for (const auto & row : rowa)
   {

      EXPECT_EQ(row.first->m_point.x, 5) << "the first column, 5 in";

      EXPECT_EQ(row.second->m_point.y, row.first->m_point.y) << "one row";

      EXPECT_GT(row.second->m_point.x, row.first->m_point.x);

      EXPECT_EQ(row.first->m_iFontSize, 14);

      EXPECT_EQ(row.second->m_iFontSize, 14);

   }

   EXPECT_EQ(pwindow->m_pintboxFontSize->m_iFontSize, 14);

   EXPECT_LT(pwindow->m_plabelRasterLabel->m_point.y, pwindow->m_plabelOffsetX->m_point.y);

   EXPECT_EQ(pwindow->m_ptextboxLine1->m_size.cx, 180);

}


TEST(SettingsRasterLabel, CommitsWriteTheProjectAndShowWhatItHolds)
{

   raster_label_window w;

   auto pwindow = w.m_pwindow;

   auto pproject = w.project();

   pproject->m_straLabel.clear();

   EXPECT_TRUE(w.commit(pwindow->m_ptextboxLine3, "Hall B"));

   ASSERT_EQ(pproject->m_straLabel.get_count(), 3);

   EXPECT_EQ(pproject->m_straLabel[0], "");

   EXPECT_EQ(pproject->m_straLabel[2], "Hall B");

   EXPECT_TRUE(w.m_design.m_pglobal->m_bProjectChanged.load());

   struct case_t { const char * text; int stored; const char * shown; };

   const case_t cases[] = { { "-40", -40, "-40" }, { "1e10", INT_MAX, "2147483647" }, { "4294967297", INT_MAX, "2147483647" }, { "-99999999999", INT_MIN, "-2147483648" }, { "abc", 0, "0" }, { "2*50", 100, "100" } };

   for (const auto & c : cases)
   {

      EXPECT_TRUE(w.commit(pwindow->m_ptextboxOffsetX, c.text)) << c.text;

      EXPECT_EQ(pproject->m_rectLabel.x, c.stored) << c.text;

      EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, c.shown) << c.text;

   }

   w.commit(pwindow->m_pintboxFontSize, "-3");

   EXPECT_EQ(pproject->m_iLabelFontSize, 0);

   w.commit(pwindow->m_pintboxFontSize, "2*16");

   EXPECT_EQ(pproject->m_iLabelFontSize, 32);

   pwindow->m_pcheckboxRasterLabel->m_callbackChange(true);

   EXPECT_TRUE(pproject->m_bRasterLabel);

   // The entries as they stand, once filled from this project: the offset box's text read
   // as a decimal prefix.
   pwindow->update_from_layer(nullptr);

   EXPECT_TRUE(w.commit(pwindow->m_ptextboxOffsetX, "7"));

   EXPECT_TRUE(pwindow->shows_project_as_it_stands()) << "what the window took is what the project holds";

   EXPECT_TRUE(w.commit(pwindow->m_ptextboxLine3, "Hall C"));

   EXPECT_TRUE(pwindow->shows_project_as_it_stands()) << "a typed line is taken too";

   pwindow->m_ptextboxOffsetX->set_value("2*50");

   pwindow->m_ptextboxLine4->set_value("Typed");

   pwindow->apply_to_project();

   EXPECT_EQ(pproject->m_rectLabel.x, 2);

   EXPECT_EQ(pproject->m_iLabelFontSize, 32);

   ASSERT_EQ(pproject->m_straLabel.get_count(), 4);

   EXPECT_EQ(pproject->m_straLabel[2], "Hall B");

   EXPECT_EQ(pproject->m_straLabel[3], "Typed");

}


// Edge commits in a row each apply what the window shows: what an apply or a check box wrote
// is what the window then holds. One made while a frame build holds the frame lock looks
// only once it has the lock, so a label the build moved meanwhile keeps its move.
TEST(SettingsRasterLabel, EdgeCommitsInARowEachApplyAndNoneWritesOverAMoveMadeMeanwhile)
{

   raster_label_window w;

   auto pwindow = w.m_pwindow;

   auto pproject = w.project();

   pwindow->update_from_layer(nullptr);

   struct step_t { const char * m_pszEdit; std::function < void() > m_functionBefore; int m_iY; bool m_bShown; };

   const step_t stepa[] =
   {
      { "Offset Y shown as 64", [&] { pwindow->m_ptextboxOffsetY->set_value("64"); }, 64, false },
      { "Offset Y shown as 72", [&] { pwindow->m_ptextboxOffsetY->set_value("72"); }, 72, false },
      { "the check box ticked, Offset Y shown as 80", [&]
         {
            pwindow->m_pcheckboxRasterLabel->m_bChecked = true;
            pwindow->m_pcheckboxRasterLabel->m_callbackChange(true);
            pwindow->m_ptextboxOffsetY->set_value("80");
         }, 80, true },
   };

   for (const auto & step : stepa)
   {

      step.m_functionBefore();

      pwindow->apply_to_project();

      EXPECT_EQ(pproject->m_rectLabel.y, step.m_iY) << step.m_pszEdit;

      EXPECT_EQ(pproject->m_bRasterLabel, step.m_bShown) << step.m_pszEdit;

   }

   pwindow->m_ptextboxOffsetY->set_value("90");

   {

      led_design_test::frame_lock_holder holder(w.m_design.m_pglobal, [pproject]() { pproject->m_rectLabel.x = 1700; });

      pwindow->apply_to_project();

   }

   EXPECT_EQ(pproject->m_rectLabel.x, 1700) << "the frame build's move stands";

   EXPECT_EQ(pproject->m_rectLabel.y, 80) << "nothing was written over the moved label";

   // The lock is held from the look to the write: a build between them would be written over.
   auto plock = ::pointer < counting_frame_lock >::adopt(new counting_frame_lock());

   auto plockKept = w.m_design.m_pglobal->m_pmutexFrame;

   w.m_design.m_pglobal->m_pmutexFrame = plock;

   pwindow->update_from_layer(nullptr);

   pwindow->m_ptextboxOffsetY->set_value("96");

   plock->m_iReleases = 0;

   pwindow->apply_to_project();

   EXPECT_EQ(pproject->m_rectLabel.y, 96);

   EXPECT_EQ(plock->m_iReleases, 1) << "let go once, after the write";

   w.m_design.m_pglobal->m_pmutexFrame = plockKept;

}


TEST(SettingsRasterLabel, TabRunsFromTheCheckBoxThroughTheOffsetsAndTheFontSizeToTheLines)
{

   raster_label_window w;

   auto pwindow = w.m_pwindow;

   const std::vector < ::nanoui::Widget * > expected = { pwindow->m_pcheckboxRasterLabel, pwindow->m_ptextboxOffsetX, pwindow->m_ptextboxOffsetY, pwindow->m_pintboxFontSize,
      pwindow->m_ptextboxLine1, pwindow->m_ptextboxLine2, pwindow->m_ptextboxLine3, pwindow->m_ptextboxLine4 };

   EXPECT_EQ(w.m_design.m_pglobal->m_widgetaTabOrder, expected);

}


TEST(SettingsRasterLabel, EveryEditFromACleanProjectMarksItChangedAndAsksTheMainScreenToRedraw)
{

   led_design_test::main_screen_design d;

   auto pglobal = d.global();

   auto pwindow = d.m_pscreen->m_psettingsRasterLabel;

   auto pproject = pglobal->m_pproject;

   struct row { const char * m_pszEdit; std::function < void() > m_functionEdit; std::function < bool() > m_functionStored; };

   const row rowa[] =
   {
      { "check box by Space", [&] { pwindow->m_pcheckboxRasterLabel->keyboard_event(::user::e_key_space, 0, 256, 0, {}); }, [&] { return pproject->m_bRasterLabel; } },
      { "Offset X", [&] { pwindow->m_ptextboxOffsetX->m_callbackCommit("35"); }, [&] { return pproject->m_rectLabel.x == 35; } },
      { "Offset Y", [&] { pwindow->m_ptextboxOffsetY->m_callbackCommit("-12"); }, [&] { return pproject->m_rectLabel.y == -12; } },
      { "Font Size", [&] { pwindow->m_pintboxFontSize->m_callbackCommit("31"); }, [&] { return pproject->m_iLabelFontSize == 31; } },
      { "Line 2", [&] { pwindow->m_ptextboxLine2->m_callbackCommit("Hall C"); }, [&] { return pproject->m_straLabel.get_count() >= 2 && pproject->m_straLabel[1] == "Hall C"; } },
   };

   for (const auto & r : rowa)
   {

      pglobal->m_bProjectChanged = false;

      {

         std::lock_guard lock(d.m_phost->m_mutexRedraw);

         d.m_phost->m_bRedrawAll = false;

         d.m_phost->m_rectanglesRedraw.clear();

      }

      d.m_pscreen->m_bNeedLayout = false;

      r.m_functionEdit();

      EXPECT_TRUE(d.m_pscreen->m_bNeedLayout) << r.m_pszEdit << ": the main screen lays out again";

      EXPECT_TRUE(r.m_functionStored()) << r.m_pszEdit;

      EXPECT_TRUE(pglobal->m_bProjectChanged.load()) << r.m_pszEdit;

      EXPECT_TRUE(d.m_phost->m_bRedrawAll) << r.m_pszEdit << ": the label lies on the canvas";

   }

}


TEST(SettingsRasterLabel, ARasterEdgeCommitAfterOpeningAProjectOnAPictureKeepsThatProjectsLabel)
{

   led_design_test::main_screen_design d;

   auto pglobal = d.global();

   // Project A, shown in the window while its screen layer is current.
   auto pprojectA = pglobal->m_pproject;

   pprojectA->m_bRasterLabel = false;

   pprojectA->m_rectLabel.x = 0;

   pprojectA->m_straLabel.clear();

   pprojectA->m_straLabel.add("Hall A");

   d.m_pscreen->reload_all();

   ASSERT_EQ(d.m_pscreen->m_psettingsRasterLabel->m_ptextboxLine1->m_strValue, "Hall A");

   // Project B: a screen layer, then a picture in front of it, which opening selects.
   auto pprojectB = ::pointer < ::project >::adopt(new ::project(pglobal));

   pprojectB->m_layera.clear();

   pprojectB->add_screen_layer();

   pprojectB->add_image_layer();

   pprojectB->m_bRasterLabel = true;

   pprojectB->m_rectLabel.x = 1720;

   pprojectB->m_rectLabel.y = 40;

   pprojectB->m_iLabelFontSize = 26;

   pprojectB->m_straLabel.clear();

   pprojectB->m_straLabel.add("Hall B");

   auto strB = pprojectB->project_text(PROJECT_MAGIC, "Width:1920\nHeight:1080", true);

   ASSERT_TRUE(pglobal->open_project_text(strB));

   auto pprojectOpen = pglobal->m_pproject;

   ASSERT_NE(pprojectOpen, pprojectA);

   ASSERT_EQ(pprojectOpen->m_iSelected.load(), 0);

   // The label as the frame build measured it: docked to the right edge.
   pprojectOpen->m_rectLabel.width = 1920 - 1720;

   // Enter in the unchanged width box.
   EXPECT_TRUE(d.m_pscreen->m_ptoppanel->m_ptextboxRasterWidth->m_callbackCommit("1920"));

   EXPECT_TRUE(pprojectOpen->m_bRasterLabel);

   EXPECT_EQ(pprojectOpen->m_rectLabel.x, 1720);

   EXPECT_EQ(pprojectOpen->m_rectLabel.y, 40);

   EXPECT_EQ(pprojectOpen->m_iLabelFontSize, 26);

   ASSERT_GE(pprojectOpen->m_straLabel.get_count(), 1);

   EXPECT_EQ(pprojectOpen->m_straLabel[0], "Hall B");

   // Once the window shows the open project, the edge commit applies its entries again.
   d.m_pscreen->m_psettingsRasterLabel->update_from_layer(nullptr);

   d.m_pscreen->m_psettingsRasterLabel->m_ptextboxOffsetY->set_value("64");

   EXPECT_TRUE(d.m_pscreen->m_ptoppanel->m_ptextboxRasterWidth->m_callbackCommit("1920"));

   EXPECT_EQ(pprojectOpen->m_rectLabel.y, 64);

   EXPECT_EQ(pprojectOpen->m_straLabel[0], "Hall B");

}


TEST(SettingsRasterLabel, ARasterEdgeCommitKeepsALabelMovedOnTheCanvasWhileAPictureWasCurrent)
{

   led_design_test::main_screen_design d;

   auto pproject = d.global()->m_pproject;

   pproject->m_bRasterLabel = true;

   pproject->m_rectLabel = { 100, 40, 200, 60 };

   pproject->m_straLabel.clear();

   pproject->m_straLabel.add("Hall");

   d.m_pscreen->reload_all();

   auto pwindow = d.m_pscreen->m_psettingsRasterLabel;

   ASSERT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, "100");

   // The picture current: the window is not filled again while the label is dragged to
   // the right edge.
   d.m_pscreen->set_current_layer(1);

   pproject->m_rectLabel.x = 1720;

   ASSERT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, "100");

   EXPECT_TRUE(d.m_pscreen->m_ptoppanel->m_ptextboxRasterWidth->m_callbackCommit("1920"));

   EXPECT_EQ(pproject->m_rectLabel.x, 1720) << "the window's stale offset is not written back";

   EXPECT_EQ(pproject->m_rectLabel.y, 40);

   // A line typed meanwhile is written; the stale offset still is not.
   EXPECT_TRUE(pwindow->m_ptextboxLine2->m_callbackCommit("Stage left"));

   EXPECT_TRUE(d.m_pscreen->m_ptoppanel->m_ptextboxRasterWidth->m_callbackCommit("1920"));

   EXPECT_EQ(pproject->m_rectLabel.x, 1720);

   ASSERT_EQ(pproject->m_straLabel.get_count(), 2);

   EXPECT_EQ(pproject->m_straLabel[1], "Stage left");

}


TEST(SettingsRasterLabel, AStoredNegativeFontSizeShowsAsStoredAndATypedOneStoresZero)
{

   raster_label_window w;

   auto pwindow = w.m_pwindow;

   auto pproject = w.project();

   pproject->m_iLabelFontSize = -5;

   pwindow->update_from_layer(nullptr);

   EXPECT_EQ(pwindow->m_pintboxFontSize->m_strValue, "-5");

   pwindow->apply_to_project();

   EXPECT_EQ(pproject->m_iLabelFontSize, -5) << "applying what was shown changes nothing";

   // A typed size stops at the ends a project file holds, 0 and 16384: past them the label's
   // box would be wider than its pixels can be counted in.
   struct typed_t { const char * m_pszTyped; int m_iStored; };

   for (auto typed : { typed_t{ "-3", 0 }, typed_t{ "16384", 16384 }, typed_t{ "16385", 16384 }, typed_t{ "1e999", 16384 }, typed_t{ "31", 31 } })
   {

      EXPECT_TRUE(w.commit(pwindow->m_pintboxFontSize, typed.m_pszTyped));

      EXPECT_EQ(pproject->m_iLabelFontSize, typed.m_iStored) << typed.m_pszTyped;

      EXPECT_EQ(pwindow->m_pintboxFontSize->m_strValue, ::number_text(typed.m_iStored)) << "the box shows what the project holds: " << typed.m_pszTyped;

   }

}


// Text typed for one project's label is not committed into a project opened meanwhile, also
// where that project's entry holds the same value.
TEST(SettingsRasterLabel, TextTypedForOneProjectIsNotCommittedIntoTheNextOneOpened)
{

   led_design_test::main_screen_design d;

   auto pglobal = d.global();

   auto pwindow = d.m_pscreen->m_psettingsRasterLabel;

   struct case_t { const char * m_pszName; ::nanoui::TextBox * m_ptextbox; };

   const case_t casea[] = { { "offset y", pwindow->m_ptextboxOffsetY }, { "line 1", pwindow->m_ptextboxLine1 } };

   for (const auto & c : casea)
   {

      // Both projects' labels alike.
      auto label = [](::project * pproject)
      {
         pproject->m_rectLabel.y = 40;
         pproject->m_straLabel.clear();
         pproject->m_straLabel.add("Hall");
      };

      auto pprojectTyped = pglobal->m_pproject;

      label(pprojectTyped);

      pwindow->update_from_layer(nullptr);

      c.m_ptextbox->request_focus();

      ASSERT_TRUE(c.m_ptextbox->focused()) << c.m_pszName;

      d.m_pscreen->on_character('5');

      auto pprojectNext = ::pointer < ::project >::adopt(new ::project(pglobal));

      label(pprojectNext);

      ASSERT_TRUE(pglobal->open_project_text(pprojectNext->project_text(PROJECT_MAGIC, "Width:1920\nHeight:1080", true)));

      auto pprojectOpen = pglobal->m_pproject;

      ASSERT_NE(pprojectOpen, pprojectTyped) << c.m_pszName;

      // What the opening posts to the main thread.
      pwindow->update_from_layer(nullptr);

      c.m_ptextbox->release_focus();

      EXPECT_EQ(pprojectOpen->m_rectLabel.y, 40) << c.m_pszName;

      ASSERT_GE(pprojectOpen->m_straLabel.get_count(), 1) << c.m_pszName;

      EXPECT_EQ(std::string(pprojectOpen->m_straLabel[0].c_str()), "Hall") << c.m_pszName;

   }

   // Shown again, the same project keeps what is being typed.
   pwindow->m_ptextboxOffsetY->request_focus();

   d.m_pscreen->on_character('4');

   pwindow->update_from_layer(nullptr);

   pwindow->m_ptextboxOffsetY->release_focus();

   EXPECT_EQ(pglobal->m_pproject->m_rectLabel.y, 4);

}
