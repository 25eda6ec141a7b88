#include "led_design/canvas/MainImpact.h"
#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "veru/file_dialog/file_dialog.h"
#include "led_design/menu/TopMenu.h"
#include "led_design/menu/TopMenuMain.h"
#include "led_design/menu/TopMenuSubmenu.h"
#include "led_design/menu/menu_definition.h"
#include "led_design/menu/web_address.h"
#include "led_design/panel/WidgetWithBackground.h"
#include "led_design/settings/SettingsBoxes.h"
#include "led_design/settings/SettingsBoxesColors.h"
#include "led_design/settings/SettingsDataDiagram.h"
#include "led_design/settings/SettingsLabels.h"
#include "led_design/settings/SettingsPower.h"
#include "veru/exception/interface_only.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/message_dialog.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/user/input/enum_key.h"

#include "../shell/main_screen_design.h"
#include "../../veru/nanoui/recording_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>


namespace
{


   using ::Halvern_VestrelPro::TopMenu;
   using ::Halvern_VestrelPro::TopMenuSubmenu;
   using ::Halvern_VestrelPro::WidgetWithBackground;
   using ::led_design_test::main_screen_design;


   std::string label_text(::nanoui::Widget * pwidget, ::collection::index iChild)
   {

      if (iChild >= pwidget->m_children.get_count())
      {

         return "<none>";

      }

      auto plabel = dynamic_cast < ::nanoui::Label * >(pwidget->m_children[iChild].get());

      return plabel ? plabel->m_strCaption.c_str() : "<no label>";

   }


   TopMenuSubmenu * submenu(TopMenu * ptopmenu, long long iSection)
   {

      return ptopmenu->m_mapSubmenu[iSection].get();

   }


   ::collection::index row_of(TopMenuSubmenu * psubmenu, const char * pszCaption)
   {

      for (::collection::index i = 0; i < psubmenu->m_straCaption.get_count(); i++)
      {

         if (psubmenu->m_straCaption[i] == pszCaption)
         {

            return i;

         }

      }

      return -1;

   }


   // Every command of every drop-down only writes its caption into the log.
   void record_commands(TopMenu * ptopmenu, std::vector < std::string > & log)
   {

      for (auto & node : ptopmenu->m_mapSubmenu)
      {

         auto psubmenu = node.m_value.get();

         for (auto & strCaption : psubmenu->m_straCaption)
         {

            std::string str = strCaption.c_str();

            auto plog = &log;

            psubmenu->m_mapCommand.set_at(strCaption, ::procedure_of([plog, str]() { plog->push_back(str); }));

         }

      }

   }


   // A bar whose window system reports the monitors the test names.
   class monitors_menu :
      public TopMenu
   {
   public:


      long long m_iCount = 1;
      long long m_iMain = 0;


      using TopMenu::TopMenu;


      long long monitor_count() override { return m_iCount; }
      long long main_window_monitor() override { return m_iMain; }


   };


   // The message of the last dialog the main screen shows; empty without one.
   std::string last_error_text(::led_design_test::main_screen_design & d)
   {

      std::string str;

      for (auto & pwidget : d.m_pscreen->m_children)
      {

         if (auto pdialog = dynamic_cast < ::nanoui::MessageDialog * >(pwidget.get()))
         {

            str = pdialog->m_plabelMessage->m_strCaption.c_str();

         }

      }

      return str;

   }


} // namespace


