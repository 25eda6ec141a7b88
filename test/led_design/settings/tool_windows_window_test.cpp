#ifdef _WIN32


#include "../../draw2d_gdiplus/gdiplus_test_support.h"
#include "../../draw2d_gdiplus/nano2d/pointer_lock.h"
#include "../../draw2d_gdiplus/nano2d/win32_screen_host.h"
#include "../led_design_test_support.h"
#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsBoxesColors.h"
#include "led_design/settings/SettingsDataDiagram.h"
#include "led_design/settings/SettingsLabels.h"
#include "led_design/settings/SettingsPower.h"
#include "led_design/settings/WiringLayoutSelector.h"
#include "led_design/shell/MainScreen.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/text_box.h"
#include "veru/platform/application.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>


void write_text_win32_factory(::factory::factory * pfactory);


namespace
{


   using ::Halvern_VestrelPro::MainScreen;


   constexpr int WINDOW_WIDTH = 1280;
   constexpr int WINDOW_HEIGHT = 900;
   constexpr ::point_type < int > TOOL_WINDOW_PLACE{ 40, 120 };


   // The main screen, with all its tool windows, on a real Win32 window whose mouse and key
   // messages reach it, over one selected screen layer; frames are drawn to lay it out.
   class tool_windows_window
   {
   public:


      ::draw2d_gdiplus_test::pointer_lock m_pointerlock;
      ::draw2d_gdiplus_test::fixture m_fixture{ WINDOW_WIDTH, WINDOW_HEIGHT };
      ::pointer < ::led_design_test::design::application > m_papplication = ::pointer < ::led_design_test::design::application >::adopt(new ::led_design_test::design::application());
      ::draw2d_gdiplus_test::screen_window m_window{ L"vestrel_tool_windows_test", WINDOW_WIDTH, WINDOW_HEIGHT };
      ::pointer < MainScreen > m_pscreen;
      ::pointer < ::boxes_layer > m_player;


      tool_windows_window()
      {

         ::operating_system::initialize_single_threaded_apartment();

         m_fixture.m_psystem->set_application(::pointer < ::platform::application >(m_papplication.m_p));

         m_fixture.m_psystem->create_file_services();

         ::write_text_win32_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::draw2d_gdiplus_test::provide_program_faces();

         SetCursorPos(WINDOW_WIDTH + 100, WINDOW_HEIGHT + 100);

         m_window.m_pscreen->dispose();

         m_window.m_phost->m_pcontext = m_papplication.m_p;

         m_pscreen = ::pointer < MainScreen >::adopt(new MainScreen(m_window.m_phost));

         m_window.m_pscreen = m_pscreen.get();

         m_window.m_phost->set_appearance(m_pscreen.get());

         auto pglobal = m_pscreen->m_pglobal;

         pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

         pglobal->m_pproject->m_layera.clear();

         m_player = pglobal->m_pproject->add_screen_layer();

         pglobal->m_pproject->set_selected(0);

         pglobal->m_bAutoSelect = false;

         m_pscreen->create_main_screen();

         m_pscreen->reload_all();

      }


      ~tool_windows_window()
      {

         m_pscreen->m_pglobal->m_pproject.release();

      }


      // Only this tool window shows, in front, where no other widget lies.
      void show_alone(::SettingsBaseWindow * pwindow)
      {

         for (auto pwindowOther : m_pscreen->m_settingsbasewindowa)
         {

            pwindowOther->set_visible(pwindowOther == pwindow);

         }

         pwindow->m_point = TOOL_WINDOW_PLACE;

         pwindow->bring_to_front();

         draw();

      }


      void draw()
      {

         m_pscreen->set_need_layout();

         m_window.m_phost->draw_frame(m_fixture.graphics());

      }


      // Queued in order; pump() delivers them.
      void post(UINT uMessage, WPARAM wparam, LPARAM lparam)
      {

         PostMessageW(m_window.hwnd(), uMessage, wparam, lparam);

      }


