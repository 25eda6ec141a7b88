#include "led_design/dialog/dialog_filters.h"
#include "led_design/format/layers_text.h"
#include "led_design/layer/image_layer.h"
#include "led_design/preset/builtin_presets.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/exception/exception.h"
#include "veru/file_dialog/file_dialog.h"
#include "../../veru/trace/trace_test_support.h"
#include "../frame_lock_holder.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>


namespace
{


   // A controller whose error boxes are kept for the test instead of shown.
   class recording_global :
      public ::Global
   {
   public:


      std::vector < ::message_dialog_request > m_boxa;


      void show_message_dialog(const ::message_dialog_request & box) override
      {

         m_boxa.push_back(box);

      }


   };


   class controller
   {
   public:


      led_design_test::design m_design;
      ::pointer < recording_global > m_pglobal = ::pointer < recording_global >::adopt(new recording_global());


      explicit controller(const ::string & strDataFolder = {})
      {

         m_pglobal->m_pcontext = m_design.m_papplication.m_p;

         m_pglobal->set_data_folder(::file::path(strDataFolder));

         m_pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(m_pglobal));

         m_pglobal->m_pproject->m_layera.clear();

      }


      ~controller()
      {

         m_pglobal->m_pproject.release();

         m_pglobal->m_pprojectPresets.release();

      }


      ::pointer < ::boxes_layer > add_screen(const char * pszName)
      {

         ::pointer < ::boxes_layer > player = m_pglobal->m_pproject->create_layer(e_layer_type_screen);

         player->m_strName = pszName;

         m_pglobal->m_pproject->m_layera.add(player.m_p);

         return player;

      }


      std::string names()
      {

         std::string str;

         for (auto & player : m_pglobal->m_pproject->m_layera)
         {

            str += std::string(player->get_display_name().c_str()) + ";";

         }

         return str;

      }


      std::string preset_names()
      {

         std::string str;

         for (auto & player : m_pglobal->get_presets())
         {

            str += std::string(player->get_display_name().c_str()) + ";";

         }

         return str;

      }


   };


   std::string whole_file(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      return std::string(std::istreambuf_iterator < char >(stream), std::istreambuf_iterator < char >());

   }


} // namespace


TEST(GlobalController, RedrawRequestsBeforeOneFrameAreOneRebuild)
{

   controller c;

   EXPECT_FALSE(c.m_pglobal->take_project_changed());

   c.m_pglobal->redraw_views();

   c.m_pglobal->redraw_views();

   EXPECT_TRUE(c.m_pglobal->take_project_changed());

   EXPECT_FALSE(c.m_pglobal->take_project_changed());

}


TEST(GlobalController, ErrorBoxHasTheTitleErrorAndOneOkButton)
{

   controller c;

   c.m_pglobal->show_error("");

   ASSERT_EQ(c.m_pglobal->m_boxa.size(), 1u);

   auto & box = c.m_pglobal->m_boxa[0];

   EXPECT_EQ(box.m_iKind, 2);

   EXPECT_EQ(box.m_strTitle, "Error");

   EXPECT_EQ(box.m_strMessage, "");

   EXPECT_EQ(box.m_strButton, "OK");

   EXPECT_EQ(box.m_strAlternativeButton, "Cancel");

   EXPECT_FALSE(box.m_bAlternativeButton);

}


TEST(GlobalController, AFreshControllerHasOneEmptyPresetLibrary)
{

   controller c;

   auto & layera1 = c.m_pglobal->get_presets();

   auto & layera2 = c.m_pglobal->get_presets();

   EXPECT_TRUE(layera1.is_empty());

   EXPECT_EQ(&layera1, &layera2);

   // Nothing to write before the library exists.
   controller cFresh;

   EXPECT_FALSE(cFresh.m_pglobal->save_presets_file(::file::path("never.hvnx_presets")));

   EXPECT_FALSE(std::filesystem::exists("never.hvnx_presets"));

}


TEST(GlobalController, RemovingPresetsRewritesTheAutosaveEachTime)
{

   led_design_test::temporary_folder folder("led_design_autosave_remove");

   controller c(folder.path_text(""));

   auto pathAutosave = folder.m_path / "autosaved.hvnx_presets";

   ASSERT_TRUE(c.m_pglobal->load_presets_text(builtin_presets_text()));

   ASSERT_EQ(c.m_pglobal->get_presets().get_count(), 9);

   // Out of range: nothing changes, nothing is written.
   c.m_pglobal->remove_preset(9);

   c.m_pglobal->remove_preset(-1);

   EXPECT_FALSE(std::filesystem::exists(pathAutosave));

   c.m_pglobal->remove_preset(0);

   EXPECT_EQ(whole_file(pathAutosave).rfind("VESTREL_LED_PRESETS v2 8 0\n1 ", 0), 0u);

   while (c.m_pglobal->get_presets().get_count() > 1)
   {

      c.m_pglobal->remove_preset(0);

   }

   c.m_pglobal->remove_preset(0);

   EXPECT_EQ(whole_file(pathAutosave), "VESTREL_LED_PRESETS v2 0 0\n");

   EXPECT_FALSE(c.m_pglobal->save_presets_file(::file::path()));

}