TEST(TopMenu, TheBuiltInTextGivesTheSixSectionsWithTheirRowsCaptionsAndShortcutLabels)
{

   main_screen_design d;

   auto ptopmenu = d.m_pscreen->m_ptopmenu.get();

   ASSERT_TRUE(ptopmenu);

   const char * pszaTitle[] = { "File", "Layers", "View", "Window", "Live Output", "About" };

   const long long iaRows[] = { 6, 5, 16, 7, 1, 4 };

   auto pmain = ptopmenu->m_ptopmenumain;

   ASSERT_EQ(pmain->m_straTitle.get_count(), 6);

   for (int i = 0; i < 6; i++)
   {

      EXPECT_STREQ(pmain->m_straTitle[i].c_str(), pszaTitle[i]);

      EXPECT_EQ(label_text(pmain->m_itema[i], 0), std::string(" ") + pszaTitle[i] + " ");

      EXPECT_EQ((long long) submenu(ptopmenu, i)->m_rowa.size(), iaRows[i]) << pszaTitle[i];

      EXPECT_FALSE(submenu(ptopmenu, i)->visible()) << pszaTitle[i];

      EXPECT_EQ(submenu(ptopmenu, i)->m_pwidgetParent.get(), d.m_pscreen.get());

   }

   auto pfile = submenu(ptopmenu, 0);

   auto prowSave = pfile->m_rowa[row_of(pfile, "Save Project...")];

   EXPECT_STREQ(prowSave->m_strShortcut.c_str(), "CONTROL+S");

   EXPECT_EQ(label_text(prowSave, 1), " [CONTROL+S]");

   auto players = submenu(ptopmenu, 1);

   auto prowLogo = players->m_rowa[row_of(players, "Set Logo Layer")];

   EXPECT_STREQ(prowLogo->m_strTooltip.c_str(), "Set Logo Layer ");

   EXPECT_EQ(prowLogo->m_children.get_count(), 1);

   EXPECT_TRUE(prowLogo->m_strShortcut.is_empty());

   // Every row's tooltip, exactly as the built-in text writes it, blanks and spelling kept.
   const std::vector < std::vector < std::string > > straaTooltip =
   {
      { "Reset workspace to default", "Load existing project.", "Save current project.", "Export current layout to png image.", "Export current layout to photoshop.", "Export current layout to Resolume Arena" },
      { "Add Screen Layer ", "Add Image Layer ", "Set Logo Layer ", "Clone Current Layer ", "DELETE SELECTED LAYER WITH WARNING POPUP TO MAKE SURE TO DELTE " },
      { "ENABLE OR DISABLE CHECKBOX  FOR BACKGROUND COLOR ", "ENABLE OR DISABLE CHECKBOX  FOR OUTLINE", "ENABLE OR DISABLE CHECKBOX  FOR  CIRCLE AND X HATCH", "ENABLE OR DISABLE CHECKBOX  FOR XY OFFSET LABLE(TOP LEFT)",
        "ENABLE OR DISABLE CHECKBOX  FOR SCREEN SIZE LABLE", "ENABLE OR DISABLE CHECKBOX  FOR DRAW PANEL LABLE", "ENABLE OR DISABLE CHECKBOX  FOR POWER LABEL ", "ENABLE OR DISABLE CHECKBOX  FOR DRAW DATA PATH",
        "SELECT DATA PATTERN 1", "SELECT DATA PATTERN 2", "SELECT DATA PATTERN 3", "SELECT DATA PATTERN 4", "SELECT DATA PATTERN 5", "SELECT DATA PATTERN 6", "SELECT DATA PATTERN 7", "SELECT DATA PATTERN 8" },
      { "Open tool Palltet 1", "Show/hide labels box.", "Show/hide data flow selector box", "Show/hide power selector box.", "Show/hide colors selector box.", "Show/hide raster label tool box.", "Reset the layout of the Tool Windows." },
      { "Stop Live Output to any other screen." },
      { "Show Info Dialog", "Show website", "Show tutorials", "Show help" },
   };

   for (size_t iSection = 0; iSection < straaTooltip.size(); iSection++)
   {

      auto psubmenu = submenu(ptopmenu, (long long) iSection);

      ASSERT_EQ(psubmenu->m_rowa.size(), straaTooltip[iSection].size()) << iSection;

      for (size_t iRow = 0; iRow < straaTooltip[iSection].size(); iRow++)
      {

         EXPECT_EQ(std::string(psubmenu->m_rowa[iRow]->m_strTooltip.c_str()), straaTooltip[iSection][iRow]) << pszaTitle[iSection] << " row " << iRow;

         ::function < void() > command;

         EXPECT_TRUE(psubmenu->m_mapCommand.lookup(psubmenu->m_straCaption[iRow], command)) << pszaTitle[iSection] << " row " << iRow << " runs a command";

      }

   }

   // The bar: its grey, and the product's name centred in it in light grey at 18 pixels.
   ::nanoui_test::recording_context context;

   ptopmenu->m_size = { 800, 20 };

   ptopmenu->draw(&context);

   EXPECT_TRUE(context.has("rect 0 0 800 20"));

   EXPECT_TRUE(context.has("font_size 18"));

   EXPECT_TRUE(context.has("text 400 10 'Vestrel Pro' ffbfbfbf"));

   // The grey's state is its own: the caller's saved states are left as they were.
   EXPECT_EQ(context.calls("save").size(), context.calls("restore").size());

   EXPECT_FALSE(context.calls("save").empty());

   // A drop-down fills its rectangle in the menus' grey, in a path of its own, under its rows.
   auto psubmenuFile = submenu(ptopmenu, 0);

   psubmenuFile->m_point = { 5, 20 };

   psubmenuFile->m_size = { 100, 60 };

   ::nanoui_test::recording_context contextDropDown;

   psubmenuFile->draw(&contextDropDown);

   ASSERT_GE(contextDropDown.m_calla.size(), 4u);

   EXPECT_EQ(std::vector < std::string >(contextDropDown.m_calla.begin(), contextDropDown.m_calla.begin() + 4), (std::vector < std::string >{ "begin_path", "fill_color ff262626", "rect 5 20 100 60", "fill" }));

}


