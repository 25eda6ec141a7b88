// The program as a hand feels it: from the input posted to its window to the window showing
// the change, or to the written file, measured from outside as the journeys drive it. A
// benchmark for scripts/bench, which reads the figures this writes and checks their goals.
#include "hand_figures.h"
#include "hand_projects.h"
#include "journey_driver.h"
#include "main_screen_places.h"
#include "wine_window_management.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>


namespace
{


   using namespace journey;
   using steady = std::chrono::steady_clock;


   constexpr int DRAG_STEPS = 100;
   // Each change there and back again; each open; each export.
   constexpr int TOGGLES = 4;
   constexpr int OPENS = 3;
   constexpr int EXPORTS = 2;
   constexpr int USER_STARTS = 3;

   constexpr DWORD CHANGE_TIME_OUT_MS = 30'000;
   constexpr DWORD EXPORT_TIME_OUT_MS = 120'000;
   // A view that stayed the same this long is taken as drawn whole; where what it ends as is
   // learnt, longer: a change can show in steps seconds apart.
   constexpr DWORD QUIET_MS = 1'000;
   constexpr DWORD LEARNING_QUIET_MS = 5'000;
   // A command whose drop-down or dialog never showed is given again once.
   constexpr int COMMAND_TRIES = 2;

   // Ctrl+Shift+5 shows and hides the Labels window, which a first start shows here.
   constexpr UINT LABELS_KEY = '5';
   constexpr RECT LABELS_WINDOW{ 10, LABELS_TITLE_TOP, 166, 880 };


   double ms_since(steady::time_point start)
   {

      return std::chrono::duration < double, std::milli >(steady::now() - start).count();

   }


   RECT client_rect_of(HWND hwnd)
   {

      RECT rect{};

      ::GetClientRect(hwnd, &rect);

      return rect;

   }


   // The rectangle's pixels once they stayed the same that long.
   window_pixels steady_pixels_of(HWND hwnd, const RECT & rect, DWORD dwQuietMs = QUIET_MS)
   {

      auto pixels = client_pixels_of(hwnd, rect);

      const auto start = steady::now();

      auto since = start;

      while (ms_since(since) < dwQuietMs && ms_since(start) < CHANGE_TIME_OUT_MS)
      {

         ::Sleep(20);

         auto pixelsNow = client_pixels_of(hwnd, rect);

         if (pixelsNow.m_pixels != pixels.m_pixels)
         {

            pixels = std::move(pixelsNow);

            since = steady::now();

         }

      }

      return pixels;

   }


   // The rectangle's pixels once they changed from those given and then stayed the same; the
   // given ones when nothing changed within the time-out. A change can show seconds late.
   window_pixels changed_pixels_of(HWND hwnd, const RECT & rect, const window_pixels & pixelsBefore)
   {

      auto pixels = pixelsBefore;

      if (time_to_show(hwnd, rect, pixels, []() {}, CHANGE_TIME_OUT_MS) < 0)
      {

         return pixels;

      }

      return steady_pixels_of(hwnd, rect, LEARNING_QUIET_MS);

   }


   // The milliseconds from the start until the rectangle shows the pixels (below 0: never).
   double time_to_match(HWND hwnd, const RECT & rect, const window_pixels & pixelsTarget, steady::time_point start)
   {

      while (ms_since(start) < CHANGE_TIME_OUT_MS)
      {

         if (client_pixels_of(hwnd, rect).m_pixels == pixelsTarget.m_pixels)
         {

            return ms_since(start);

         }

      }

      return -1.0;

   }


   // How long one read of the rectangle takes: no figure is finer than that.
   void time_reads(hand::hand_figures & figures, const char * pszMeasure, HWND hwnd, const RECT & rect)
   {

      for (int i = 0; i < 5; i++)
      {

         const auto start = steady::now();

         client_pixels_of(hwnd, rect);

         figures.add(pszMeasure, ms_since(start));

      }

   }


   void time_drag(hand::hand_figures & figures, const std::string & strMeasure, HWND hwnd)
   {

      auto times = drag_in_steps(hwnd, SCREEN_GRAB, CANVAS_VIEW, DRAG_STEPS);

      if (times.m_daStep.empty())
      {

         figures.fail("drag: the first move never showed");

         return;

      }

      for (auto d : times.m_daStep)
      {

         figures.add(strMeasure + "_step", d);

      }

      figures.add(strMeasure + "_release", times.m_dRelease);

   }