// The preset list reads the presets in the drawing thread's layout pass, under the frame lock:
// every change of them waits for a frame being built.
TEST(GlobalController, PresetChangesWaitForTheFrameLock)
{

   controller c;

   ASSERT_TRUE(c.m_pglobal->load_presets_text(builtin_presets_text()));

   c.add_screen("A");

   struct change_t { const char * m_pszName; std::function < void() > m_function; long long m_iAfter; };

   const change_t changea[] =
   {
      { "remove", [&]() { c.m_pglobal->remove_preset(0); }, 8 },
      { "store", [&]() { c.m_pglobal->store_preset(); }, 9 },
      { "load", [&]() { c.m_pglobal->load_presets_text("VESTREL_LED_PRESETS v2 0 0\n"); }, 0 },
   };

   for (auto & change : changea)
   {

      long long iSeen = -1;

      auto iBefore = c.m_pglobal->get_presets().get_count();

      {

         led_design_test::frame_lock_holder holder(c.m_pglobal, [&]() { iSeen = c.m_pglobal->get_presets().get_count(); });

         change.m_function();

      }

      EXPECT_EQ(iSeen, iBefore) << change.m_pszName << ": changed while a frame was built";
      EXPECT_EQ(c.m_pglobal->get_presets().get_count(), change.m_iAfter) << change.m_pszName;

   }

}


TEST(GlobalController, StoringAPresetPutsItFirstInTheAutosave)
{

   led_design_test::temporary_folder folder("led_design_autosave_store");

   controller c(folder.path_text(""));

   c.m_pglobal->load_presets_text(builtin_presets_text());

   c.add_screen("Stage left");

   c.m_pglobal->m_pproject->set_selected(0);

   c.m_pglobal->store_preset();

   auto strText = whole_file(folder.m_path / "autosaved.hvnx_presets");

   EXPECT_EQ(strText.rfind("VESTREL_LED_PRESETS v2 10 0\n1 ", 0), 0u);

   EXPECT_EQ(c.preset_names().rfind("Stage left;P 2.6mm;", 0), 0u);

   EXPECT_EQ(c.m_pglobal->get_presets()[0]->m_pproject, c.m_pglobal->m_pprojectPresets.m_p);

}


TEST(GlobalController, AnUnreadablePresetsFileKeepsTheLibraryAndTheAutosave)
{

   led_design_test::temporary_folder folder("led_design_autosave_keep");

   controller c(folder.path_text(""));

   c.m_pglobal->load_presets_text(builtin_presets_text());

   while (c.m_pglobal->get_presets().get_count() > 2)
   {

      c.m_pglobal->remove_preset(0);

   }

   auto pathAutosave = folder.m_path / "autosaved.hvnx_presets";

   auto strAutosave = whole_file(pathAutosave);

   {

      std::ofstream stream(folder.m_path / "bad.hvnx_presets", std::ios::binary);

      stream << "VESTREL_LED_PROJECT v2 1 0\n";

   }

   {

      std::ofstream stream(folder.m_path / "broken.hvnx_presets", std::ios::binary);

      stream << "VESTREL_LED_PRESETS v2 3\nnot a row\n";

   }

   const char * pszaFile[] = { "bad.hvnx_presets", "broken.hvnx_presets", "missing.hvnx_presets" };

   for (auto pszFile : pszaFile)
   {

      c.m_pglobal->m_boxa.clear();

      c.m_pglobal->open_presets_file(::file::path(folder.path_text(pszFile)));

      EXPECT_EQ(c.preset_names(), "P 10 mm;P 6.25;") << pszFile;

      EXPECT_EQ(whole_file(pathAutosave), strAutosave) << pszFile;

      ASSERT_EQ(c.m_pglobal->m_boxa.size(), 1u) << pszFile;

      EXPECT_NE(std::string(c.m_pglobal->m_boxa[0].m_strMessage.c_str()).find(pszFile), std::string::npos) << pszFile;

   }

   // A valid library with no presets is read: it empties the library.
   {

      std::ofstream stream(folder.m_path / "empty.hvnx_presets", std::ios::binary);

      stream << "VESTREL_LED_PRESETS v2 0 0\n";

   }

   c.m_pglobal->open_presets_file(::file::path(folder.path_text("empty.hvnx_presets")));

   EXPECT_EQ(c.preset_names(), "");

   EXPECT_EQ(whole_file(pathAutosave), "VESTREL_LED_PRESETS v2 0 0\n");

   // A library whose path differs from the autosave's by one letter is another file: it is autosaved.
   {

      std::ofstream stream(folder.m_path / "butosaved.hvnx_presets", std::ios::binary);

      stream << builtin_presets_text().c_str();

   }

   c.m_pglobal->open_presets_file(::file::path(folder.path_text("butosaved.hvnx_presets")));

   EXPECT_EQ(c.m_pglobal->get_presets().get_count(), 9);

   EXPECT_NE(whole_file(pathAutosave), "VESTREL_LED_PRESETS v2 0 0\n");

}


TEST(GlobalController, WithoutADataFolderNothingIsAutosavedAnywhere)
{

   controller c;

   c.m_pglobal->load_presets_text(builtin_presets_text());

   EXPECT_TRUE(c.m_pglobal->get_autosave_path().is_empty());

   EXPECT_FALSE(c.m_pglobal->autosave_presets());

   c.m_pglobal->remove_preset(0);

   EXPECT_FALSE(std::filesystem::exists("autosaved.hvnx_presets"));

   EXPECT_TRUE(c.m_pglobal->m_boxa.empty());

   // A folder given before the controller has a context is only kept: nothing can make it yet.
   auto pglobalAlone = ::pointer < ::Global >::adopt(new ::Global());

   pglobalAlone->set_data_folder(::file::path("data folder"));

   EXPECT_STREQ(pglobalAlone->get_data_folder().c_str(), "data folder");

   // With a context, a folder not there yet is made.
   led_design_test::temporary_folder folder("led_design_data_folder_made");

   controller cMade(folder.path_text("Local/Vestrel"));

   EXPECT_TRUE(std::filesystem::is_directory(folder.m_path / "Local" / "Vestrel"));

}