TEST(TopMenu, TheMenuTextGrammarReadsHeadersFieldsLineEndsAndEmptyLines)
{

   main_screen_design d;

   struct case_t { const char * pszText; const char * pszTitles; const char * pszRows; };

   // Rows as caption/tooltip/shortcut/labels, "|" between rows, ";" between sections.
   const case_t cases[] =
   {
      { "#", "[]", "" },
      { "#S\nA|b|c|d|e", "[S]", "A/b/D/A [d]" },
      { "#S\nA", "[S]", "A///A" },
      { "#S\r\nA\r\nB|t\rC", "[S]", "A///A|B/t//B|C///C" },
      { "x\n#S\n\n\nA\n\nB\n", "[S]", "A///A|///|B///B" },
      { "#S\nA\n\n", "[S]", "A///A" },
      { "#S\nA\n\n\n", "[S]", "A///A|///" },
      { "#S\n#T\nA", "[S][T]", ";A///A" },
      { "#S\nA|t|o|control+s", "[S]", "A/t/CONTROL+S/A [control+s]" },
   };

   for (const auto & c : cases)
   {

      auto ptopmenu = ::pointer < TopMenu >::adopt(new TopMenu(d.m_pscreen.get(), d.global(), c.pszText));

      std::string strTitles;

      std::string strRows;

      for (::collection::index i = 0; i < ptopmenu->m_ptopmenumain->m_straTitle.get_count(); i++)
      {

         strTitles += "[" + std::string(ptopmenu->m_ptopmenumain->m_straTitle[i].c_str()) + "]";

         if (i > 0)
         {

            strRows += ";";

         }

         auto psubmenu = submenu(ptopmenu, i);

         for (size_t iRow = 0; iRow < psubmenu->m_rowa.size(); iRow++)
         {

            auto prow = psubmenu->m_rowa[iRow];

            if (iRow > 0)
            {

               strRows += "|";

            }

            strRows += std::string(prow->m_strCaption.c_str()) + "/" + prow->m_strTooltip.c_str() + "/" + prow->m_strShortcut.c_str() + "/";

            for (auto & pchild : prow->m_children)
            {

               if (auto plabel = dynamic_cast < ::nanoui::Label * >(pchild.get()))
               {

                  strRows += plabel->m_strCaption.c_str();

               }

            }

         }

      }

      EXPECT_EQ(strTitles, c.pszTitles) << c.pszText;

      EXPECT_EQ(strRows, c.pszRows) << c.pszText;

      if (ptopmenu->m_ptopmenumain->m_straTitle.get_count() > 0 && ptopmenu->m_ptopmenumain->m_straTitle[0].is_empty())
      {

         EXPECT_EQ(label_text(ptopmenu->m_ptopmenumain->m_itema[0], 0), "  ");

      }

      for (auto & node : ptopmenu->m_mapSubmenu)
      {

         node.m_value->remove_from_parent();

      }

      ptopmenu->remove_from_parent();

   }

   std::vector < std::string > log;

   // A shortcut that names no key the keyboard has, or none at all, never runs: the press of
   // Control alone, or of a key without a code, is no chord of it.
   auto ptopmenu = ::pointer < TopMenu >::adopt(new TopMenu(d.m_pscreen.get(), d.global(), "#S\nA|t|o|control+s\nB|||CONTROL+\nC|||CONTROL+FOO\nD|||FOO"));

   record_commands(ptopmenu, log);

   for (long long iChord : { (long long) ::user::e_key_left_control, (long long) ::user::e_key_right_control, (long long) ::user::e_key_none })
   {

      EXPECT_FALSE(ptopmenu->handle_shortcut(iChord)) << iChord;

   }

   EXPECT_TRUE(ptopmenu->handle_shortcut(::user::e_key_s | ::user::e_key_left_control));

   EXPECT_EQ(log, (std::vector < std::string >{ "A" }));

}


// Real key events on the main screen: the modifier keys are held as the controller records
// them, and the chord goes to the drop-downs, last section first.
TEST(TopMenu, ShortcutsRunTheirRowWithEitherKeyOfAModifier)
{

   struct case_t { std::vector < long long > keys; const char * pszRow; };

   const case_t cases[] =
   {
      { { ::user::e_key_left_control, ::user::e_key_s }, "Save Project..." },
      { { ::user::e_key_right_control, ::user::e_key_left_alt, ::user::e_key_s }, "Export PSD..." },
      { { ::user::e_key_right_alt, ::user::e_key_s }, "Export PNG..." },
      { { ::user::e_key_right_shift, ::user::e_key_left_control, ::user::e_key_b }, "Background Color" },
      { { ::user::e_key_left_control, ::user::e_key_b }, "" },
      { { ::user::e_key_left_control, ::user::e_key_plus }, "Add Screen Layer" },
      { { ::user::e_key_left_control, ::user::e_key_minus }, "Delete Current Layer" },
      // The main keyboard's "+" (Shift and "="), its "=" alone and its "-".
      { { ::user::e_key_left_control, ::user::e_key_left_shift, ::user::e_key_second_plus }, "Add Screen Layer" },
      { { ::user::e_key_right_control, ::user::e_key_second_plus }, "Add Screen Layer" },
      { { ::user::e_key_left_control, ::user::e_key_second_minus }, "Delete Current Layer" },
      { { ::user::e_key_left_control, ::user::e_key_left_shift, ::user::e_key_second_minus }, "" },
      { { ::user::e_key_left_control, ::user::e_key_left_shift, ::user::e_key_4 }, "Screen Info" },
      { { ::user::e_key_left_control, ::user::e_key_p }, "No Live Output" },
      { { ::user::e_key_left_control, ::user::e_key_8 }, "Path Pattern 8" },
      { { ::user::e_key_s }, "" },
   };

   for (const auto & c : cases)
   {

      main_screen_design d;

      std::vector < std::string > log;

      record_commands(d.m_pscreen->m_ptopmenu, log);

      testing::internal::CaptureStdout();

      for (auto iKey : c.keys)
      {

         d.key(iKey, 256);

      }

      for (auto iKey : c.keys)
      {

         d.key(iKey, 257);

      }

      testing::internal::GetCapturedStdout();

      std::string str;

      for (auto & s : log)
      {

         str += s;

      }

      EXPECT_EQ(str, c.pszRow) << c.pszRow;

   }

}