      // A left click in the middle of the widget, as the pointer gives it.
      void click(::nanoui::Widget * pwidget)
      {

         auto point = pwidget->absolute_position();

         const LPARAM lparam = MAKELPARAM(point.x + pwidget->m_size.cx / 2, point.y + pwidget->m_size.cy / 2);

         post(WM_MOUSEMOVE, 0, lparam);

         post(WM_LBUTTONDOWN, MK_LBUTTON, lparam);

         post(WM_LBUTTONUP, 0, lparam);

         ::draw2d_gdiplus_test::pump_window_messages();

         draw();

      }


      // Typed into the box after a click on it, then Enter.
      void type(::nanoui::TextBox * ptextbox, const char * psz)
      {

         click(ptextbox);

         for (int i = 0; i < 8; i++)
         {

            post(WM_KEYDOWN, VK_BACK, 0);

         }

         for (auto pch = psz; *pch; pch++)
         {

            post(WM_CHAR, (WPARAM) *pch, 0);

         }

         post(WM_KEYDOWN, VK_RETURN, 0);

         ::draw2d_gdiplus_test::pump_window_messages();

         draw();

      }


      // Opaque red pixels of the drawn frame inside the widget's rectangle.
      int red_pixels(::nanoui::Widget * pwidget)
      {

         auto point = pwidget->absolute_position();

         int iCount = 0;

         for (int y = point.y; y < point.y + pwidget->m_size.cy; y++)
         {

            for (int x = point.x; x < point.x + pwidget->m_size.cx; x++)
            {

               iCount += (m_fixture.pixel(x, y) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;

            }

         }

         return iCount;

      }


      void key(WPARAM wparam)
      {

         post(WM_KEYDOWN, wparam, 0);

         post(WM_KEYUP, wparam, 0);

         ::draw2d_gdiplus_test::pump_window_messages();

      }


   };


   // One user action in a tool window and what the selected layer holds after it.
   struct action_case
   {

      const char * m_pszWhat;
      std::function < void() > m_action;
      std::function < bool() > m_check;

   };


