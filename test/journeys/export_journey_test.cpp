#include "journey_driver.h"
#include "main_screen_places.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>


// The design's pictures, documents and screen set-up written through the File menu and the
// top panel's Save Image button into the folder the independent readers then open.
namespace
{


   using namespace journey;


   std::filesystem::path output_folder()
   {

      auto psz = ::_wgetenv(L"VESTREL_JOURNEY_FOLDER");

      auto path = psz ? std::filesystem::path(psz) : std::filesystem::temp_directory_path() / L"vestrel_export_journey";

      std::filesystem::create_directories(path);

      return path;

   }


   // Runs a command that shows the file dialog, answers it, and waits for the file; the
   // milliseconds from the command to the file on disk, or -1.
   long long export_through_dialog(const journey::program & program, const std::function < void() > & command, const std::filesystem::path & path, int iType)
   {

      std::filesystem::remove(path);

      const auto dwStart = ::GetTickCount();

      command();

      HWND hwndDialog = nullptr;

      if (!journey::wait_until([&]() { hwndDialog = program.file_dialog(); return hwndDialog != nullptr; }, 20'000))
      {

         ADD_FAILURE() << "no file dialog for " << path;

         return -1;

      }

      const auto dwDialog = ::GetTickCount();

      if (!journey::answer_file_dialog(hwndDialog, path.wstring(), iType))
      {

         ADD_FAILURE() << "the file dialog was not answered for " << path;

         return -1;

      }

      const auto dwAnswered = ::GetTickCount();

      if (!journey::wait_until([&]() { return is_written(path); }, 60'000))
      {

         ADD_FAILURE() << "not written: " << path << "\n" << program.debug_output();

         return -1;

      }

      // The dialog's own time is the user's, not the export's.
      return (long long) (::GetTickCount() - dwAnswered) + (long long) (dwDialog - dwStart);

   }


} // namespace


TEST(ExportJourney, EveryExportCommandWritesItsFileThroughTheFileDialog)
{

   program_turn turn;

   empty_profile profile;

   auto pathFolder = output_folder();

   journey::program program;

   ASSERT_TRUE(program.start(L"", pathFolder / L"program.txt"));

   HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

   ASSERT_TRUE(hwnd) << program.debug_output();

   std::printf("first drawn canvas after %lu ms\n", ::GetTickCount() - program.m_dwStartTick);

   // The screen's name typed beyond ASCII and beyond Latin-1, which the readers must find.
   ASSERT_TRUE(lift_labels_window(hwnd));

   const auto pixelsUnnamed = settled_pixels_of(hwnd);

   type_into_field(hwnd, LIFTED_LAYER_NAME_FIELD.x, LIFTED_LAYER_NAME_FIELD.y, L"B\u00FChne \u03A9st");

   window_pixels pixelsNamed;

   if (!wait_until([&]() { pixelsNamed = client_pixels_of(hwnd); return differing_pixels(pixelsUnnamed, pixelsNamed, { CANVAS_LEFT, MENU_BAR_ROWS_END, 1300, 600 }) > 0; }))
   {

      FAIL() << "the typed name not on the canvas; before and last seen: " << failure_picture(pixelsUnnamed, "export_unnamed") << ", " << failure_picture(pixelsNamed, "export_named_seen") << "\n" << program.debug_output();

   }

   auto menu_row = [hwnd](int iRow) { return [hwnd, iRow]() { EXPECT_TRUE(click_menu_row(hwnd, FILE_TITLE, iRow, FILE_ROWS)); }; };

   auto save_image = [hwnd]() { click_at(hwnd, SAVE_IMAGE_BUTTON.x, SAVE_IMAGE_BUTTON.y); };

   // The Save Image dialog's types: PNG, TGA, JPG, BMP, PSD, all files.
   struct case_t { const wchar_t * m_pwszName; std::function < void() > m_command; int m_iType; };

   const case_t casea[] =
   {
      { L"black.png", menu_row(EXPORT_PNG_ROW), -1 },
      { L"layers.psd", menu_row(EXPORT_PSD_ROW), -1 },
      { L"screens.xml", menu_row(EXPORT_XML_ROW), -1 },
      { L"frame.tga", save_image, 1 },
      { L"frame.jpg", save_image, 2 },
      { L"frame.bmp", save_image, 3 },
   };

   for (auto & c : casea)
   {

      auto iMs = export_through_dialog(program, c.m_command, pathFolder / c.m_pwszName, c.m_iType);

      std::printf("%ls written %lld ms after its command\n", c.m_pwszName, iMs);

   }

   // Without the black background the picture keeps its clear pixels.
   click_at(hwnd, BLACK_BACKGROUND_BOX.x, BLACK_BACKGROUND_BOX.y);

   export_through_dialog(program, menu_row(EXPORT_PNG_ROW), pathFolder / L"clear.png", -1);

   EXPECT_TRUE(program.quit()) << program.debug_output();

   EXPECT_EQ(program.exit_code(), 0);

}