// The main screen takes an Alt chord only when one of the menus' shortcuts runs it: the
// others, Alt+Space among them, are left to the system, which opens the window menu.
TEST(TopMenu, AnAltChordIsTakenOnlyWhenItRunsAShortcut)
{

   struct case_t { std::vector < long long > keys; const char * pszRow; bool bTaken; };

   const case_t cases[] =
   {
      { { ::user::e_key_right_alt, ::user::e_key_s }, "Export PNG...", true },
      { { ::user::e_key_left_control, ::user::e_key_left_alt, ::user::e_key_s }, "Export PSD...", true },
      { { ::user::e_key_left_alt, ::user::e_key_space }, "", false },
      { { ::user::e_key_right_alt, ::user::e_key_x }, "", false },
      // Written beside the row, but its chord is Control+1.
      { { ::user::e_key_left_alt, ::user::e_key_1 }, "", false },
      { { ::user::e_key_x }, "", true },
   };

   for (const auto & c : cases)
   {

      main_screen_design d;

      std::vector < std::string > log;

      record_commands(d.m_pscreen->m_ptopmenu, log);

      testing::internal::CaptureStdout();

      bool bTaken = false;

      for (auto iKey : c.keys)
      {

         bTaken = d.key(iKey, 256);

      }

      for (auto iKey : c.keys)
      {

         d.key(iKey, 257);

      }

      testing::internal::GetCapturedStdout();

      EXPECT_EQ(bTaken, c.bTaken) << c.keys.size() << " keys, last " << std::hex << c.keys.back();

      EXPECT_EQ(log, c.pszRow[0] ? std::vector < std::string >{ c.pszRow } : std::vector < std::string >{}) << c.pszRow;

   }

}


TEST(TopMenu, TheWindowRowsShowAndHideTheirToolWindows)
{

   main_screen_design d;

   testing::internal::CaptureStdout();

   auto ptopmenu = d.m_pscreen->m_ptopmenu.get();

   struct case_t { long long iKey; ::SettingsBaseWindow * pwindow; };

   const case_t cases[] =
   {
      { ::user::e_key_5, d.m_pscreen->m_psettingslabels.get() },
      { ::user::e_key_6, d.m_pscreen->m_psettingsdatadiagram.get() },
      { ::user::e_key_7, d.m_pscreen->m_psettingspower.get() },
      { ::user::e_key_8, d.m_pscreen->m_psettingsboxescolors.get() },
   };

   for (const auto & c : cases)
   {

      ASSERT_TRUE(c.pwindow);

      const bool bShown = c.pwindow->m_bShown;

      EXPECT_TRUE(ptopmenu->handle_shortcut(::user::e_key_left_control | ::user::e_key_left_shift | c.iKey));

      EXPECT_NE(c.pwindow->m_bShown, bShown) << c.iKey;

      EXPECT_TRUE(ptopmenu->handle_shortcut(::user::e_key_left_control | ::user::e_key_left_shift | c.iKey));

      EXPECT_EQ(c.pwindow->m_bShown, bShown) << c.iKey;

   }

   testing::internal::GetCapturedStdout();

}


