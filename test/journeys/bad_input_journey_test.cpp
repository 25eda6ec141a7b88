#include "journey_driver.h"
#include "main_screen_places.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>


// Bad input met on the way: damaged projects, an unwritable folder, texts that are no count.
namespace
{


   using namespace journey;


   std::filesystem::path journey_folder()
   {

      auto path = std::filesystem::temp_directory_path() / L"vestrel_bad_input_journey";

      std::filesystem::remove_all(path);

      std::filesystem::create_directories(path);

      return path;

   }


   bool answer_command_dialog(const program & program, HWND hwnd, int iRow, const std::filesystem::path & path)
   {

      if (!click_menu_row(hwnd, FILE_TITLE, iRow, FILE_ROWS))
      {

         ADD_FAILURE() << "the menu did not open";

         return false;

      }

      HWND hwndDialog = nullptr;

      if (!wait_until([&]() { hwndDialog = program.file_dialog(); return hwndDialog != nullptr; }, 20'000))
      {

         ADD_FAILURE() << "no file dialog";

         return false;

      }

      return answer_file_dialog(hwndDialog, path.wstring());

   }


   // A message shows over the canvas; Enter, its primary button, closes it.
   bool close_message(const program & program, HWND hwnd)
   {

      int iAnsweredWhenPressed = -1;

      return wait_until([&]() { return answer_message(hwnd, program.debug_output(), iAnsweredWhenPressed); }, 20'000)
         && wait_until([&]() { return !messages_of(program.debug_output()).is_open(); }, 20'000);

   }


} // namespace


TEST(BadInputJourney, DamagedProjectsAndAnUnwritableFolderAreToldAndTheDesignStays)
{

   program_turn turn;

   empty_profile profile;

   auto pathFolder = journey_folder();

   // A project cut short after its first line, and bytes that are no text at all.
   const std::string strGarbage("\x00\xFF\x13\x80\xFE\x01\x7F\x00\x9C", 9);

   struct case_t { const wchar_t * m_pwszName; std::string m_strContents; const char * m_pszReason; };

   const case_t casea[] =
   {
      { L"truncated.hvnx", "VESTREL_LED_PROJECT v2 1 0\n1 ", "cannot be opened: " },
      { L"garbage.hvnx", strGarbage, "cannot be opened: it is not a project file" },
   };

   program program;

   ASSERT_TRUE(program.start(L"", pathFolder / L"program.txt"));

   HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

   ASSERT_TRUE(hwnd) << program.debug_output();

   ASSERT_TRUE(columns_shown(hwnd, 8));

   for (auto & c : casea)
   {

      auto path = pathFolder / c.m_pwszName;

      std::ofstream(path, std::ios::binary) << c.m_strContents;

      ASSERT_TRUE(answer_command_dialog(program, hwnd, OPEN_PROJECT_ROW, path));

      const auto strLine = std::string(path.filename().string()) + "\" " + c.m_pszReason;

      EXPECT_TRUE(wait_until([&]() { return program.has_traced(strLine); })) << strLine << "\n" << program.debug_output();

      EXPECT_TRUE(close_message(program, hwnd)) << "no message for " << path;

      EXPECT_TRUE(columns_shown(hwnd, 8)) << path;

   }

   // A folder nobody can write into: the export is refused with a message and leaves nothing.
   ASSERT_TRUE(answer_command_dialog(program, hwnd, EXPORT_PNG_ROW, L"Z:\\proc\\vestrel_journey.png"));

   EXPECT_TRUE(close_message(program, hwnd)) << "no message for the unwritable folder";

   EXPECT_FALSE(std::filesystem::exists(L"Z:\\proc\\vestrel_journey.png"));

   EXPECT_TRUE(columns_shown(hwnd, 8));

   EXPECT_TRUE(program.quit()) << program.debug_output();

   EXPECT_EQ(program.exit_code(), 0);

}


TEST(BadInputJourney, NumericFieldsKeepASaneValueThatTheCanvasShows)
{

   program_turn turn;

   empty_profile profile;

   auto pathFolder = journey_folder();

   program program;

   ASSERT_TRUE(program.start(L"", pathFolder / L"program.txt"));

   HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

   ASSERT_TRUE(hwnd) << program.debug_output();

   EXPECT_TRUE(columns_shown(hwnd, 8)) << cabinet_columns_of(client_pixels_of(hwnd));

   type_into_field(hwnd, SCREEN_COLUMNS_FIELD.x, SCREEN_COLUMNS_FIELD.y, L"6");

   EXPECT_TRUE(columns_shown(hwnd, 6)) << cabinet_columns_of(client_pixels_of(hwnd));

   const std::wstring wstrLong(300, L'7');

   // Each key and click into a box of 300 characters takes the program a while (under load the
   // "6" typed over them took 12 to 15 s to show): the journey waits for the columns as long as
   // that takes. The speed is the benchmark's matter.
   constexpr DWORD COLUMNS_TIME_OUT_MS = 120'000;

   for (auto pwsz : { L"abc", L"-5", L"1e99", wstrLong.c_str() })
   {

      type_into_field(hwnd, SCREEN_COLUMNS_FIELD.x, SCREEN_COLUMNS_FIELD.y, pwsz);

      // The texts are ASCII; the long one is named by its start.
      const std::wstring wstrTyped(pwsz);

      const std::string strTyped(wstrTyped.begin(), wstrTyped.begin() + (long) std::min < size_t >(wstrTyped.size(), 8));

      // No number, a negative count or one past what can be drawn: refused with a message, and
      // the screen keeps its columns.
      EXPECT_TRUE(close_message(program, hwnd)) << "no message after \"" << strTyped << "\"";

      EXPECT_TRUE(columns_shown(hwnd, 6, COLUMNS_TIME_OUT_MS)) << cabinet_columns_of(client_pixels_of(hwnd)) << " columns after \"" << strTyped << "\"";

   }

   EXPECT_TRUE(program.quit()) << program.debug_output();

   EXPECT_EQ(program.exit_code(), 0);

}