TEST(GlobalController, AFailedAutosaveIsShown)
{

   led_design_test::temporary_folder folder("led_design_autosave_fail");

   controller c(folder.path_text(""));

   // A folder where the file should be: the write cannot replace it.
   std::filesystem::create_directories(folder.m_path / "autosaved.hvnx_presets");

   c.m_pglobal->load_presets_text(builtin_presets_text());

   c.m_pglobal->remove_preset(0);

   ASSERT_EQ(c.m_pglobal->m_boxa.size(), 1u);

   EXPECT_NE(std::string(c.m_pglobal->m_boxa[0].m_strMessage.c_str()).find("autosaved.hvnx_presets"), std::string::npos);

   EXPECT_TRUE(std::filesystem::is_directory(folder.m_path / "autosaved.hvnx_presets"));

}


TEST(GlobalController, StartUpTakesTheAutosaveElseTheBuiltInPresets)
{

   led_design_test::temporary_folder folder("led_design_startup");

   {

      controller c(folder.path_text(""));

      c.m_pglobal->load_startup_presets();

      ASSERT_EQ(c.m_pglobal->get_presets().get_count(), 9);

      EXPECT_FALSE(std::filesystem::exists(folder.m_path / "autosaved.hvnx_presets"));

      for (auto & player : c.m_pglobal->get_presets())
      {

         ::pointer < ::boxes_layer > pboxes = player;

         ASSERT_TRUE(pboxes);

         EXPECT_TRUE(pboxes->m_setExcludeBoxes.is_empty());

         EXPECT_EQ(pboxes->m_bDrawBoxes, 1);

         EXPECT_EQ(pboxes->m_iCircleWidth, 2) << "set_defaults over the built-in text";

      }

      while (c.m_pglobal->get_presets().get_count() > 2)
      {

         c.m_pglobal->remove_preset(0);

      }

   }

   auto strAutosave = whole_file(folder.m_path / "autosaved.hvnx_presets");

   controller c(folder.path_text(""));

   c.m_pglobal->load_startup_presets();

   EXPECT_EQ(c.preset_names(), "P 10 mm;P 6.25;");

   EXPECT_EQ(whole_file(folder.m_path / "autosaved.hvnx_presets"), strAutosave);

}


TEST(GlobalController, AppliedPresetsAndClonesTakeTheNextFreeName)
{

   controller c;

   c.add_screen("Screen 1");

   c.add_screen("Screen 2");

   c.m_pglobal->load_presets_text(builtin_presets_text());

   c.m_pglobal->get_presets()[0]->m_strName = "Screen 1";

   c.m_pglobal->apply_preset(0);

   EXPECT_EQ(c.names(), "Screen 1;Screen 2;Screen 3;");

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iSelected.load(), 2);

   // No free number is left: the copy keeps the preset's name.
   c.m_pglobal->get_presets()[1]->m_strName = "Layer 999";

   c.m_pglobal->apply_preset(1);

   EXPECT_EQ(c.names(), "Screen 1;Screen 2;Screen 3;Layer 999;");

   EXPECT_THROW(c.m_pglobal->apply_preset(9), ::exception);

   c.m_pglobal->apply_preset(-1);

   EXPECT_EQ(c.m_pglobal->m_pproject->m_layera.get_count(), 4);

   c.m_pglobal->m_pproject->set_selected(1);

   auto pcopy = c.m_pglobal->clone_current_layer();

   ASSERT_TRUE(pcopy);

   EXPECT_EQ(c.names(), "Screen 1;Screen 2;Screen 4;Screen 3;Layer 999;");

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iSelected.load(), 2);

   c.m_pglobal->m_pproject->m_layera[0]->m_strName = "Main";

   c.m_pglobal->m_pproject->set_selected(0);

   c.m_pglobal->clone_current_layer();

   EXPECT_EQ(c.names(), "Main;Main1;Screen 2;Screen 4;Screen 3;Layer 999;");

}


TEST(GlobalController, DeletingSelectsTheNextOrTheNewLastLayer)
{

   controller c;

   c.add_screen("A");

   c.add_screen("B");

   c.m_pglobal->m_pproject->set_selected(1);

   c.m_pglobal->delete_current_layer();

   EXPECT_EQ(c.names(), "A;");

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iSelected.load(), 0);

   c.m_pglobal->delete_current_layer();

   EXPECT_EQ(c.names(), "");

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iSelected.load(), -1);

   EXPECT_FALSE(c.m_pglobal->clone_current_layer());

   // Without a selected layer nothing is deleted.
   c.add_screen("C");

   c.m_pglobal->m_pproject->set_selected(-1);

   c.m_pglobal->delete_current_layer();

   EXPECT_EQ(c.names(), "C;");

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iSelected.load(), -1);

   // The command before any project is made deletes nothing.
   c.m_pglobal->m_pproject.release();

   c.m_pglobal->delete_current_layer();

   EXPECT_FALSE(c.m_pglobal->m_pproject);

}