TEST(TopMenu, ShortcutCommandsChangeTheProjectTheToolWindowsAndTheLiveOutput)
{

   main_screen_design d;

   testing::internal::CaptureStdout();

   auto ptopmenu = d.m_pscreen->m_ptopmenu.get();

   const bool bShown = d.m_pscreen->m_psettingsboxes->m_bShown;

   EXPECT_TRUE(ptopmenu->handle_shortcut(::user::e_key_right_control | ::user::e_key_left_shift | ::user::e_key_4));

   EXPECT_NE(d.m_pscreen->m_psettingsboxes->m_bShown, bShown);

   d.m_pscreen->m_pmainimpact->m_iLiveOutputScreen = 5;

   EXPECT_TRUE(ptopmenu->handle_shortcut(::user::e_key_left_control | ::user::e_key_p));

   EXPECT_EQ(d.m_pscreen->m_pmainimpact->m_iLiveOutputScreen, -1);

   EXPECT_TRUE(ptopmenu->handle_shortcut(::user::e_key_left_control | ::user::e_key_8));

   EXPECT_EQ(d.m_pscreenlayer->m_descriptionData.m_iMode, 7);

   auto iLayers = d.global()->m_pproject->m_layera.get_count();

   EXPECT_TRUE(ptopmenu->handle_shortcut(::user::e_key_left_control | ::user::e_key_plus));

   EXPECT_EQ(d.global()->m_pproject->m_layera.get_count(), iLayers + 1);

   // No project: the layer commands have nothing to add to.
   d.global()->m_pproject.release();

   EXPECT_TRUE(ptopmenu->handle_shortcut(::user::e_key_left_control | ::user::e_key_plus));

   EXPECT_TRUE(ptopmenu->handle_shortcut(::user::e_key_left_control | ::user::e_key_i));

   EXPECT_TRUE(ptopmenu->handle_shortcut(::user::e_key_left_control | ::user::e_key_shift | ::user::e_key_o));

   EXPECT_FALSE(d.global()->m_pproject);

   testing::internal::GetCapturedStdout();

}


TEST(TopMenu, ViewCommandsChangeTheSelectedScreenLayerOnlyAndAlwaysClose)
{

   main_screen_design d;

   testing::internal::CaptureStdout();

   auto pview = submenu(d.m_pscreen->m_ptopmenu, 2);

   auto player = d.m_pscreenlayer;

   player->m_iColumns = 4;

   player->m_iRows = 3;

   auto run = [pview](const char * pszCaption) { pview->set_visible(true); pview->run_row(row_of(pview, pszCaption)); };

   run("Background Color");

   EXPECT_EQ(player->m_setExcludeBoxes.get_count(), 12);

   EXPECT_TRUE(player->m_setExcludeBoxes.contains(196610));

   EXPECT_TRUE(player->m_setExcludeBoxes.contains(3 * 65536 + 2));

   run("Background Color");

   EXPECT_EQ(player->m_setExcludeBoxes.get_count(), 0);

   for (unsigned int u : { 0u, 1u, 2u, 65536u, 65537u })
   {

      player->m_setExcludeBoxes.add(u);

   }

   run("Background Color");

   EXPECT_EQ(player->m_setExcludeBoxes.get_count(), 12);

   // A grid whose keys could not be saved is refused at once, the user told.
   player->m_iColumns = 65535;

   player->m_iRows = 65535;

   run("Background Color");

   EXPECT_EQ(player->m_setExcludeBoxes.get_count(), 12);

   EXPECT_EQ(last_error_text(d), "The screen has too many cabinets to exclude them all: the layer could not be saved.");

   player->m_iColumns = 4;

   player->m_iRows = 3;

   player->m_iCornersMode = 6;

   run("XY Offsets Label");

   EXPECT_EQ(player->m_iCornersMode, 7);

   run("XY Offsets Label");

   EXPECT_EQ(player->m_iCornersMode, 6);

   const int bGrid = player->m_bDrawGrid;

   player->m_bChanged = false;

   run("Outline");

   EXPECT_NE(player->m_bDrawGrid, bGrid);

   EXPECT_TRUE(player->m_bChanged) << "the frame build draws the layer again";

   auto strBefore = player->as_text();

   d.global()->m_pproject->set_selected(1);

   ASSERT_FALSE(d.global()->m_pproject->get_selected_screen_layer());

   for (auto & strCaption : pview->m_straCaption)
   {

      run(strCaption.c_str());

      EXPECT_FALSE(pview->visible()) << strCaption.c_str();

   }

   EXPECT_STREQ(player->as_text().c_str(), strBefore.c_str());

   testing::internal::GetCapturedStdout();

}


