#include "led_design/format/layers_text.h"
#include "led_design/layer/image_layer.h"
#include "led_design/screen/boxes_layer.h"
#include "../led_design_test_support.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>


TEST(Project, NewDesignHasOneScreenLayer)
{

   led_design_test::design design;

   auto pproject = design.m_pproject;

   pproject->reset_new();

   ASSERT_EQ(pproject->m_layera.get_count(), 1);

   ::pointer < ::boxes_layer > pscreen = pproject->get_layer(0);

   ASSERT_TRUE(pscreen);

   EXPECT_STREQ(pscreen->m_strName.c_str(), "Screen1");

   EXPECT_EQ(pscreen->m_pproject, pproject.m_p);

   EXPECT_EQ(pscreen->m_pglobal, design.m_pglobal.m_p);

   EXPECT_EQ(pproject->m_iSelected.load(), 0);

   EXPECT_EQ(pproject->m_iWidth, 1920);

   EXPECT_EQ(pproject->m_iHeight, 1080);

   EXPECT_FALSE(pproject->m_bRasterLabel);

   EXPECT_EQ(pproject->m_iLabelFontSize, 20);

   EXPECT_EQ(pproject->m_rectLabel, (::label_rectangle{ 1920, 1080, 0, 0 }));

   EXPECT_TRUE(design.m_pglobal->m_bProjectChanged.load());

   EXPECT_EQ(pproject->get_selected_screen_layer().m_p, pscreen.m_p);

}


TEST(Project, NewDesignTakesTheStoredLogo)
{

   led_design_test::temporary_folder folder("led_design_logo");

   {

      led_design_test::design designLogo;

      auto plogo = designLogo.m_pproject->add_image_layer();

      plogo->m_iDisplayWidth = 64;

      designLogo.m_pproject->add_image_layer();

      designLogo.m_pproject->write_text_file(folder.path_text("logo.data"), PROJECT_MAGIC, "", false);

   }

   led_design_test::design design;

   design.m_pglobal->m_pathDataFolder = folder.path_text("");

   design.m_pproject->reset_new();

   ASSERT_EQ(design.m_pproject->m_layera.get_count(), 2);

   ::pointer < ::image_layer > plogo = design.m_pproject->get_layer(1);

   ASSERT_TRUE(plogo);

   EXPECT_TRUE(plogo->m_bLogo);

   EXPECT_STREQ(plogo->get_display_name().c_str(), "Logo");

   EXPECT_EQ(design.m_pproject->get_logo_layer().m_p, plogo.m_p);

   // A logo file whose first layer is a screen gives no logo: the logo is always a picture.
   {

      led_design_test::design designScreen;

      designScreen.m_pproject->add_screen_layer();

      designScreen.m_pproject->write_text_file(folder.path_text("logo.data"), PROJECT_MAGIC, "", false);

   }

   led_design_test::design designNoLogo;

   designNoLogo.m_pglobal->m_pathDataFolder = folder.path_text("");

   designNoLogo.m_pproject->reset_new();

   ASSERT_EQ(designNoLogo.m_pproject->m_layera.get_count(), 1);

   EXPECT_FALSE(designNoLogo.m_pproject->get_layer(0)->m_bLogo);

   auto plogoNew = designNoLogo.m_pproject->get_logo_layer();

   ASSERT_TRUE(plogoNew);

   EXPECT_EQ(designNoLogo.m_pproject->get_layer(1).m_p, (::app_layer *) plogoNew.m_p);

}


// Before any logo is stored there is no logo file: a new project reads none and reports no
// unreadable text.
TEST(Project, ANewProjectWithoutAStoredLogoReadsNoLogoText)
{

   led_design_test::temporary_folder folder("led_design_no_logo");

   led_design_test::design design;

   design.m_pglobal->m_pathDataFolder = folder.path_text("");

   ::testing::internal::CaptureStdout();

   design.m_pproject->reset_new();

   EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

   EXPECT_EQ(design.m_pproject->m_layera.get_count(), 1);

}


TEST(Project, SelectionAndLookupCheckTheirIndex)
{

   led_design_test::design design;

   auto pproject = design.m_pproject;

   for (int i = 0; i < 5; i++)
   {

      pproject->add_screen_layer();

   }

   EXPECT_FALSE(pproject->set_selected(5));

   EXPECT_EQ(pproject->m_iSelected.load(), 0);

   EXPECT_TRUE(pproject->set_selected(-7));

   EXPECT_EQ(pproject->m_iSelected.load(), -1);

   EXPECT_TRUE(pproject->set_selected(-2));

   EXPECT_EQ(pproject->m_iSelected.load(), -1);

   EXPECT_FALSE(pproject->get_selected_layer());

   EXPECT_FALSE(pproject->get_layer(-1));

   EXPECT_FALSE(pproject->get_layer(5));

   EXPECT_TRUE(pproject->get_layer(4));

   EXPECT_FALSE(pproject->create_layer(3));

   auto ppicture = pproject->add_image_layer();

   EXPECT_EQ(pproject->get_layer(0).m_p, (::app_layer *) ppicture.m_p);

   EXPECT_FALSE(pproject->set_selected(0) && pproject->get_selected_screen_layer());

   // An added layer is selected only where none was.
   pproject->set_selected(2);

   pproject->select_added_layer();

   EXPECT_EQ(pproject->m_iSelected.load(), 2);

   pproject->set_selected(-1);

   pproject->select_added_layer();

   EXPECT_EQ(pproject->m_iSelected.load(), 0);

}