TEST(GlobalController, LayerCommandsWaitForTheFrameLockButRedrawRequestsDoNot)
{

   controller c;

   c.add_screen("A");

   c.add_screen("B");

   led_design_test::frame_lock_holder holder(c.m_pglobal);

   c.m_pglobal->redraw_views();

   std::atomic < bool > bDeleted{ false };

   std::thread threadCommand([&]()
   {

      c.m_pglobal->delete_current_layer();

      bDeleted = true;

   });

   // An export is handed to the frame build under the same lock.
   auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

   std::atomic < bool > bQueued{ false };

   std::thread threadExport([&]()
   {

      c.m_pglobal->queue_export(pdialog);

      bQueued = true;

   });

   std::atomic < bool > bAdded{ false };

   std::thread threadAdd([&]()
   {

      c.m_pglobal->add_screen_layer();

      bAdded = true;

   });

   std::this_thread::sleep_for(std::chrono::milliseconds(50));

   EXPECT_FALSE(bDeleted.load());

   EXPECT_FALSE(bQueued.load());

   EXPECT_FALSE(bAdded.load());

   EXPECT_EQ(c.m_pglobal->m_pproject->m_layera.get_count(), 2);

   holder.release();

   threadCommand.join();

   threadExport.join();

   threadAdd.join();

   EXPECT_TRUE(bDeleted.load());

   // One layer went and one came, in either order.
   EXPECT_EQ(c.m_pglobal->m_pproject->m_layera.get_count(), 2);

   EXPECT_EQ(c.m_pglobal->m_pdialogExport.m_p, pdialog.m_p);

   // A new design takes the open project's place under the same lock.
   ::pointer < ::project > pprojectOpen = c.m_pglobal->m_pproject;

   c.m_pglobal->take_project_changed();

   led_design_test::frame_lock_holder holderNew(c.m_pglobal);

   std::atomic < bool > bNew{ false };

   std::thread threadNew([&]()
   {

      c.m_pglobal->load_default_layers();

      bNew = true;

   });

   std::this_thread::sleep_for(std::chrono::milliseconds(50));

   EXPECT_FALSE(bNew.load());

   EXPECT_EQ(c.m_pglobal->m_pproject.get(), pprojectOpen.get());

   holderNew.release();

   threadNew.join();

   EXPECT_NE(c.m_pglobal->m_pproject.get(), pprojectOpen.get());

   EXPECT_TRUE(c.m_pglobal->take_project_changed()) << "the new design is drawn";

}


TEST(GlobalController, TheStoredLogoIsAOneLayerProjectThatANewDesignReadsBack)
{

   led_design_test::temporary_folder folder("led_design_logo_write");

   controller c(folder.path_text(""));

   auto plogo = c.m_pglobal->m_pproject->get_logo_layer();

   plogo->set_picture_data(led_design_test::PNG_400X200_HEX);

   plogo->m_iDisplayWidth = 400;

   plogo->m_iDisplayHeight = 200;

   plogo->m_iOffsetX = 30;

   ASSERT_TRUE(c.m_pglobal->write_logo_file());

   auto strText = whole_file(folder.m_path / "logo.data");

   auto strBlock = std::string(plogo->as_text().c_str());

   EXPECT_EQ(strText, "VESTREL_LED_PROJECT v2 1 16\nWidth:0\nHeight:0\n2 " + std::to_string(strBlock.size()) + "\n" + strBlock);

   auto pproject = ::pointer < ::project >::adopt(new ::project(c.m_pglobal));

   pproject->reset_new();

   auto plogoRead = pproject->get_logo_layer();

   ASSERT_TRUE(plogoRead);

   EXPECT_EQ(plogoRead->m_iOffsetX, 30);

   EXPECT_EQ(plogoRead->m_iImageWidth, 400);

   EXPECT_EQ(plogoRead->m_memoryPng.to_hex(), plogo->m_memoryPng.to_hex());

   pproject.release();

   // A failed write is shown and leaves what was there.
   std::filesystem::remove(folder.m_path / "logo.data");

   std::filesystem::create_directories(folder.m_path / "logo.data");

   EXPECT_FALSE(c.m_pglobal->write_logo_file());

   EXPECT_EQ(c.m_pglobal->m_boxa.size(), 1u);

   // Without a data folder: nothing written, nowhere.
   controller cNoFolder;

   cNoFolder.m_pglobal->m_pproject->get_logo_layer();

   EXPECT_FALSE(cNoFolder.m_pglobal->write_logo_file());

   EXPECT_FALSE(std::filesystem::exists("logo.data"));

   EXPECT_TRUE(cNoFolder.m_pglobal->m_boxa.empty());

}


TEST(GlobalController, OpeningAProjectKeepsTheOpenOneWhenTheTextIsNoProject)
{

   led_design_test::temporary_folder folder("led_design_open");

   controller c;

   c.add_screen("A");

   c.add_screen("B");

   c.add_screen("C");

   c.m_pglobal->m_pproject->m_iWidth = 3840;

   auto strSaved = c.m_pglobal->m_pproject->project_text(PROJECT_MAGIC, "Width:3840\nHeight:2160", true);

   auto pprojectBefore = c.m_pglobal->m_pproject;

   const char * pszaRejected[] = { "", "VESTREL_LED_PRESETS v2 1 0\n", "not a project" };

   for (auto psz : pszaRejected)
   {

      c.m_pglobal->m_boxa.clear();

      EXPECT_FALSE(c.m_pglobal->open_project_text(psz)) << psz;

      EXPECT_EQ(c.m_pglobal->m_pproject, pprojectBefore) << psz;

      EXPECT_EQ(c.m_pglobal->m_boxa.size(), 1u) << psz;

   }

   EXPECT_FALSE(c.m_pglobal->open_project_file(::file::path(folder.path_text("missing.hvnx"))));

   EXPECT_EQ(c.m_pglobal->m_pproject, pprojectBefore);

   pprojectBefore.release();

   // Written by the project, opened by the controller: three layers, the first selected.
   c.m_pglobal->m_boxa.clear();

   ASSERT_TRUE(c.m_pglobal->open_project_text(strSaved));

   EXPECT_EQ(c.names(), "A;B;C;");

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iSelected.load(), 0);

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iWidth, 3840);

   EXPECT_TRUE(c.m_pglobal->m_boxa.empty());

   // A size block with a width of 0 keeps the new project's raster.
   ASSERT_TRUE(c.m_pglobal->open_project_text("VESTREL_LED_PROJECT v2 0 16\nWidth:0\nHeight:5\n"));

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iWidth, 1920);

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iHeight, 1080);

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iSelected.load(), -1);

   EXPECT_EQ(c.names(), "");

   // Read in part: opened as far as read, and said where it stopped.
   std::string strPartial(strSaved.c_str());

   const auto iSecondRow = strPartial.find("\n1 ", strPartial.find("\n1 ") + 1) + 1;

   strPartial.replace(iSecondRow, 1, "x");

   const auto strSecondRow = strPartial.substr(iSecondRow, strPartial.find('\n', iSecondRow) - iSecondRow);

   c.m_pglobal->m_boxa.clear();

   ASSERT_TRUE(c.m_pglobal->open_project_text(strPartial.c_str()));

   EXPECT_EQ(c.names(), "A;");

   ASSERT_EQ(c.m_pglobal->m_boxa.size(), 1u);

   EXPECT_EQ(std::string(c.m_pglobal->m_boxa[0].m_strMessage.c_str()), "The project: the first line of layer 2, \"" + strSecondRow + "\", cannot be read.\n"
      "Only 1 of the 3 layers of the project could be read.\n"
      "The raster label was not read and takes a new design's settings.");

   EXPECT_EQ(c.m_pglobal->m_boxa[0].m_strTitle, "Error") << "layers lost are an error";

}