TEST(TopMenu, TheLiveOutputRowsAreTheOtherMonitorsRebuiltAtEveryOpening)
{

   main_screen_design d;

   auto ptopmenu = ::pointer < monitors_menu >::adopt(new monitors_menu(d.m_pscreen.get(), d.global()));

   auto plive = submenu(ptopmenu, TopMenu::LIVE_OUTPUT_SECTION);

   ptopmenu->setSubmenu(TopMenu::LIVE_OUTPUT_SECTION);

   ASSERT_EQ(plive->m_rowa.size(), 1u);

   EXPECT_STREQ(plive->m_straCaption[0].c_str(), "No Live Output");

   ptopmenu->m_iCount = 3;

   ptopmenu->m_iMain = 1;

   for (int iOpening = 0; iOpening < 2; iOpening++)
   {

      ptopmenu->setSubmenu(TopMenu::LIVE_OUTPUT_SECTION);

      ASSERT_EQ(plive->m_rowa.size(), 3u) << iOpening;

      EXPECT_EQ(plive->m_children.get_count(), 3) << iOpening;

      EXPECT_EQ(label_text(plive->m_rowa[1], 0), "Live Output to Screen 1");

      EXPECT_EQ(label_text(plive->m_rowa[2], 0), "Live Output to Screen 3");

      EXPECT_EQ(plive->m_labela.size(), 2u);

   }

   EXPECT_TRUE(plive->visible());

   EXPECT_TRUE(plive->m_rowa[2]->on_click());

   EXPECT_EQ(d.m_pscreen->m_pmainimpact->m_iLiveOutputScreen, 2);

   EXPECT_FALSE(plive->visible());

   for (auto & node : ptopmenu->m_mapSubmenu)
   {

      node.m_value->remove_from_parent();

   }

   ptopmenu->remove_from_parent();

}


namespace
{


   // The area the host was asked to paint since the last frame; the request taken, as a
   // frame takes it when it begins.
   struct painted_area
   {

      bool m_bAll = false;
      std::vector < ::rectangle_type < int > > m_rectangles;

      bool take(::user::interaction * phost)
      {

         std::lock_guard lock(phost->m_mutexRedraw);

         const bool bAsked = phost->m_bRedrawAll || !phost->m_rectanglesRedraw.empty();

         m_bAll = m_bAll || phost->m_bRedrawAll;

         m_rectangles.insert(m_rectangles.end(), phost->m_rectanglesRedraw.begin(), phost->m_rectanglesRedraw.end());

         phost->m_rectanglesRedraw.clear();

         phost->m_bRedrawAll = false;

         return bAsked;

      }

      bool covers(::nanoui::Widget * pwidget) const
      {

         const auto point = pwidget->absolute_position();

         for (auto & r : m_rectangles)
         {

            if (r.left <= point.x && r.top <= point.y && r.right >= point.x + pwidget->m_size.cx && r.bottom >= point.y + pwidget->m_size.cy)
            {

               return true;

            }

         }

         return m_bAll;

      }

   };


} // namespace


// Each frame paints only what was asked before it began, and the drop-down's rows are laid
// out while a frame is drawn.
TEST(TopMenu, TheLiveOutputDropDownsFirstOpeningPaintsEveryMonitorsRow)
{

   main_screen_design d;

   auto ptopmenu = ::pointer < monitors_menu >::adopt(new monitors_menu(d.m_pscreen.get(), d.global()));

   ::nanoui_test::recording_context context;

   d.m_pscreen->perform_layout(&context);

   auto plive = submenu(ptopmenu, TopMenu::LIVE_OUTPUT_SECTION);

   const int cyRow = plive->m_size.cy;

   ASSERT_GT(cyRow, 0) << "the \"No Live Output\" row";

   ptopmenu->m_iCount = 3;

   ptopmenu->m_iMain = 1;

   painted_area area;

   area.take(d.m_phost.get());

   area = {};

   // Pressed on its title, right of where the other drop-downs lie closed.
   d.m_pscreen->m_pointMouse = { 600, 10 };

   ptopmenu->setSubmenu(TopMenu::LIVE_OUTPUT_SECTION);

   for (int iFrame = 0; iFrame < 8 && area.take(d.m_phost.get()); iFrame++)
   {

      d.m_pscreen->draw(&context);

   }

   ASSERT_EQ(plive->m_rowa.size(), 3u);

   EXPECT_EQ(plive->m_size.cy, 3 * cyRow) << "laid out with its three rows";

   for (size_t i = 0; i < plive->m_rowa.size(); i++)
   {

      EXPECT_TRUE(area.covers(plive->m_rowa[i])) << "row " << i << " painted";

   }

   for (auto & node : ptopmenu->m_mapSubmenu)
   {

      node.m_value->remove_from_parent();

   }

   ptopmenu->remove_from_parent();

}


