#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/project/project.h"
#include "veru/nanoui/text_box.h"

#include "../led_design_test_support.h"

#include <gtest/gtest.h>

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

   const case_t cases[] = { { "-40", -40, "-40" }, { "1e10", 1410065408, "1410065408" }, { "abc", 0, "0" }, { "2*50", 100, "100" } };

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

   // The entries as they stand: the offset box's text read as a decimal prefix.
   pwindow->m_ptextboxOffsetX->set_value("2*50");

   pwindow->apply_to_project();

   EXPECT_EQ(pproject->m_rectLabel.x, 2);

   EXPECT_EQ(pproject->m_iLabelFontSize, 32);

   ASSERT_EQ(pproject->m_straLabel.get_count(), 4);

   EXPECT_EQ(pproject->m_straLabel[2], "Untitled");

}


TEST(SettingsRasterLabel, TabRunsFromTheCheckBoxThroughTheOffsetsAndTheFontSizeToTheLines)
{

   raster_label_window w;

   auto pwindow = w.m_pwindow;

   const std::vector < ::nanoui::Widget * > expected = { pwindow->m_pcheckboxRasterLabel, pwindow->m_ptextboxOffsetX, pwindow->m_ptextboxOffsetY, pwindow->m_pintboxFontSize,
      pwindow->m_ptextboxLine1, pwindow->m_ptextboxLine2, pwindow->m_ptextboxLine3, pwindow->m_ptextboxLine4 };

   EXPECT_EQ(w.m_design.m_pglobal->m_widgetaTabOrder, expected);

}