   void run_cases(const std::vector < action_case > & casea)
   {

      for (const auto & c : casea)
      {

         c.m_action();

         EXPECT_TRUE(c.m_check()) << c.m_pszWhat;

      }

   }


} // namespace


TEST(ToolWindowsMessages, DataFlowDiagramWindowTakesClicksAndKeys)
{

   tool_windows_window w;

   auto pwindow = w.m_pscreen->m_psettingsdatadiagram;

   auto pparameters = pwindow->m_pparameters;

   auto player = w.m_player;

   player->m_iDataDiagramType = 1;

   player->m_bDrawSnake = 1;

   player->m_descriptionData.m_bCustomPath = 0;

   pwindow->update_from_layer(player);

   w.show_alone(pwindow);

   ASSERT_GT(pparameters->m_pcheckboxNovastar->m_size.cx, 0) << "laid out";

   run_cases(
   {
      { "pattern 6", [&]() { w.click(pwindow->m_pwiringselector->m_checkboxa[5]); }, [&]() { return player->m_descriptionData.m_iMode == 5 && pwindow->m_pwiringselector->m_checkboxa[5]->m_bChecked; } },
      { "Novastar", [&]() { w.click(pparameters->m_pcheckboxNovastar); }, [&]() { return player->m_iDataDiagramType == 0 && !pparameters->m_pcheckboxOtherType->m_bChecked; } },
      { "Other Type", [&]() { w.click(pparameters->m_pcheckboxOtherType); }, [&]() { return player->m_iDataDiagramType == 1 && !pparameters->m_pcheckboxNovastar->m_bChecked; } },
      { "Visible", [&]() { w.click(pparameters->m_pcheckboxVisible); }, [&]() { return player->m_bDrawSnake == 0; } },
      { "Space on the focused Visible box", [&]() { w.key(VK_SPACE); }, [&]() { return player->m_bDrawSnake == 1; } },
      { "the red square on the focused box only", [&]() { w.draw(); },
         [&]() { return pparameters->m_pcheckboxVisible->focused() && w.red_pixels(pparameters->m_pcheckboxVisible) >= 4 * (pparameters->m_pcheckboxVisible->m_size.cy - 3) && w.red_pixels(pparameters->m_pcheckboxRandomColors) == 0; } },
      { "Custom Data Path", [&]() { player->m_bEditDataPath = false; w.click(pparameters->m_pbuttonCustomPath); }, [&]() { return player->m_descriptionData.m_bCustomPath == 1 && player->m_bEditDataPath; } },
      { "Pixel Limit", [&]() { w.type(pparameters->m_pintboxPixelLimit, "-5"); }, [&]() { return player->m_descriptionData.m_iLimit == -5; } },
      { "Line Width", [&]() { w.type(pparameters->m_pintboxLineWidth, "3"); }, [&]() { return player->m_descriptionData.m_iWidth == 3; } },
   });

}


TEST(ToolWindowsMessages, PowerWindowTakesClicksAndTypedNumbers)
{

   tool_windows_window w;

   auto pwindow = w.m_pscreen->m_psettingspower;

   auto pparameters = pwindow->m_pparameters;

   auto player = w.m_player;

   player->m_iColumns = 10;

   player->m_iRows = 5;

   player->m_iPowerWatts = 200;

   player->m_iPowerVolts = 208;

   player->m_iPowerPhases = 1;

   player->m_iPowerDiagramType = 0;

   player->m_descriptionPower.m_bCustomPath = 0;

   pwindow->update_from_layer(player);

   w.show_alone(pwindow);

   ASSERT_EQ(std::string(pparameters->m_plabelTotal->m_strCaption.c_str()), "Total Power 48.08 A");

   run_cases(
   {
      { "third power pattern", [&]() { w.click(pwindow->m_pwiringselector->m_checkboxa[2]); }, [&]() { return player->m_descriptionPower.m_iMode == 4; } },
      { "Organized", [&]() { w.click(pparameters->m_pcheckboxOrganized); }, [&]() { return player->m_iPowerDiagramType == 1 && !pparameters->m_pcheckboxMaximize->m_bChecked; } },
      { "Custom Power Path", [&]() { w.click(pparameters->m_pbuttonCustomPath); }, [&]() { return player->m_descriptionPower.m_bCustomPath == 1 && !player->m_bEditDataPath; } },
      { "Watts", [&]() { w.type(pparameters->m_pintboxWatts, "100"); }, [&]() { return player->m_iPowerWatts == 100 && std::string(pparameters->m_plabelTotal->m_strCaption.c_str()) == "Total Power 24.04 A"; } },
   });

}


TEST(ToolWindowsMessages, LabelsAndColoursWindowsTakeClicks)
{

   tool_windows_window w;

   auto plabels = w.m_pscreen->m_psettingslabels;

   auto player = w.m_player;

   player->m_iCornersMode = 1;

   player->m_bDrawPower = 0;

   plabels->update_from_layer(player);

   w.show_alone(plabels);

   run_cases(
   {
      { "bottom-right offset", [&]() { w.click(plabels->m_pcheckboxaCorner[3]); }, [&]() { return player->m_iCornersMode == 9; } },
      { "top-left offset", [&]() { w.click(plabels->m_pcheckboxaCorner[0]); }, [&]() { return player->m_iCornersMode == 8; } },
      { "Power", [&]() { w.click(plabels->m_pcheckboxPower); }, [&]() { return player->m_bDrawPower == 1; } },
      { "Layer Name", [&]() { w.type(plabels->m_ptextboxName, "Hall"); }, [&]() { return player->m_strName == "Hall"; } },
   });

   auto pcolors = w.m_pscreen->m_psettingsboxescolors;

   player->m_coloraBox.clear();

   player->m_coloraBoxTint.clear();

   pcolors->update_from_layer(player);

   w.show_alone(pcolors);

   run_cases(
   {
      { "Add", [&]() { w.click(pcolors->m_pcontrolbox->m_pbuttonAdd); }, [&]() { return player->m_coloraBox.get_count() == 1 && player->m_coloraBoxTint.get_count() == 1; } },
      { "Add again", [&]() { w.click(pcolors->m_pcontrolbox->m_pbuttonAdd); }, [&]() { return player->m_coloraBox.get_count() == 2; } },
      { "Delete", [&]() { w.click(pcolors->m_pcontrolbox->m_pbuttonDelete); }, [&]() { return player->m_coloraBox.get_count() == 1 && player->m_coloraBoxTint.get_count() == 1; } },
   });

}


#endif