TEST(TopMenu, ARowWritesItsIdClosesRunsItsCommandAndReloadsAndAnUnknownCaptionRunsNothing)
{

   main_screen_design d;

   auto pscreen = d.m_pscreen;

   auto psubmenu = ::pointer < TopMenuSubmenu >::adopt(new TopMenuSubmenu(d.global(), pscreen.get(), "Nope\n\nA\nNew"));

   std::vector < std::string > log;

   auto plog = &log;

   psubmenu->m_mapCommand.set_at("New", ::procedure_of([plog, pscreen]() { plog->push_back(pscreen->m_bRefreshRightPanel ? "new after reload" : "new"); }));

   for (::collection::index iRow : { 0, 1, 3 })
   {

      pscreen->m_bRefreshRightPanel = false;

      psubmenu->set_visible(true);

      testing::internal::CaptureStdout();

      EXPECT_TRUE(psubmenu->run_row(iRow));

      auto strOut = testing::internal::GetCapturedStdout();

      EXPECT_EQ(strOut, "Submenu clicked, id: " + std::to_string(iRow));

      EXPECT_FALSE(psubmenu->visible());

      EXPECT_EQ(pscreen->m_bRefreshRightPanel.load(), iRow == 3) << iRow;

   }

   EXPECT_EQ(log, (std::vector < std::string >{ "new" }));

   psubmenu->remove_from_parent();

   auto ptopmenu = pscreen->m_ptopmenu;

   pscreen->m_pointMouse = { 123, 5 };

   ptopmenu->setSubmenu(1);

   EXPECT_EQ(submenu(ptopmenu, 1)->m_point, (::point_type < int >{ 123, 20 }));

   EXPECT_TRUE(submenu(ptopmenu, 1)->visible());

   EXPECT_EQ(pscreen->m_children.last().get(), submenu(ptopmenu, 1)) << "drawn last";

   // With one open, the pointer over the first section's title opens that one instead.
   ptopmenu->m_ptopmenumain->set_hover_item(ptopmenu->m_ptopmenumain->m_itema[0]);

   EXPECT_TRUE(submenu(ptopmenu, 0)->visible());

   EXPECT_FALSE(submenu(ptopmenu, 1)->visible());

   ptopmenu->setSubmenu(1);

   // A press beside the rows closes it and reaches nothing else.
   EXPECT_TRUE(pscreen->mouse_button_event({ 1000, 500 }, 1, true, false, 0));

   EXPECT_FALSE(submenu(ptopmenu, 1)->visible());

   // So does a press where a closed menu's row lay.
   pscreen->m_pointMouse = { 700, 5 };

   ptopmenu->setSubmenu(0);

   ::nanoui_test::recording_context context;

   pscreen->perform_layout(&context);

   auto prowClosed = submenu(ptopmenu, 0)->m_rowa[0];

   const ::point_type < int > pointClosedRow{ 700 + prowClosed->m_point.x + 2, 20 + prowClosed->m_point.y + 2 };

   ASSERT_TRUE(prowClosed->contains({ 2, 2 }));

   EXPECT_EQ(submenu(ptopmenu, 0)->m_rowa[1]->m_point.y, prowClosed->m_point.y + prowClosed->m_size.cy) << "the rows touch";

   pscreen->m_pointMouse = { 123, 5 };

   ptopmenu->setSubmenu(1);

   ASSERT_FALSE(submenu(ptopmenu, 0)->visible());

   EXPECT_TRUE(pscreen->mouse_button_event(pointClosedRow, 1, true, false, 0));

   EXPECT_FALSE(submenu(ptopmenu, 1)->visible());

   ptopmenu->setSubmenu(1);

   d.press_and_release(::user::e_key_escape);

   EXPECT_FALSE(submenu(ptopmenu, 1)->visible());

   // Closed, a drop-down asks for the place it covered, which shows what lies under it again,
   // and for no more.
   ptopmenu->setSubmenu(1);

   pscreen->perform_layout(&context);

   {

      std::lock_guard lock(d.m_phost->m_mutexRedraw);

      d.m_phost->m_rectanglesRedraw.clear();

      d.m_phost->m_bRedrawAll = false;

   }

   const auto rectangleOpen = submenu(ptopmenu, 1)->host_rectangle();

   ASSERT_FALSE(rectangleOpen.is_empty());

   ptopmenu->closeSubmenus();

   {

      std::lock_guard lock(d.m_phost->m_mutexRedraw);

      EXPECT_FALSE(d.m_phost->m_bRedrawAll);

      EXPECT_TRUE(std::any_of(d.m_phost->m_rectanglesRedraw.begin(), d.m_phost->m_rectanglesRedraw.end(), [&](const ::rectangle_type < int > & r)
      {
         return r.left <= rectangleOpen.left && r.top <= rectangleOpen.top && r.right >= rectangleOpen.right && r.bottom >= rectangleOpen.bottom;
      }));

   }

   // A press on the bar beside its titles is nobody's and leaves the focus where it was.
   pscreen->place_main_widgets(1280, 1061);

   pscreen->perform_layout(&context);

   EXPECT_FALSE(pscreen->mouse_button_event({ 1000, 5 }, 1, true, false, 0));

   EXPECT_FALSE(ptopmenu->focused());

   // There only a press closes: the release of a press on a row, carried onto the bar while a
   // title opened another drop-down, leaves that one open.
   ptopmenu->setSubmenu(1);

   pscreen->mouse_button_event({ 1000, 5 }, 1, false, false, 0);

   EXPECT_TRUE(submenu(ptopmenu, 1)->visible());

}


