#include "led_design/settings/raster_label_edit.h"
#include "led_design/project/project.h"

#include "../frame_lock_holder.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>


TEST(RasterLabelEdit, OffsetsAreTheTypedExpressionStoppedAtTheFieldsEnds)
{

   led_design_test::design d;

   struct case_t { const char * text; int stored; };

   const case_t cases[] = { { "-40", -40 }, { "1e10", INT_MAX }, { "4294967297", INT_MAX }, { "-99999999999", INT_MIN }, { "abc", 0 }, { "2*50", 100 }, { "12.9", 12 } };

   for (const auto & c : cases)
   {

      EXPECT_EQ(set_label_offset(d.m_pproject, e_label_axis_x, c.text), c.stored) << c.text;

      EXPECT_EQ(d.m_pproject->m_rectLabel.x, c.stored) << c.text;

   }

   set_label_offset(d.m_pproject, e_label_axis_y, "7");

   EXPECT_EQ(d.m_pproject->m_rectLabel.y, 7);

   // A frame being built holds each edit back until its lock is let go.
   auto pproject = d.m_pproject;

   const std::function < void() > edits[] =
   {
      [pproject]() { set_label_offset(pproject, e_label_axis_x, "5"); },
      [pproject]() { set_label_shown(pproject, true); },
      [pproject]() { set_label_line(pproject, 2, "Hall B"); },
      [pproject]() { set_label_font_size(pproject, 31); },
      [pproject]()
      {
         ::raster_label_entries entries;
         entries.m_strOffsetX = "5";
         apply_label_entries(pproject, entries);
      },
   };

   auto edited = [pproject]() { return pproject->m_rectLabel.x != 0 || pproject->m_bRasterLabel || pproject->m_straLabel.get_count() != 0 || pproject->m_iLabelFontSize != 0; };

   for (auto & edit : edits)
   {

      pproject->m_rectLabel.x = 0;

      pproject->m_bRasterLabel = false;

      pproject->m_straLabel.clear();

      pproject->m_iLabelFontSize = 0;

      bool bChangedWhileHeld = true;

      {

         led_design_test::frame_lock_holder holder(d.m_pglobal, [&]() { bChangedWhileHeld = edited(); });

         edit();

      }

      EXPECT_FALSE(bChangedWhileHeld) << (&edit - edits);

      EXPECT_TRUE(edited()) << (&edit - edits);

   }

}


TEST(RasterLabelEdit, ALineGrowsTheListAndApplyingReadsDecimalPrefixes)
{

   led_design_test::design d;

   auto pproject = d.m_pproject;

   pproject->m_straLabel.clear();

   set_label_line(pproject, 3, "Hall B");

   ASSERT_EQ(pproject->m_straLabel.get_count(), 3);

   EXPECT_EQ(pproject->m_straLabel[0], "");

   EXPECT_EQ(pproject->m_straLabel[1], "");

   EXPECT_EQ(pproject->m_straLabel[2], "Hall B");

   set_label_line(pproject, 1, "Stage");

   EXPECT_EQ(pproject->m_straLabel.get_count(), 3);

   EXPECT_EQ(pproject->m_straLabel[0], "Stage");

   ::raster_label_entries entries;

   entries.m_bShown = true;

   entries.m_strOffsetX = "2*50";

   entries.m_strOffsetY = "  -12px";

   entries.m_iFontSize = 33;

   entries.m_straLine[3] = "four";

   apply_label_entries(pproject, entries);

   EXPECT_TRUE(pproject->m_bRasterLabel);

   EXPECT_EQ(pproject->m_rectLabel.x, 2);

   EXPECT_EQ(pproject->m_rectLabel.y, -12);

   EXPECT_EQ(pproject->m_iLabelFontSize, 33);

   ASSERT_EQ(pproject->m_straLabel.get_count(), 4);

   EXPECT_EQ(pproject->m_straLabel[0], "");

   EXPECT_EQ(pproject->m_straLabel[3], "four");

   // A project read with more lines than the window's four shows the first four.
   pproject->m_straLabel.add("five");

   const auto state = label_state(pproject);

   EXPECT_EQ(state.m_straLine[0], "");

   EXPECT_EQ(state.m_straLine[3], "four");

}
