#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "veru/file_dialog/file_dialog.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


namespace
{


   // A controller that keeps the dialogs it would show and what it would list as recent.
   class dialog_recording_global :
      public ::Global
   {
   public:


      std::vector < ::pointer < ::file::file_dialog > > m_dialoga;
      std::vector < std::string > m_straRecent;


      void show_file_dialog(::file::file_dialog * pdialog) override { m_dialoga.emplace_back(pdialog); }
      void add_to_recent_documents(const ::file::path & path) override { m_straRecent.push_back(::string(path).c_str()); }
      void show_message_dialog(const ::message_dialog_request &) override {}


   };


} // namespace


TEST(DialogCommands, EachCommandShowsItsDialogAndACancelWritesNothing)
{

   led_design_test::design design;

   auto pglobal = ::pointer < dialog_recording_global >::adopt(new dialog_recording_global());

   pglobal->m_pcontext = design.m_papplication.m_p;

   pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

   struct command_case
   {
      void (Global::*m_pcommand)();
      bool m_bSave;
      const char * m_pszFirstItem;
      long long m_iItems;
   };

   const command_case casea[] =
   {
      { &Global::open_project_button, false, "hvnx Project File", 1 },
      { &Global::save_project_button, true, "Hvnx Project Files", 2 },
      { &Global::open_presets_button, false, "Hvnx Presets File", 1 },
      { &Global::save_presets_button, true, "Hvnx Presets File", 1 },
      { &Global::save_image_button, true, "PNG Image", 6 },
      { &Global::save_png_button, true, "PNG Image", 2 },
      { &Global::save_psd_button, true, "PSD Document", 2 },
      { &Global::layers_to_xml, true, "Resolute Arena XML Document", 1 },
      { &Global::setLogoLayer, false, "PNG image", 4 },
   };

   for (auto & commandcase : casea)
   {

      pglobal->m_dialoga.clear();

      (pglobal.m_p->*commandcase.m_pcommand)();

      ASSERT_EQ(pglobal->m_dialoga.size(), 1u);

      auto & pdialog = pglobal->m_dialoga[0];

      EXPECT_EQ(pdialog->m_bSave, commandcase.m_bSave) << commandcase.m_pszFirstItem;

      ASSERT_EQ(pdialog->m_filter.get_count(), commandcase.m_iItems) << commandcase.m_pszFirstItem;

      EXPECT_EQ(pdialog->m_filter[0].m_strName, commandcase.m_pszFirstItem);

      // Cancelled: no path reaches any flow.
      pglobal->take_project_changed();

      pdialog->send_result();

      EXPECT_TRUE(pglobal->m_straRecent.empty()) << commandcase.m_pszFirstItem;

   }

   // The PNG export queues even a cancelled dialog, marking nothing of the design changed,
   // and the frame writes nothing.
   pglobal->m_dialoga.clear();

   pglobal->save_png_button();

   pglobal->take_project_changed();

   pglobal->m_dialoga[0]->send_result();

   EXPECT_EQ(pglobal->m_pdialogExport, pglobal->m_dialoga[0]);

   EXPECT_FALSE(pglobal->take_project_changed()) << "an export is no change of the design";

   pglobal->defer_build_frame(nullptr);

   EXPECT_FALSE(pglobal->m_pdialogExport);

   EXPECT_TRUE(pglobal->m_straRecent.empty());

   // A chosen save path goes through the flow: the project is written and listed.
   led_design_test::temporary_folder folder("dialog_commands_save");

   pglobal->m_dialoga.clear();

   pglobal->save_project_button();

   auto & pdialogSave = pglobal->m_dialoga[0];

   pdialogSave->m_iChosenFilter = 0;

   pdialogSave->m_pathaChosen.add(::file::path(folder.path_text("show")));

   pdialogSave->send_result();

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "show.hvnx"));

   ASSERT_EQ(pglobal->m_straRecent.size(), 1u);

   // A chosen project to open is read in place of the one shown.
   const auto iSavedLayers = pglobal->m_pproject->m_layera.get_count();

   pglobal->m_pproject->add_screen_layer();

   pglobal->m_dialoga.clear();

   pglobal->open_project_button();

   auto & pdialogOpen = pglobal->m_dialoga[0];

   pdialogOpen->m_pathaChosen.add(::file::path(folder.path_text("show.hvnx")));

   pdialogOpen->send_result();

   EXPECT_EQ(pglobal->m_pproject->m_layera.get_count(), iSavedLayers) << "the saved project, read back";

   // Each dialog's callback holds the controller.
   pglobal->m_dialoga.clear();

   pglobal->m_pproject.release();

}