   // An action that changes the view and its undoing: each end learnt once as it settles, then
   // both timed from the posted input to the view showing that end again.
   void time_there_and_back(hand::hand_figures & figures, const std::string & strThere, const std::string & strBack, HWND hwnd, const RECT & rect,
      const std::function < void() > & there, const std::function < void() > & back)
   {

      const auto pixelsBefore = steady_pixels_of(hwnd, rect, LEARNING_QUIET_MS);

      there();

      const auto pixelsThere = changed_pixels_of(hwnd, rect, pixelsBefore);

      back();

      const auto pixelsBack = changed_pixels_of(hwnd, rect, pixelsThere);

      if (pixelsThere.m_pixels == pixelsBefore.m_pixels || pixelsBack.m_pixels == pixelsThere.m_pixels)
      {

         figures.fail(strThere + ": the view did not change", hwnd);

         return;

      }

      auto timed = [&](const std::string & strMeasure, const std::function < void() > & action, const window_pixels & pixelsEnd)
      {
         const auto start = steady::now();
         action();
         figures.add(strMeasure, time_to_match(hwnd, rect, pixelsEnd, start));
         steady_pixels_of(hwnd, rect);
      };

      for (int i = 0; i < TOGGLES; i++)
      {

         timed(strThere, there, pixelsThere);

         timed(strBack, back, pixelsBack);

      }

   }