TEST(GlobalController, OpeningTellsOnceWhatTheReadLeftOutOrChangedAndWhere)
{

   controller c;

   c.add_screen("Wall")->m_iCircleWidth = 3;

   // The values a damaged file can hold, each where the program writes its own.
   auto strBlock = std::string(c.m_pglobal->m_pproject->m_layera[0]->as_text().c_str());

   strBlock.replace(strBlock.find("CircleWidth:3\n"), 14, "CircleWidth:300000\nColumns:x\n");

   std::string strLabels = "Raster Label:0\nX:0\nY:2147483647\nFontSize:20\n";

   auto strSaved = "VESTREL_LED_PROJECT v2 1 22\nWidth:1920\nHeight:1080\n1 " + std::to_string(strBlock.size()) + "\n" + strBlock
      + "100 " + std::to_string(strLabels.size()) + "\n" + strLabels;

   testing::internal::CaptureStderr();

   ASSERT_TRUE(c.m_pglobal->open_project_text(strSaved.c_str()));

   testing::internal::GetCapturedStderr();

   ASSERT_EQ(c.m_pglobal->m_boxa.size(), 1u) << "one message for all of it";

   EXPECT_EQ(c.m_pglobal->m_boxa[0].m_strMessage,
      "Layer 1 \"Wall\": CircleWidth 300000 is out of range and was set to 16384.\n"
      "Layer 1 \"Wall\": Columns \"x\" cannot be read and stays \"8\".\n"
      "The raster label's y position 2147483647 is out of range and was set to 1000000.");

   EXPECT_EQ(c.m_pglobal->m_boxa[0].m_strTitle, "Notice") << "values changed on reading are no error";

   // A presets file tells the same way, by preset.
   led_design_test::temporary_folder folder("led_design_open_findings");

   auto strPresets = "VESTREL_LED_PRESETS v2 1 0\n1 " + std::to_string(strBlock.size()) + "\n" + strBlock;

   std::ofstream(folder.m_path / "damaged.hvnx_presets", std::ios::binary) << strPresets;

   c.m_pglobal->m_boxa.clear();

   testing::internal::CaptureStderr();

   c.m_pglobal->open_presets_file(::file::path(folder.path_text("damaged.hvnx_presets")));

   testing::internal::GetCapturedStderr();

   ASSERT_EQ(c.m_pglobal->m_boxa.size(), 1u);

   EXPECT_EQ(c.m_pglobal->m_boxa[0].m_strMessage,
      "Preset 1 \"Wall\": CircleWidth 300000 is out of range and was set to 16384.\n"
      "Preset 1 \"Wall\": Columns \"x\" cannot be read and stays \"8\".");

   EXPECT_EQ(c.m_pglobal->m_boxa[0].m_strTitle, "Notice");

   // What the program wrote opens without a word.
   c.m_pglobal->m_boxa.clear();

   ASSERT_TRUE(c.m_pglobal->open_project_text(c.m_pglobal->m_pproject->project_text(PROJECT_MAGIC, "Width:1920\nHeight:1080", true)));

   EXPECT_TRUE(c.m_pglobal->m_boxa.empty());

}


TEST(GlobalController, AProjectsLogoReopensAsTheLogo)
{

   controller c;

   c.add_screen("Wall");

   auto plogo = c.m_pglobal->m_pproject->get_logo_layer();

   plogo->set_picture_data(led_design_test::PNG_2X1_HEX);

   plogo->m_iDisplayWidth = 20;

   plogo->m_iDisplayHeight = 10;

   ASSERT_TRUE(c.m_pglobal->open_project_text(c.m_pglobal->m_pproject->project_text(PROJECT_MAGIC, "Width:1920\nHeight:1080", true)));

   auto & layera = c.m_pglobal->m_pproject->m_layera;

   ASSERT_EQ(layera.get_count(), 2);

   EXPECT_TRUE(layera[1]->m_bLogo);

   // The logo commands find it: no second logo layer is appended.
   EXPECT_EQ(c.m_pglobal->m_pproject->get_logo_layer().get(), layera[1].get());

   EXPECT_EQ(layera.get_count(), 2);

   EXPECT_EQ(c.names(), "Wall;Logo;");

}