// Another project changes the layer list, not the presets: neither the open nor the row's end
// has the preset list filled again at the next layout.
TEST(TopMenu, TheOpenProjectRowFillsTheLayerListAgainAndNotThePresetList)
{

   main_screen_design d;

   auto pscreen = d.m_pscreen;

   auto pglobal = d.global();

   TopMenuSubmenu * psubmenu = nullptr;

   for (auto & node : pscreen->m_ptopmenu->m_mapSubmenu)
   {

      if (row_of(node.m_value.get(), "Open Project...") >= 0)
      {

         psubmenu = node.m_value.get();

      }

   }

   ASSERT_NE(psubmenu, nullptr);

   // The dialog's answer, as its callback gives it.
   psubmenu->m_mapCommand.set_at("Open Project...", ::procedure_of([pglobal]()
   {
      pglobal->open_project_text("VESTREL_LED_PROJECT v2 1 22\nWidth:1920\nHeight:1080\n1 16\nName:Other Wall\n");
   }));

   pscreen->m_bRefreshRightPanel = false;

   pscreen->m_bRefreshLayerList = false;

   pscreen->m_bNeedLayout = false;

   psubmenu->set_visible(true);

   testing::internal::CaptureStdout();

   EXPECT_TRUE(psubmenu->run_row(row_of(psubmenu, "Open Project...")));

   testing::internal::GetCapturedStdout();

   ASSERT_EQ(pglobal->m_pproject->m_layera.get_count(), 1);

   EXPECT_FALSE(pscreen->m_bRefreshRightPanel.load()) << "the presets";

   EXPECT_TRUE(pscreen->m_bRefreshLayerList.load());

   EXPECT_TRUE(pscreen->m_bNeedLayout);

}


TEST(TopMenu, OnlyHttpAndHttpsAddressesWithAHostReachTheShell)
{

   struct case_t { const char * psz; bool bWeb; };

   const case_t cases[] =
   {
      { "https://vestrel.example/", true },
      { "HTTP://vestrel.example/help", true },
      { "file:///C:/Windows/notepad.exe", false },
      { "C:\\Windows\\notepad.exe", false },
      { "javascript:alert(1)", false },
      { "https://", false },
      { "https:///x", false },
      { "https://a.example/\" --x", false },
      { "https://a.example/ b", false },
      { "", false },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(is_web_address(c.psz), c.bWeb) << c.psz;

   }

   main_screen_design d;

   // A system whose plain node has no shell of its own: a link handed to it is refused.
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   ASSERT_EQ(::platform::current_system(), psystem.get());

   psystem->m_pnode = ::pointer < ::platform::node >::adopt(new ::platform::node());

   d.m_pscreen->m_strWebsite = "file:///C:/Windows/notepad.exe";

   EXPECT_FALSE(d.m_pscreen->open_website());

   d.m_pscreen->m_strWebsite = "https://vestrel.example/";

   EXPECT_THROW(d.m_pscreen->open_website(), ::interface_only) << "a web address is handed to the shell";

}


namespace
{


   // A controller that keeps the dialogs it would show and the messages it would box.
   class dialog_keeping_global :
      public ::Global
   {
   public:


      std::vector < ::pointer < ::file::file_dialog > > m_dialoga;
      std::vector < std::string > m_straMessage;


      void show_file_dialog(::file::file_dialog * pdialog) override { m_dialoga.emplace_back(pdialog); }
      void show_message_dialog(const ::message_dialog_request & request) override { m_straMessage.push_back(request.m_strMessage.c_str()); }


   };


} // namespace


TEST(TopMenu, APictureLayerIsAddedOnlyForAChosenFileThatDecodes)
{

   led_design_test::design design;

   led_design_test::temporary_folder folder("vestrel_menu_picture");

   auto pglobal = ::pointer < dialog_keeping_global >::adopt(new dialog_keeping_global());

   pglobal->m_pcontext = design.m_papplication.m_p;

   pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

   pglobal->m_pproject->m_layera.clear();

   TopMenuSubmenu::addImageLayer(pglobal);

   ASSERT_EQ(pglobal->m_dialoga.size(), 1u);

   auto pdialog = pglobal->m_dialoga[0];

   EXPECT_FALSE(pdialog->m_bSave);

   ASSERT_EQ(pdialog->m_filter.get_count(), 4);

   pdialog->m_functionCallback(*pdialog);

   EXPECT_EQ(pglobal->m_pproject->m_layera.get_count(), 0) << "cancelled";

   EXPECT_TRUE(pglobal->m_straMessage.empty());

   {

      std::ofstream stream(folder.m_path / "not_a_picture.png", std::ios::binary);

      stream << "no picture here";

   }

   pdialog->m_pathaChosen.add(::file::path(folder.path_text("not_a_picture.png")));

   pdialog->m_functionCallback(*pdialog);

   EXPECT_EQ(pglobal->m_pproject->m_layera.get_count(), 0);

   EXPECT_EQ(pglobal->m_straMessage, (std::vector < std::string >{ "Error loading image." }));

   pglobal->m_pproject.release();

   // The dialog's callback holds the controller.
   pglobal->m_dialoga.clear();

}
