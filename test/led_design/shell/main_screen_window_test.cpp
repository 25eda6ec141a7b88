#ifdef _WIN32


#include "../../draw2d_gdiplus/nano2d/win32_screen_host.h"
#include "../led_design_test_support.h"
#include "main_screen_system.h"
#include "led_design/canvas/MainImpact.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/cabinet_key_set.h"
#include "led_design/settings/SettingsRasterLabel.h"
#include "led_design/shell/MainScreen.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/window.h"
#include "veru/string/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>


namespace
{


   using ::Halvern_VestrelPro::MainScreen;
   using ::led_design_test::main_screen_system;


   // The main screen on a real Win32 window whose key messages reach it, over one screen
   // layer (selected) with a custom data path of two cabinets being edited.
   class main_screen_window
   {
   public:


      led_design_test::design m_design;
      ::draw2d_gdiplus_test::screen_window m_window{ L"vestrel_main_screen_keys_test", 400, 300 };
      ::pointer < MainScreen > m_pscreen;
      ::pointer < ::boxes_layer > m_player;


      main_screen_window()
      {

         m_window.m_pscreen->dispose();

         m_window.m_phost->m_pcontext = m_design.m_papplication.m_p;

         m_pscreen = ::pointer < MainScreen >::adopt(new MainScreen(m_window.m_phost));

         m_window.m_pscreen = m_pscreen.get();

         m_window.m_phost->set_appearance(m_pscreen.get());

         auto pglobal = m_pscreen->m_pglobal;

         pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

         pglobal->m_pproject->m_layera.clear();

         m_player = pglobal->m_pproject->add_screen_layer();

         pglobal->m_pproject->set_selected(0);

         m_player->m_descriptionData.m_bCustomPath = true;

         m_player->m_bEditDataPath = true;

         m_player->m_descriptionData.m_customPaths.assign(1, { ::cabinet_key(0, 0), ::cabinet_key(1, 0) });

         m_pscreen->create_main_screen();

      }


      ~main_screen_window()
      {

         m_pscreen->m_pglobal->m_pproject.release();

      }


      void send(UINT uMessage, WPARAM wparam, LPARAM lparam = 0)
      {

         PostMessageW(m_window.hwnd(), uMessage, wparam, lparam);

         ::draw2d_gdiplus_test::pump_window_messages();

      }


   };


} // namespace


TEST(MainScreenThreads, TheFrameBuildLeavesTheRasterLabelWindowToTheMainLoop)
{

   main_screen_system s;

   auto pglobal = s.m_pscreen->m_pglobal;

   pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

   auto pproject = pglobal->m_pproject;

   pproject->m_pcontext = pglobal->m_pcontext;

   pproject->m_layera.clear();

   pproject->m_iWidth = 100;

   pproject->m_iHeight = 80;

   pproject->add_screen_layer()->m_bDrawBoxes = 0;

   pproject->set_selected(0);

   s.m_pscreen->create_main_screen();

   // Docked at the bottom right corner: the build moves it as it grows.
   pproject->m_bRasterLabel = true;

   pproject->m_rectLabel = { 100, 80, 0, 0 };

   auto pwindow = s.m_pscreen->m_psettingsRasterLabel;

   pwindow->update_from_layer(nullptr);

   ASSERT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, "100");

   pglobal->redraw_views();

   bool bBuilt = false;

   std::thread thread([&]() { bBuilt = pglobal->defer_build_frame(nullptr); });

   thread.join();

   ASSERT_TRUE(bBuilt);

   const auto rect = pproject->m_rectLabel;

   ASSERT_LT(rect.x, 100) << "the label moved";

   EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, "100") << "the drawing thread left the window alone";

   ASSERT_TRUE(s.m_pwindowing->task_iteration());

   EXPECT_EQ(pwindow->m_ptextboxOffsetX->m_strValue, ::number_text(rect.x)) << "the main loop refreshed it";

   EXPECT_EQ(pwindow->m_ptextboxOffsetY->m_strValue, ::number_text(rect.y));

}


TEST(MainScreenKeys, RealKeyMessagesHoldShiftCancelAMoveBeginAPortAndMoveTheFocus)
{

   main_screen_window w;

   auto pglobal = w.m_pscreen->m_pglobal;

   auto pimpact = w.m_pscreen->m_pmainimpact;

   w.send(WM_KEYDOWN, VK_SHIFT, 0x2A << 16);

   EXPECT_EQ(pglobal->m_uKeysDown, 0x300000000ull);

   pimpact->m_pointMoveDelta = { 3, 4 };

   w.send(WM_KEYUP, VK_SHIFT, 0x36 << 16);

   EXPECT_EQ(pglobal->m_uKeysDown, 0u) << "either Shift key releases the pair";

   EXPECT_FALSE(is_point_set(pimpact->m_pointMoveDelta)) << "the screen layer's move is cancelled";

   w.send(WM_KEYDOWN, VK_CONTROL, 1 << 24);

   EXPECT_EQ(pglobal->m_uKeysDown, 0xC00000000ull) << "right Control";

   w.send(WM_KEYUP, VK_CONTROL);

   w.send(WM_KEYDOWN, VK_SPACE);

   w.send(WM_KEYUP, VK_SPACE);

   ASSERT_EQ(w.m_player->m_descriptionData.m_customPaths.size(), 2u) << "a port of two cabinets is followed by a new one";

   EXPECT_TRUE(w.m_player->m_descriptionData.m_customPaths.back().empty());

   w.send(WM_KEYDOWN, VK_SPACE);

   EXPECT_EQ(w.m_player->m_descriptionData.m_customPaths.size(), 2u) << "the empty port gets no second one";

   auto & widgeta = pglobal->m_widgetaTabOrder;

   ASSERT_FALSE(widgeta.empty());

   w.send(WM_KEYDOWN, VK_TAB);

   EXPECT_GE(w.m_pscreen->m_focuspath.find_first(widgeta.front()), 0) << "Tab without a focused field takes the first";

   w.send(WM_KEYDOWN, VK_SHIFT, 0x2A << 16);

   w.send(WM_KEYDOWN, VK_TAB);

   // Shift+Tab stays in the window of the first field: its last shown field. The fields inside
   // closed colour pickers are not shown; Tab passes over them.
   auto window_of = [](::nanoui::Widget * pwidget)
   {
      while (pwidget && !dynamic_cast < ::nanoui::Window * >(pwidget))
      {
         pwidget = pwidget->m_pwidgetParent.get();
      }
      return pwidget;
   };

   auto pwindowFirst = window_of(widgeta.front());

   ASSERT_TRUE(pwindowFirst);

   auto itLastShown = std::find_if(widgeta.rbegin(), widgeta.rend(), [&](::nanoui::Widget * pwidget) { return pwidget->visible_recursive() && window_of(pwidget) == pwindowFirst; });

   ASSERT_NE(itLastShown, widgeta.rend());

   EXPECT_GE(w.m_pscreen->m_focuspath.find_first(*itLastShown), 0) << "Shift+Tab wraps to the last shown field of the first one's window";

}


#endif