// A project file that yields no project keeps the open one; the message names the file and
// the reason, each reason its own.
TEST(GlobalController, ABadProjectFileKeepsTheOpenProjectAndTheMessageNamesFileAndReason)
{

   led_design_test::temporary_folder folder("led_design_open_bad");

   controller c;

   c.add_screen("A");

   c.m_pglobal->m_pproject->m_iLabelFontSize = 30;

   // A valid header and one layer row whose block is over 16 MiB long.
   const std::string strTooLong = "VESTREL_LED_PROJECT v2 1 0\n1 16777217\nName:B\n";

   struct case_t { const char * m_pszName; std::string m_strContents; bool m_bWritten; const char * m_pszReason; };

   const case_t casea[] =
   {
      { "missing.hvnx", "", false, "the file does not exist" },
      { "empty.hvnx", "", true, "the file is empty" },
      { "notes.hvnx", "not a project", true, "it is not a project file" },
      { "presets.hvnx", "VESTREL_LED_PRESETS v2 1 0\n", true, "it is not a project file" },
      { "lower case.hvnx", "vestrel_led_project v2 1 0\n", true, "it is not a project file" },
      { "older version.hvnx", "VESTREL_LED_PROJECT v1 1 0\n", true, "it is not a project file" },
      { "1025 layers.hvnx", "VESTREL_LED_PROJECT v2 1025 0\n", true, "its first line counts 1025 layers, more than the 1024 a project can hold" },
      { "minus one.hvnx", "VESTREL_LED_PROJECT v2 -1 0\n", true, "its first line counts -1 layers, and a count cannot be below 0" },
      { "20 digits.hvnx", "VESTREL_LED_PROJECT v2 12345678901234567890 0\n", true, "its first line counts 12345678901234567890 layers, more than the 1024 a project can hold" },
      { "too long.hvnx", strTooLong, true, "the length of layer 1, 16777217 bytes, is out of range, so none of its 1 layers could be read" },
   };

   auto pprojectBefore = c.m_pglobal->m_pproject;

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope tracerscope{ &tracer };

   for (const auto & testcase : casea)
   {

      auto strPath = folder.path_text(testcase.m_pszName);

      if (testcase.m_bWritten)
      {

         std::ofstream(std::string(strPath.c_str()), std::ios::binary) << testcase.m_strContents;

      }

      c.m_pglobal->m_boxa.clear();

      const ::file::path path(strPath);

      EXPECT_FALSE(c.m_pglobal->open_project_file(path)) << testcase.m_pszName;

      EXPECT_EQ(c.m_pglobal->m_pproject, pprojectBefore) << testcase.m_pszName;

      ASSERT_EQ(c.m_pglobal->m_boxa.size(), 1u) << testcase.m_pszName;

      EXPECT_EQ(std::string(c.m_pglobal->m_boxa[0].m_strMessage.c_str()), "The project file \"" + std::string(path.c_str()) + "\" cannot be opened: " + testcase.m_pszReason + ". The open project is unchanged.") << testcase.m_pszName;

      // The log keeps the refusal too.
      EXPECT_EQ(tracer.count_containing(std::string(c.m_pglobal->m_boxa[0].m_strMessage.c_str())), 1) << testcase.m_pszName;

   }

   EXPECT_EQ(c.names(), "A;");

   EXPECT_EQ(c.m_pglobal->m_pproject->m_iLabelFontSize, 30);

   // A project of no layers is a whole project, and opens.
   ASSERT_TRUE(c.m_pglobal->open_project_text("VESTREL_LED_PROJECT v2 0 0\n"));

   EXPECT_EQ(c.names(), "");

}


// A file cut short opens as far as its rows are whole: a cut layer is no layer, a label row
// not read leaves the label where a new design has it, and the message names the file and
// where it ends.
TEST(GlobalController, AProjectFileCutShortTellsWhereItEndsAndMakesNoLayerOfAPart)
{

   led_design_test::temporary_folder folder("led_design_open_cut");

   controller c;

   c.add_screen("Left")->m_iColumns = 3;

   c.add_screen("Right")->m_iColumns = 5;

   c.m_pglobal->m_pproject->m_bRasterLabel = true;

   c.m_pglobal->m_pproject->m_rectLabel = { 100, 200, 0, 0 };

   const std::string strWhole = c.m_pglobal->m_pproject->project_text(PROJECT_MAGIC, "Width:3840\nHeight:2160", true).c_str();

   // Where the rows and their blocks begin, as the program writes them.
   const auto iRow1 = strWhole.find("\n1 ", strWhole.find("Height:")) + 1;
   const auto iBlock1 = strWhole.find('\n', iRow1) + 1;
   const auto iRow2 = strWhole.find("\n1 ", iBlock1) + 1;
   const auto iBlock2 = strWhole.find('\n', iRow2) + 1;
   const auto iRowLabels = strWhole.find("\n100 ", iBlock2) + 1;
   const auto iBlockLabels = strWhole.find('\n', iRowLabels) + 1;
   const auto strLength1 = std::to_string(iRow2 - iBlock1);
   const auto strLength2 = std::to_string(iRowLabels - iBlock2);
   const auto strLengthLabels = std::to_string(strWhole.size() - iBlockLabels);

   const std::string strLabelNotRead = "The raster label was not read and takes a new design's settings.";

   struct case_t { const char * m_pszWhere; size_t m_iLength; bool m_bOpened; const char * m_pszNames; std::string m_strMessage; const char * m_pszTitle; };

   const case_t casea[] =
   {
      { "inside the first line", 15, false, "", "cannot be opened: it is not a project file.", "Error" },
      { "inside the first block", iBlock1 + 24, false, "", "cannot be opened: layer 1 ends early (24 of " + strLength1 + " bytes), so none of its 2 layers could be read.", "Error" },
      { "inside the second row's first line", iRow2 + 1, true, "Left;", ": the first line of layer 2, \"1\", cannot be read.\nOnly 1 of the 2 layers of the project could be read.\n" + strLabelNotRead, "Error" },
      { "inside the last block", iBlock2 + 24, true, "Left;", ": layer 2 ends early (24 of " + strLength2 + " bytes).\nOnly 1 of the 2 layers of the project could be read.\n" + strLabelNotRead, "Error" },
      { "before the raster label", iRowLabels, true, "Left;Right;", ": it ends before the raster label.\n" + strLabelNotRead, "Notice" },
      { "inside the raster label", iBlockLabels + 3, true, "Left;Right;", ": the raster label ends early (3 of " + strLengthLabels + " bytes).\n" + strLabelNotRead, "Notice" },
      { "nowhere", strWhole.size(), true, "Left;Right;", "", "" },
   };

   for (const auto & testcase : casea)
   {

      auto strPath = folder.path_text("cut.hvnx");

      std::ofstream(std::string(strPath.c_str()), std::ios::binary | std::ios::trunc) << strWhole.substr(0, testcase.m_iLength);

      c.m_pglobal->open_project_text("VESTREL_LED_PROJECT v2 0 0\n100 4\nX:7\n");

      auto pprojectBefore = c.m_pglobal->m_pproject;

      c.m_pglobal->m_boxa.clear();

      const ::file::path path(strPath);

      testing::internal::CaptureStdout();

      EXPECT_EQ(c.m_pglobal->open_project_file(path), testcase.m_bOpened) << testcase.m_pszWhere;

      testing::internal::GetCapturedStdout();

      auto pproject = c.m_pglobal->m_pproject;

      EXPECT_EQ(pproject == pprojectBefore, !testcase.m_bOpened) << testcase.m_pszWhere;

      if (testcase.m_bOpened)
      {

         EXPECT_EQ(c.names(), testcase.m_pszNames) << testcase.m_pszWhere;

         // The layers read are the saved ones, not defaults.
         for (auto & player : pproject->m_layera)
         {

            ::pointer < ::boxes_layer > pscreen = player;

            EXPECT_EQ(pscreen->m_iColumns, pscreen->m_strName == "Left" ? 3 : 5) << testcase.m_pszWhere;

         }

         EXPECT_EQ(pproject->m_iWidth, 3840) << testcase.m_pszWhere;

         const bool bLabelRead = testcase.m_strMessage.empty();

         EXPECT_EQ(pproject->m_rectLabel.x, bLabelRead ? 100 : 3840) << testcase.m_pszWhere;

         EXPECT_EQ(pproject->m_rectLabel.y, bLabelRead ? 200 : 2160) << testcase.m_pszWhere;

         EXPECT_EQ(pproject->m_bRasterLabel, bLabelRead) << testcase.m_pszWhere;

      }

      if (testcase.m_strMessage.empty())
      {

         EXPECT_TRUE(c.m_pglobal->m_boxa.empty()) << testcase.m_pszWhere;

         continue;

      }

      ASSERT_EQ(c.m_pglobal->m_boxa.size(), 1u) << testcase.m_pszWhere;

      const std::string strExpected = "The project file \"" + std::string(path.c_str()) + "\"" + (testcase.m_bOpened ? "" : " ") + testcase.m_strMessage
         + (testcase.m_bOpened ? "" : " The open project is unchanged.");

      EXPECT_EQ(std::string(c.m_pglobal->m_boxa[0].m_strMessage.c_str()), strExpected) << testcase.m_pszWhere;

      EXPECT_STREQ(c.m_pglobal->m_boxa[0].m_strTitle.c_str(), testcase.m_pszTitle) << testcase.m_pszWhere;

   }

}


