#include "journey_driver.h"
#include "main_screen_places.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>


// The README's picture of the program: three screens with their data paths, built as a user
// builds them and drawn by the program, written only when a path for it is given.
namespace
{


   using namespace journey;



   // The layer list's rows, the last layer's first: a point on a row's figures.
   constexpr int LAYER_FIGURES_LEFT_FROM_PANEL_RIGHT = 240;
   constexpr int LAYER_FIGURES_FIRST_Y = 501;
   constexpr int LAYER_ROW_HEIGHT = 117;

   struct screen_t { const wchar_t * m_pwszX; const wchar_t * m_pwszY; };



   // A 24-bit bottom-up BMP of the pixels.
   bool write_bmp(const std::filesystem::path & path, const window_pixels & pixels)
   {

      const uint32_t uRow = (uint32_t) ((pixels.m_cx * 3 + 3) & ~3);

      const uint32_t uData = uRow * (uint32_t) pixels.m_cy;

      std::ofstream stream(path, std::ios::binary);

      auto put = [&stream](uint32_t u, int iBytes) { for (int i = 0; i < iBytes; i++) stream.put((char) ((u >> (8 * i)) & 0xFF)); };

      stream.write("BM", 2);
      put(54 + uData, 4);
      put(0, 4);
      put(54, 4);
      put(40, 4);
      put((uint32_t) pixels.m_cx, 4);
      put((uint32_t) pixels.m_cy, 4);
      put(1, 2);
      put(24, 2);
      put(0, 4);
      put(uData, 4);
      put(2835, 4);
      put(2835, 4);
      put(0, 4);
      put(0, 4);

      for (int y = pixels.m_cy - 1; y >= 0; y--)
      {

         for (int x = 0; x < pixels.m_cx; x++)
         {

            put(pixels.at(x, y), 3);

         }

         put(0, (int) uRow - pixels.m_cx * 3);

      }

      return (bool) stream;

   }


   // What was asked has been drawn: the pixels changed from those before, then held still.
   window_pixels settled_pixels(HWND hwnd, const window_pixels & pixelsBefore)
   {

      wait_until([&]() { return client_pixels_of(hwnd).m_pixels != pixelsBefore.m_pixels; }, 10'000);

      auto pixels = client_pixels_of(hwnd);

      wait_until([&]()
      {
         auto pixelsNow = client_pixels_of(hwnd);
         const bool bSteady = pixelsNow.m_pixels == pixels.m_pixels;
         pixels = std::move(pixelsNow);
         return bSteady;
      }, 10'000);

      return pixels;

   }


} // namespace


TEST(ScreenshotJourney, ThreeScreensWithTheirDataPaths)
{

   auto pwsz = ::_wgetenv(L"VESTREL_SCREENSHOT");

   if (!pwsz)
   {

      GTEST_SKIP() << "made only on purpose: VESTREL_SCREENSHOT names the picture";

   }

   program_turn turn;

   empty_profile profile;

   const std::filesystem::path pathPicture(pwsz);

   program program;

   ASSERT_TRUE(program.start(L"", pathPicture.parent_path() / L"screenshot_program.txt"));

   HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

   ASSERT_TRUE(hwnd) << program.debug_output();

   // Three screens of 4 x 3 cabinets side by side; each added one is made current from its
   // row, the list's last, as a new layer goes first in the project.
   const screen_t screena[] = { { nullptr, nullptr }, { L"530", nullptr }, { L"265", L"400" } };

   RECT rectClient{};

   ::GetClientRect(hwnd, &rectClient);

   auto pixels = client_pixels_of(hwnd);

   for (size_t i = 0; i < std::size(screena); i++)
   {

      if (i > 0)
      {

         ASSERT_TRUE(click_menu_row(hwnd, LAYERS_TITLE, ADD_SCREEN_LAYER_ROW, LAYERS_ROWS));

         pixels = settled_pixels(hwnd, pixels);

         click_at(hwnd, rectClient.right - LAYER_FIGURES_LEFT_FROM_PANEL_RIGHT, LAYER_FIGURES_FIRST_Y + (int) i * LAYER_ROW_HEIGHT);

         pixels = settled_pixels(hwnd, pixels);

      }

      const struct { place_t m_place; const wchar_t * m_pwsz; } fielda[] =
      {
         { SCREEN_COLUMNS_FIELD, L"4" }, { SCREEN_ROWS_FIELD, L"3" }, { OFFSET_X_FIELD, screena[i].m_pwszX }, { OFFSET_Y_FIELD, screena[i].m_pwszY },
      };

      for (auto & f : fielda)
      {

         if (f.m_pwsz)
         {

            type_into_field(hwnd, f.m_place.x, f.m_place.y, f.m_pwsz);

            pixels = settled_pixels(hwnd, pixels);

         }

      }

      ASSERT_TRUE(click_menu_row(hwnd, VIEW_TITLE, DATA_PATH_ROW, VIEW_ROWS));

      pixels = settled_pixels(hwnd, pixels);

   }

   // Away from the canvas, so that no hover mark shows.
   move_to(hwnd, 5, 5);

   ASSERT_TRUE(write_bmp(pathPicture, settled_pixels(hwnd, pixels)));

   EXPECT_TRUE(program.quit()) << program.debug_output();

}
