#include "journey_driver.h"
#include "main_screen_places.h"

#include <gtest/gtest.h>

#include <cstdio>


// Shortcuts typed on the keyboard as a user types them: the keys that open a file dialog are
// let go while the dialog has the keyboard, and the main window never hears them go up.
namespace
{


   using namespace journey;


   // The chord's keys go down in order; the last goes up at once, the others only once the
   // dialog it opens shows (as a user lets go), so their release goes to the dialog.
   HWND chord_to_dialog(const program & program, std::initializer_list < WORD > keys)
   {

      for (auto wKey : keys)
      {

         keyboard_key(wKey, true);

      }

      keyboard_key(*(keys.end() - 1), false);

      HWND hwndDialog = nullptr;

      wait_until([&]() { hwndDialog = program.file_dialog(); return hwndDialog != nullptr; }, 20'000);

      for (auto it = keys.end() - 1; it != keys.begin(); )
      {

         --it;

         keyboard_key(*it, false);

      }

      return hwndDialog;

   }


   // The dialog's name box filled, so that its loop runs, then a pop-up menu looked for a while.
   bool menu_shows_over(const program & program, HWND hwndDialog)
   {

      wait_until([&]() { return ::IsWindowVisible(::GetDlgItem(hwndDialog, IDOK)) != FALSE; }, 10'000);

      return wait_until([&]() { return program.shown_menu() != nullptr; }, 1'500);

   }


   // Escape as the keyboard gives it, to the dialog that has it; true once the dialog is gone.
   bool cancel_with_escape(const program & program)
   {

      keyboard_key(VK_ESCAPE, true);

      keyboard_key(VK_ESCAPE, false);

      return wait_until([&]() { return program.file_dialog() == nullptr; }, 20'000);

   }


} // namespace


TEST(KeysJourney, AShortcutsModifierIsLetGoInItsDialogAndOnlyAnAltChordOfNoShortcutOpensTheSystemMenu)
{

   program_turn turn;

   empty_profile profile;

   auto pathFolder = std::filesystem::temp_directory_path() / L"vestrel_keys_journey";

   std::filesystem::create_directories(pathFolder);

   program program;

   ASSERT_TRUE(program.start(L"", pathFolder / L"program.txt"));

   HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

   ASSERT_TRUE(hwnd) << program.debug_output();

   ASSERT_TRUE(wait_until([&]() { return ::GetForegroundWindow() == hwnd; }, 10'000)) << "the keyboard's input goes to the main window";

   HWND hwndOpen = chord_to_dialog(program, { VK_CONTROL, 'O' });

   ASSERT_TRUE(hwndOpen) << program.debug_output();

   const auto wstrOpenTypes = first_file_type_of(hwndOpen);

   EXPECT_EQ(wstrOpenTypes.find(L"hvnx"), 0u) << "Ctrl+O: the open dialog";

   ASSERT_TRUE(cancel_with_escape(program));

   HWND hwndExport = chord_to_dialog(program, { VK_MENU, 'S' });

   ASSERT_TRUE(hwndExport) << program.debug_output();

   EXPECT_EQ(first_file_type_of(hwndExport).find(L"PNG Image"), 0u) << "Alt+S after Ctrl+O: Export PNG, not Export PSD";

   const bool bMenu = menu_shows_over(program, hwndExport);

   const auto strPicture = failure_picture(client_pixels_of(::GetDesktopWindow()), "keys_journey_export_dialog");

   EXPECT_FALSE(bMenu) << "no system menu over the dialog: " << strPicture;

   // Typed on the keyboard into the dialog: every letter reaches the name.
   const auto path = pathFolder / L"design1.png";

   std::filesystem::remove(path);

   keyboard_text(path.wstring());

   keyboard_key(VK_RETURN, true);

   keyboard_key(VK_RETURN, false);

   EXPECT_TRUE(wait_until([&]() { return is_written(path); }, 30'000)) << path << " not written: " << failure_picture(client_pixels_of(::GetDesktopWindow()), "keys_journey_typed_name");

   ASSERT_TRUE(wait_until([&]() { return program.file_dialog() == nullptr; }, 20'000));

   // Alt let go in the export dialog: Ctrl+O is the open dialog again.
   HWND hwndOpenAgain = chord_to_dialog(program, { VK_CONTROL, 'O' });

   ASSERT_TRUE(hwndOpenAgain) << "Ctrl+O after Alt+S" << program.debug_output();

   EXPECT_EQ(first_file_type_of(hwndOpenAgain), wstrOpenTypes);

   ASSERT_TRUE(cancel_with_escape(program));

   // Alt+Space, which no shortcut uses, opens the main window's system menu as on any window.
   ASSERT_TRUE(wait_until([&]() { return ::GetForegroundWindow() == hwnd; }, 10'000));

   for (auto bDown : { true, false })
   {

      keyboard_key(bDown ? VK_MENU : VK_SPACE, bDown);

      keyboard_key(bDown ? VK_SPACE : VK_MENU, bDown);

   }

   EXPECT_TRUE(wait_until([&]() { return program.shown_menu() != nullptr; }, 10'000)) << "Alt+Space: the system menu: " << failure_picture(client_pixels_of(::GetDesktopWindow()), "keys_journey_alt_space");

   keyboard_key(VK_ESCAPE, true);

   keyboard_key(VK_ESCAPE, false);

   EXPECT_TRUE(wait_until([&]() { return program.shown_menu() == nullptr; }, 10'000)) << "Escape closes it";

   // Alt was let go inside the menu's loop: a plain S is no Alt chord, and Control's chord
   // after it deletes the one screen layer. Were S taken as Alt+S, its dialog would take the chord.
   keyboard_key('S', true);

   keyboard_key('S', false);

   keyboard_key(VK_CONTROL, true);

   keyboard_key(VK_OEM_MINUS, true);

   keyboard_key(VK_OEM_MINUS, false);

   keyboard_key(VK_CONTROL, false);

   EXPECT_TRUE(wait_until([&]() { return client_pixels_of(hwnd, CANVAS_VIEW).count_of(CABINET_RGB) == 0; }, 20'000)) << "Ctrl+minus after the system menu deletes the layer: " << failure_picture(client_pixels_of(::GetDesktopWindow()), "keys_journey_after_system_menu");

   EXPECT_EQ(program.file_dialog(), nullptr) << "S after the system menu opens nothing";

   if (program.file_dialog())
   {

      cancel_with_escape(program);

   }

   EXPECT_TRUE(program.quit()) << program.debug_output();

   EXPECT_EQ(program.exit_code(), 0);

}