   // The command's file dialog answered with the path; the moment of the answer.
   std::optional < steady::time_point > answer_dialog(const program & program, const std::filesystem::path & path, int iType = -1)
   {

      HWND hwndDialog = nullptr;

      if (!wait_until([&]() { hwndDialog = program.file_dialog(); return hwndDialog != nullptr; }, 20'000)
         || !answer_file_dialog(hwndDialog, path.wstring(), iType))
      {

         return std::nullopt;

      }

      return steady::now();

   }


   // From the dialog's answer to the rectangle showing the project as it opened; a new design
   // of one layer before each.
   void time_opening(hand::hand_figures & figures, const char * pszMeasure, const program & program, HWND hwnd, const std::filesystem::path & path,
      const RECT & rect)
   {

      const auto pixelsBefore = steady_pixels_of(hwnd, rect, LEARNING_QUIET_MS);

      if (!click_menu_row(hwnd, FILE_TITLE, OPEN_PROJECT_ROW, FILE_ROWS) || !answer_dialog(program, path))
      {

         figures.fail("open: the file dialog was not answered", hwnd);

         return;

      }

      const auto pixelsOpened = changed_pixels_of(hwnd, rect, pixelsBefore);

      for (int i = 0; i < OPENS; i++)
      {

         if (!click_menu_row(hwnd, FILE_TITLE, NEW_ROW, FILE_ROWS) || changed_pixels_of(hwnd, rect, pixelsOpened).m_pixels == pixelsOpened.m_pixels)
         {

            figures.fail("open: File > New did not show a new design", hwnd);

            return;

         }

         std::optional < steady::time_point > answered;

         if (!click_menu_row(hwnd, FILE_TITLE, OPEN_PROJECT_ROW, FILE_ROWS) || !(answered = answer_dialog(program, path)))
         {

            figures.fail("open: the file dialog was not answered", hwnd);

            return;

         }

         figures.add(pszMeasure, time_to_match(hwnd, rect, pixelsOpened, *answered));

      }

   }


   struct export_command
   {

      const char * m_pszMeasure;
      const wchar_t * m_pwszName;
      // The File menu's row, or -1 for the top panel's Save Image button with the dialog's type.
      int m_iRow;
      int m_iType;

   };


   // The Save Image dialog's types: PNG, TGA, JPG, BMP, PSD, all files.
   const export_command EXPORT_COMMANDS[] =
   {
      { "export_png", L"hand.png", EXPORT_PNG_ROW, -1 },
      { "export_tga", L"hand.tga", -1, 1 },
      { "export_jpeg", L"hand.jpg", -1, 2 },
      { "export_bmp", L"hand.bmp", -1, 3 },
      { "export_psd", L"hand.psd", EXPORT_PSD_ROW, -1 },
      { "export_xml", L"hand.xml", EXPORT_XML_ROW, -1 },
   };


   // Once the window stays the same: a press on the menu's title while a slow frame of the 8K
   // design is still to come is read before the frame shows its drop-down.
   bool give_command(HWND hwnd, const export_command & command)
   {

      steady_pixels_of(hwnd, client_rect_of(hwnd));

      if (command.m_iRow >= 0)
      {

         return click_menu_row(hwnd, FILE_TITLE, command.m_iRow, FILE_ROWS);

      }

      click_at(hwnd, SAVE_IMAGE_BUTTON.x, SAVE_IMAGE_BUTTON.y);

      return true;

   }


   // From the dialog's answer to the file written whole.
   void time_exports(hand::hand_figures & figures, const program & program, HWND hwnd, const std::filesystem::path & pathFolder)
   {

      for (auto & command : EXPORT_COMMANDS)
      {

         const auto path = pathFolder / command.m_pwszName;

         for (int i = 0; i < EXPORTS; i++)
         {

            std::error_code errorcode;

            std::filesystem::remove(path, errorcode);

            std::optional < steady::time_point > answered;

            for (int iTry = 0; iTry < COMMAND_TRIES && !answered; iTry++)
            {

               if (!give_command(hwnd, command) || !(answered = answer_dialog(program, path, command.m_iType)))
               {

                  figures.fail(std::string(command.m_pszMeasure) + ": no file dialog after the command (try " + std::to_string(iTry + 1) + ")", hwnd);

               }

            }

            if (!answered)
            {

               break;

            }

            while (!is_written(path) && ms_since(*answered) < EXPORT_TIME_OUT_MS)
            {

               ::Sleep(5);

            }

            figures.add(command.m_pszMeasure, is_written(path) ? ms_since(*answered) : -1.0);

         }

         // An 8K picture is hundreds of megabytes.
         std::error_code errorcode;

         std::filesystem::remove(path, errorcode);

      }

   }


   using program_start = bool (program::*)(const std::wstring &, const std::filesystem::path &);


   // The main window once the first start's design shows, the time from the start to that
   // measured; none when it never did.
   HWND started(hand::hand_figures & figures, const char * pszMeasure, program & program, const std::filesystem::path & pathOutput, program_start start_program = &program::start)
   {

      const auto start = steady::now();

      if (!(program.*start_program)(L"", pathOutput))
      {

         figures.fail("the program did not start");

         return nullptr;

      }

      HWND hwnd = program.wait_for_pixels(CABINET_RGB, AWAITED_CANVAS_PIXELS);

      if (!hwnd || !columns_shown(hwnd, 8))
      {

         figures.fail("the program's canvas never showed the first start's design");

         return nullptr;

      }

      figures.add(pszMeasure, ms_since(start));

      return hwnd;

   }


   void time_tool_window(hand::hand_figures & figures, const std::string & strSuffix, HWND hwnd)
   {

      auto labels_key = [hwnd]() { press_ctrl_shift(hwnd, LABELS_KEY); };

      time_there_and_back(figures, "tool_window_hide" + strSuffix, "tool_window_show" + strSuffix, hwnd, LABELS_WINDOW, labels_key, labels_key);

   }


   // Between the layer list's first two rows, the pointer resting on the first before.
   void time_layer_change(hand::hand_figures & figures, const std::string & strMeasure, HWND hwnd)
   {

      move_to(hwnd, FIRST_LAYER_ROW.x, FIRST_LAYER_ROW.y);

      time_there_and_back(figures, strMeasure, strMeasure, hwnd, client_rect_of(hwnd),
         [hwnd]() { click_at(hwnd, SECOND_LAYER_ROW.x, SECOND_LAYER_ROW.y); }, [hwnd]() { click_at(hwnd, FIRST_LAYER_ROW.x, FIRST_LAYER_ROW.y); });

   }


   // The same measures on a crew's wall: the opening to the whole window drawn, for the
   // canvas's drawing of the wall is most of it.
   void measure_large_wall(hand::hand_figures & figures, const program & program, HWND hwnd, const std::filesystem::path & pathFolder)
   {

      const auto path = pathFolder / L"every overlay 8k two screens.hvnx";

      hand::write_every_overlay_8k_two_screens_project(path);

      time_opening(figures, "open_8k", program, hwnd, path, client_rect_of(hwnd));

      time_drag(figures, "drag_8k", hwnd);

      time_tool_window(figures, "_8k", hwnd);

      time_layer_change(figures, "layer_change_8k", hwnd);

   }


   // The first start as a user's: no debugger holds the program. Each start finds the profile
   // empty and is ended from outside once its design showed.
   void measure_user_starts(hand::hand_figures & figures, empty_profile & profile, const std::filesystem::path & pathFolder)
   {

      for (int i = 0; i < USER_STARTS; i++)
      {

         profile.empty_again();

         program program;

         const bool bShown = started(figures, "first_start", program, pathFolder / (L"user start " + std::to_wstring(i) + L".txt"), &program::start_undebugged) != nullptr;

         ::TerminateProcess(program.m_pi.hProcess, 1);

         // One program per account: the next start would hand itself to this one.
         if (!program.has_ended(10'000) || !bShown)
         {

            figures.fail("a user's start did not end or did not show its design");

            return;

         }

      }

      profile.empty_again();

   }


   void measure(hand::hand_figures & figures, const std::filesystem::path & pathFolder)
   {

      program program;

      HWND hwnd = started(figures, "first_start_debugged", program, pathFolder / L"program.txt");

      if (!hwnd)
      {

         return;

      }

      time_reads(figures, "read_canvas_view", hwnd, CANVAS_VIEW);

      time_reads(figures, "read_window", hwnd, client_rect_of(hwnd));

      time_drag(figures, "drag", hwnd);

      time_tool_window(figures, "", hwnd);

      const auto pathTwoScreens = pathFolder / L"two screens.hvnx";

      hand::write_two_screens_project(pathTwoScreens);

      time_opening(figures, "open_two_layers", program, hwnd, pathTwoScreens, LAYER_LIST);

      time_layer_change(figures, "layer_change", hwnd);

      const auto pathExported = pathFolder / L"every overlay 8k.hvnx";

      hand::write_every_overlay_8k_project(pathExported);

      if (!click_menu_row(hwnd, FILE_TITLE, OPEN_PROJECT_ROW, FILE_ROWS) || !answer_dialog(program, pathExported))
      {

         figures.fail("the exported design was not opened", hwnd);

      }
      else
      {

         steady_pixels_of(hwnd, client_rect_of(hwnd), LEARNING_QUIET_MS);

         time_exports(figures, program, hwnd, pathFolder);

      }

      measure_large_wall(figures, program, hwnd, pathFolder);

      // Its quitting is no measure: the program is ended from outside as it goes out of scope.

   }


   // The opening again with Wine managing the program's windows: the difference is Wine's wait
   // at the file dialog's hide.
   void measure_managed_opening(hand::hand_figures & figures, const std::filesystem::path & pathFolder)
   {

      program program;

      HWND hwnd = started(figures, "later_start_managed", program, pathFolder / L"program managed.txt");

      if (!hwnd)
      {

         return;

      }

      time_opening(figures, "open_two_layers_managed", program, hwnd, pathFolder / L"two screens.hvnx", LAYER_LIST);

   }


} // namespace


int main(int argc, char ** argv)
{

   if (argc != 2)
   {

      std::fprintf(stderr, "usage: journeys_hand FIGURES.json\n");

      return 2;

   }

   const auto pathFolder = std::filesystem::temp_directory_path() / L"vestrel_hand";

   std::error_code errorcode;

   std::filesystem::remove_all(pathFolder, errorcode);

   std::filesystem::create_directories(pathFolder);

   hand::hand_figures figures(pathFolder);

   {

      program_turn turn;

      empty_profile profile;

      hand::wine_window_management management;

      if (!management.set_managed(false))
      {

         figures.fail("the program's windows could not be set unmanaged");

      }

      measure_user_starts(figures, profile, pathFolder);

      measure(figures, pathFolder);

      if (!management.set_managed(true))
      {

         figures.fail("the program's windows could not be set managed");

      }

      measure_managed_opening(figures, pathFolder);

   }

   return figures.write(argv[1]) && figures.m_straFailures.empty() ? 0 : 1;

}
