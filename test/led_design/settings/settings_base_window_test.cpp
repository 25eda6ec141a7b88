#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/SettingsBoxes.h"
#include "led_design/shell/MainScreen.h"
#include "veru/nanoui/text_box.h"
#include "veru/user/input/enum_key.h"

#include "../shell/main_screen_design.h"

#include <gtest/gtest.h>


TEST(SettingsBaseWindow, AWindowHiddenByItsMenuKeyGivesUpTheFocusItHeld)
{

   led_design_test::main_screen_design d;

   auto pwindow = d.m_pscreen->m_psettingsboxes;

   auto player = d.m_pscreenlayer;

   pwindow->update_from_layer(player);

   ASSERT_TRUE(pwindow->visible());

   const int iDrawGrid = player->m_bDrawGrid;

   pwindow->m_pcheckboxDrawGrid->request_focus();

   pwindow->toggle_shown();

   ASSERT_FALSE(pwindow->visible());

   EXPECT_FALSE(pwindow->m_pcheckboxDrawGrid->focused());

   EXPECT_FALSE(pwindow->focused());

   d.key(::user::e_key_space, 256);

   d.key(::user::e_key_space, 257);

   EXPECT_EQ(player->m_bDrawGrid, iDrawGrid) << "Space flips no box out of sight";

   // Shown again, it does not take the focus back.
   pwindow->toggle_shown();

   EXPECT_TRUE(pwindow->visible());

   EXPECT_FALSE(pwindow->focused());

}