namespace
{


   ::pointer < ::file::file_dialog > closed_dialog(const ::file::file_dialog_filter & filter, bool bSave, const std::string & strChosen, long long iChosenFilter = 0)
   {

      auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

      pdialog->m_filter = filter;

      pdialog->m_bSave = bSave;

      pdialog->m_iChosenFilter = iChosenFilter;

      if (!strChosen.empty())
      {

         pdialog->m_pathaChosen.add(::file::path(strChosen.c_str()));

      }

      return pdialog;

   }


   class listing_global :
      public recording_global
   {
   public:


      std::vector < std::string > m_straRecent;


      void add_to_recent_documents(const ::file::path & path) override
      {

         m_straRecent.push_back(::string(path).c_str());

      }


   };


} // namespace


TEST(GlobalController, TheImageExportAsksBeforeReplacingAFile)
{

   led_design_test::temporary_folder folder("led_design_replace");

   controller c;

   auto strPath = std::string(folder.path_text("wall").c_str());

   // No file there: queued at once.
   auto pdialogNew = closed_dialog(save_image_filter(), true, strPath);

   c.m_pglobal->take_project_changed();

   c.m_pglobal->confirm_replace_file(pdialogNew);

   EXPECT_EQ(c.m_pglobal->m_pdialogExport, pdialogNew);

   EXPECT_FALSE(c.m_pglobal->take_project_changed()) << "an export is no change of the design";

   EXPECT_TRUE(c.m_pglobal->m_boxa.empty());

   std::ofstream(strPath + ".png") << "old";

   auto pdialogExisting = closed_dialog(save_image_filter(), true, strPath);

   c.m_pglobal->confirm_replace_file(pdialogExisting);

   ASSERT_EQ(c.m_pglobal->m_boxa.size(), 1u);

   auto & question = c.m_pglobal->m_boxa[0];

   EXPECT_EQ(question.m_strTitle, "Replace file");

   // The path as the dialog delivers it, completed.
   std::string strDelivered(::string(dialog_file_path(*pdialogExisting)).c_str());

   EXPECT_EQ(strDelivered.substr(strDelivered.size() - 9), "/wall.png");

   EXPECT_EQ(std::string(question.m_strMessage.c_str()), "File \"" + strDelivered + "\" already exists.\n\nDo you want to replace it?");

   EXPECT_EQ(question.m_strButton, "Yes");

   EXPECT_EQ(question.m_strAlternativeButton, "No");

   EXPECT_TRUE(question.m_bAlternativeButton);

   question.m_functionResult(1);

   EXPECT_EQ(c.m_pglobal->m_pdialogExport, pdialogNew) << "No queues nothing";

   question.m_functionResult(0);

   EXPECT_EQ(c.m_pglobal->m_pdialogExport, pdialogExisting) << "Yes queues it, replacing the first";

   // A cancel queues nothing.
   c.m_pglobal->confirm_replace_file(closed_dialog(save_image_filter(), true, ""));

   EXPECT_EQ(c.m_pglobal->m_pdialogExport, pdialogExisting);

   c.m_pglobal->m_boxa.clear();

   c.m_pglobal->m_pdialogExport.release();

}


