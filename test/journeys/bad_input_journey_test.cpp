#include "journey_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>


// Damaged files and unwritable places met on the way: the user is told, the open design stays.
namespace
{


   constexpr unsigned int CABINET_RGB = 0x3F7F7F;
   constexpr long long AWAITED_CANVAS_PIXELS = 64 * 64;
   constexpr int FILE_TITLE = 0;
   constexpr int FILE_ROWS = 6;
   constexpr int OPEN_PROJECT_ROW = 1;
   constexpr int EXPORT_PNG_ROW = 3;


   std::filesystem::path journey_folder()
   {

      auto path = std::filesystem::temp_directory_path() / L"vestrel_bad_input_journey";

      std::filesystem::remove_all(path);

      std::filesystem::create_directories(path);

      return path;

   }


   bool answer_command_dialog(const journey::program & program, HWND hwnd, int iRow, const std::filesystem::path & path)
   {

      if (!journey::click_menu_row(hwnd, FILE_TITLE, iRow, FILE_ROWS))
      {

         return false;

      }

      HWND hwndDialog = nullptr;

      return journey::wait_until([&]() { hwndDialog = program.file_dialog(); return hwndDialog != nullptr; }, 20'000)
         && journey::answer_file_dialog(hwndDialog, path.wstring());

   }


   // The message shows over the canvas; its button closes it.
   bool answer_message(HWND hwnd)
   {

      return journey::wait_until([&]() { return journey::click_dialog_button(hwnd, 0); }, 20'000)
         && journey::wait_until([&]() { return !journey::dialog_button_of(journey::client_pixels_of(hwnd), 0); }, 20'000);

   }


} // namespace


TEST(BadInputJourney, DamagedProjectsAreNamedWithTheirReasonAndTheOpenDesignStays)
{

   journey::program_turn turn;

   journey::empty_profile profile;

   auto pathFolder = journey_folder();

   // A project cut short after its first line, and bytes that are no text at all.
   const std::string strGarbage("\x00\xFF\x13\x80\xFE\x01\x7F\x00\x9C", 9);

   struct case_t { const wchar_t * m_pwszName; std::string m_strContents; const char * m_pszReason; };

   const case_t casea[] =
   {
      { L"truncated.hvnx", "VESTREL_LED_PROJECT v2 1 0\n1 ", "cannot be opened: " },
      { L"garbage.hvnx", strGarbage, "cannot be opened: it is not a project file" },
   };

   journey::program program;

   ASSERT_TRUE(program.start(L"", pathFolder / L"program.txt"));

   HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

   ASSERT_TRUE(hwnd) << program.debug_output();

   const auto iCabinetPixels = journey::client_pixels_of(hwnd).count_of(CABINET_RGB);

   for (auto & c : casea)
   {

      auto path = pathFolder / c.m_pwszName;

      std::ofstream(path, std::ios::binary) << c.m_strContents;

      ASSERT_TRUE(answer_command_dialog(program, hwnd, OPEN_PROJECT_ROW, path));

      const auto strLine = std::string(path.filename().string()) + "\" " + c.m_pszReason;

      EXPECT_TRUE(journey::wait_until([&]() { return program.has_traced(strLine); })) << strLine << "\n" << program.debug_output();

      EXPECT_TRUE(answer_message(hwnd)) << "no message for " << path;

      EXPECT_TRUE(journey::wait_until([&]() { return journey::client_pixels_of(hwnd).count_of(CABINET_RGB) == iCabinetPixels; }, 10'000)) << path;

   }

   EXPECT_TRUE(program.quit()) << program.debug_output();

   EXPECT_EQ(program.exit_code(), 0);

}