TEST(Project, LogoLayerIsMadeOnceAtTheEnd)
{

   led_design_test::design design;

   auto pproject = design.m_pproject;

   pproject->add_screen_layer();

   auto plogo = pproject->get_logo_layer();

   ASSERT_TRUE(plogo);

   EXPECT_TRUE(plogo->m_bLogo);

   ASSERT_EQ(pproject->m_layera.get_count(), 2);

   EXPECT_EQ(pproject->get_layer(1).m_p, (::app_layer *) plogo.m_p);

   EXPECT_EQ(pproject->get_logo_layer().m_p, plogo.m_p);

   EXPECT_EQ(pproject->m_layera.get_count(), 2);

}


TEST(Project, RasterLabelShowsFourTrimmedLinesAndTheSize)
{

   led_design_test::design design;

   auto pproject = design.m_pproject;

   for (auto psz : { "  A  ", "", "B", "C", "D" })
   {

      pproject->m_straLabel.add(psz);

   }

   pproject->m_iWidth = 0;

   pproject->m_iHeight = 0;

   ::string_array stra;

   pproject->get_raster_label_lines(stra);

   ASSERT_EQ(stra.get_count(), 4);

   const char * pszaExpected[] = { "A", "B", "C", "1x1" };

   for (int i = 0; i < 4; i++)
   {

      EXPECT_STREQ(stra[i].c_str(), pszaExpected[i]);

   }

   // The label's switch is written as 1 or 0.
   pproject->m_bRasterLabel = true;

   EXPECT_EQ(std::string(pproject->labels_text().c_str()).rfind("Raster Label:1\n", 0), 0u);

   pproject->m_bRasterLabel = false;

   EXPECT_EQ(std::string(pproject->labels_text().c_str()).rfind("Raster Label:0\n", 0), 0u);

}


TEST(Project, SavingWritesTheWholeFileOrLeavesTheOldOne)
{

   led_design_test::temporary_folder folder("led_design_save");

   led_design_test::design design;

   design.m_pproject->reset_new();

   design.m_pproject->m_iWidth = 0;

   auto strPath = folder.path_text("design.hvnx");

   {

      std::ofstream stream(folder.m_path / "design.hvnx", std::ios::binary);

      stream << "old contents";

   }

   design.m_pproject->save_project_file(strPath);

   auto strText = design.file_text(strPath);

   EXPECT_EQ(strText.rfind("VESTREL_LED_PROJECT v2 1 19\nWidth:1\nHeight:1080\n1 1243\n", 0), 0u);

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "design.hvnx.saving"));

   // A folder in the way of the file: the write fails, is reported, and nothing is lost.
   std::filesystem::create_directories(folder.m_path / "taken.hvnx");

   EXPECT_THROW(design.m_pproject->save_project_file(folder.path_text("taken.hvnx")), ::exception);

   EXPECT_TRUE(std::filesystem::is_directory(folder.m_path / "taken.hvnx"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "taken.hvnx.saving"));

   EXPECT_THROW(design.m_pproject->save_project_file(folder.path_text("missing folder/design.hvnx")), ::exception);

}


TEST(Project, TextThatWouldNotReadBackIsRefused)
{

   led_design_test::temporary_folder folder("led_design_refused");

   auto strPath = folder.path_text("big.hvnx");

   led_design_test::design design;

   auto player = design.m_pproject->add_screen_layer();

   player->m_strName = ::string(std::string((size_t) MAXIMUM_BLOCK_LENGTH, 'a').c_str());

   EXPECT_THROW(design.m_pproject->save_project_file(strPath), ::exception);

   player->m_strName = "small";

   // A block of just 16 MiB still reads back, so it is written.
   const auto iOtherBytes = player->as_text().length() - player->m_strName.length();

   player->m_strName = ::string(std::string((size_t) (MAXIMUM_BLOCK_LENGTH - iOtherBytes), 'a').c_str());

   ASSERT_EQ(player->as_text().length(), MAXIMUM_BLOCK_LENGTH);

   EXPECT_NO_THROW(design.m_pproject->project_text(PROJECT_MAGIC, "", false));

   player->m_strName = "small";

   for (int i = 0; i < MAXIMUM_LAYER_COUNT; i++)
   {

      design.m_pproject->add_image_layer();

   }

   EXPECT_THROW(design.m_pproject->save_project_file(strPath), ::exception);

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "big.hvnx"));

   design.m_pproject->m_layera.erase((::collection::index) 0, 1);

   design.m_pproject->save_project_file(strPath);

   led_design_test::design designRead;

   ::size_i32 size;

   testing::internal::CaptureStdout();

   auto layera = create_layers_from_string(designRead.m_pproject, size, design.file_text(strPath).c_str(), PROJECT_HEADER_PATTERN);

   EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

   EXPECT_EQ(layera.get_count(), MAXIMUM_LAYER_COUNT);

}