TEST(GlobalController, FileDialogsCallbacksReadAndWriteTheCompletedPath)
{

   led_design_test::temporary_folder folder("led_design_callbacks");

   controller c(folder.path_text(""));

   auto plisting = ::pointer < listing_global >::adopt(new listing_global());

   plisting->m_pcontext = c.m_design.m_papplication.m_p;

   plisting->m_pproject = ::pointer < ::project >::adopt(new ::project(plisting));

   auto strFolder = std::string(folder.path_text("").c_str());

   // A cancelled project save writes nothing and lists nothing.
   plisting->on_save_project_dialog(closed_dialog(save_project_filter(), true, ""));

   EXPECT_TRUE(plisting->m_straRecent.empty());

   plisting->on_save_project_dialog(closed_dialog(save_project_filter(), true, strFolder + "/show"));

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "show.hvnx"));

   ASSERT_EQ(plisting->m_straRecent.size(), 1u);

   // A failed save is shown and not listed.
   plisting->on_save_project_dialog(closed_dialog(save_project_filter(), true, strFolder + "/missing/show"));

   EXPECT_EQ(plisting->m_straRecent.size(), 1u);

   EXPECT_EQ(plisting->m_boxa.size(), 1u);

   // A project file marked read-only keeps its bytes; the message names it as read-only.
   const auto pathShow = folder.m_path / "show.hvnx";

   std::ofstream(pathShow, std::ios::binary) << "kept";

   const auto permsWrite = std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write;

   std::filesystem::permissions(pathShow, permsWrite, std::filesystem::perm_options::remove);

   plisting->on_save_project_dialog(closed_dialog(save_project_filter(), true, strFolder + "/show"));

   std::ifstream streamShow(pathShow, std::ios::binary);

   EXPECT_EQ(std::string(std::istreambuf_iterator < char >(streamShow), {}), "kept");

   EXPECT_EQ(plisting->m_straRecent.size(), 1u);

   ASSERT_EQ(plisting->m_boxa.size(), 2u);

   const std::string strReadOnly = plisting->m_boxa[1].m_strMessage.c_str();

   EXPECT_TRUE(strReadOnly.starts_with("The file \"") && strReadOnly.ends_with("show.hvnx\" cannot be written: it is read-only.")) << strReadOnly;

   std::filesystem::permissions(pathShow, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

   // Presets: "board" opens board.hvnx_presets; the typed spelling of the extension stays.
   c.m_pglobal->load_presets_text(builtin_presets_text());

   c.m_pglobal->on_save_presets_dialog(closed_dialog(presets_filter(), true, strFolder + "/board.HVNX_PRESETS"));

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "board.HVNX_PRESETS"));

   std::filesystem::rename(folder.m_path / "board.HVNX_PRESETS", folder.m_path / "board.hvnx_presets");

   c.m_pglobal->remove_preset(0);

   EXPECT_EQ(c.m_pglobal->get_presets().get_count(), 8);

   c.m_pglobal->on_open_presets_dialog(closed_dialog(presets_filter(), false, strFolder + "/board"));

   EXPECT_EQ(c.m_pglobal->get_presets().get_count(), 9);

   EXPECT_TRUE(c.m_pglobal->m_boxa.empty());

   // The screen-setup XML goes beside the chosen name.
   c.m_pglobal->on_screen_setup_dialog(closed_dialog(screen_setup_xml_filter(), true, strFolder + "/layout"));

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "layout.xml"));

   plisting->m_pproject.release();

}


TEST(GlobalController, ARasterSideBelowZeroIsToldWithTheSizeTheProjectKeeps)
{

   struct case_t { const char * m_pszSize; };

   const case_t cases[] = { { "Width:-1920\nHeight:-1080" }, { "Width:-1920\nHeight:500" }, { "Width:3840\nHeight:-5" } };

   for (auto & c : cases)
   {

      controller ctl;

      std::string strSize = c.m_pszSize;

      auto strText = "VESTREL_LED_PROJECT v2 0 " + std::to_string(strSize.size()) + "\n" + strSize + "\n";

      testing::internal::CaptureStdout();

      ASSERT_TRUE(ctl.m_pglobal->open_project_text(strText.c_str())) << c.m_pszSize;

      testing::internal::GetCapturedStdout();

      ASSERT_EQ(ctl.m_pglobal->m_boxa.size(), 1u) << c.m_pszSize;

      // The numbers the message gives as the project's are the opened project's.
      const std::string strMessage = ctl.m_pglobal->m_boxa[0].m_strMessage.c_str();

      int iReadWidth = 0;

      int iReadHeight = 0;

      int iWidth = 0;

      int iHeight = 0;

      ASSERT_EQ(std::sscanf(strMessage.c_str(), "The raster size %d x %d cannot be used; the project keeps %d x %d.", &iReadWidth, &iReadHeight, &iWidth, &iHeight), 4) << strMessage;

      EXPECT_EQ(iWidth, ctl.m_pglobal->m_pproject->m_iWidth) << strMessage;

      EXPECT_EQ(iHeight, ctl.m_pglobal->m_pproject->m_iHeight) << strMessage;

      EXPECT_EQ(iWidth, 1920) << strMessage;

      EXPECT_EQ(iHeight, 1080) << strMessage;

      EXPECT_EQ("The raster size " + strSize.substr(6, strSize.find('\n') - 6) + " x " + strSize.substr(strSize.find("Height:") + 7), strMessage.substr(0, strMessage.find(" cannot"))) << "the file's numbers";

      EXPECT_EQ(ctl.m_pglobal->m_boxa[0].m_strTitle, "Notice");

   }

}

