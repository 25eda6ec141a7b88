#pragma once

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


// Drives the built program from outside, as a user does: real window messages posted to its
// windows, what it shows read off the screen, what it traces read as its debugger.
namespace journey
{


   // A window's client area as the screen shows it, one 0xRRGGBB word per pixel.
   struct window_pixels
   {

      int m_cx = 0;
      int m_cy = 0;
      std::vector < unsigned int > m_pixels;

      unsigned int at(int x, int y) const { return m_pixels[(size_t) y * m_cx + x]; }
      long long count_of(unsigned int uRgb) const;
      long long count_of(unsigned int uRgb, const RECT & rect) const;

   };


   window_pixels client_pixels_of(HWND hwnd);
   // A rectangle of the client area, in its own coordinates: a quicker read than the whole.
   window_pixels client_pixels_of(HWND hwnd, const RECT & rect);
   // The client pixels once two reads in a row agree: nothing is being drawn.
   window_pixels settled_pixels_of(HWND hwnd);
   // The pixels as a 24-bit bottom-up bitmap file, for a failure's reader.
   void write_bitmap(const window_pixels & pixels, const std::filesystem::path & path);
   // The pixels as a PNG file (its folder made), which picture viewers show.
   void write_png(const window_pixels & pixels, const std::filesystem::path & path);
   // A failure's picture, written beside the test program under the name with ".png"; its path.
   std::string failure_picture(const window_pixels & pixels, const std::string & strName);
   // The pixels of the rectangle that differ between the two.
   long long differing_pixels(const window_pixels & pixelsA, const window_pixels & pixelsB, const RECT & rect);


   // Polls until the condition holds; false once the time-out passed.
   bool wait_until(const std::function < bool() > & condition, DWORD dwTimeOutMs = 30'000);

   // The milliseconds from the action to the first read of the client rectangle that differs
   // from the pixels given (read of that rectangle), which become the new ones; below 0 when
   // nothing changed within the time-out.
   double time_to_show(HWND hwnd, const RECT & rect, window_pixels & pixels, const std::function < void() > & action, DWORD dwTimeOutMs = 10'000);


   void click_at(HWND hwnd, int x, int y, WPARAM wparamKeys = 0);
   void move_to(HWND hwnd, int x, int y);
   // A click with the Control key held.
   void ctrl_click_at(HWND hwnd, int x, int y);
   // The action (a click, typing) once nothing is drawn any more, then waits as a user looks
   // until the rectangle shows its effect; false when it never does.
   bool act_and_see(HWND hwnd, const std::function < void() > & action, const RECT & rectChanging);
   // The left button pressed at one point, moved with it held and released at the other, as
   // input of the pointing device.
   void drag(HWND hwnd, POINT pointFrom, POINT pointTo);
   // A screen layer taken hold of at the point with Shift held and dragged right a few points a
   // step, each move posted once the last showed: the milliseconds from each posted move to
   // the rectangle showing it (below 0: never), and from the release to its frame.
   struct drag_times
   {

      std::vector < double > m_daStep;
      double m_dRelease = -1.0;

   };

   drag_times drag_in_steps(HWND hwnd, POINT pointGrab, const RECT & rectView, int iSteps);
   // A key pressed and released, as WM_KEYDOWN and WM_KEYUP with the scan code.
   void press_key(HWND hwnd, UINT uVirtualKey);
   // The key pressed while the modifier key is held.
   void press_chord(HWND hwnd, UINT uModifier, UINT uVirtualKey);
   // Ctrl+Shift with the key, as the keyboard gives it.
   void press_ctrl_shift(HWND hwnd, UINT uVirtualKey);
   // A key pressed or let go as the keyboard gives it: to whichever window has the keyboard
   // then, its state in the system's key state.
   void keyboard_key(WORD wVirtualKey, bool bDown);
   // Each character typed on the keyboard's keys, Shift held for those that need it.
   void keyboard_text(const std::wstring & wstr);
   // Each character as the keyboard's translation gives it: WM_CHAR.
   void type_text(HWND hwnd, const std::wstring & wstr);
   // A click into the main screen's text field, its text selected, replaced and committed.
   void type_into_field(HWND hwnd, int x, int y, const std::wstring & wstr);


   // The running program, its standard streams in a file, this process its debugger.
   class program
   {
   public:


      PROCESS_INFORMATION m_pi{};
      DWORD m_dwStartTick = 0;


      program() = default;
      ~program();
      program(const program &) = delete;
      program & operator = (const program &) = delete;


      // Starts "vestrel_led_pro.exe" from beside this test with the arguments.
      bool start(const std::wstring & wstrArguments, const std::filesystem::path & pathOutput);
      // Starts it as a user does, with no debugger: nothing it traces is heard, nor its exit
      // code.
      bool start_undebugged(const std::wstring & wstrArguments, const std::filesystem::path & pathOutput);

      std::string debug_output() const;
      bool has_traced(const std::string & str) const;

      // The shown top-level window without an owner: the main window.
      HWND main_window() const;
      // Every shown top-level window of the program.
      std::vector < HWND > shown_windows() const;
      // The shown file dialog ("#32770") of the program.
      HWND file_dialog() const;
      // A shown pop-up menu ("#32768") of the program, such as a window's system menu.
      HWND shown_menu() const;
      bool has_ended(DWORD dwTimeOutMs = 0) const;
      long exit_code();

      // Waits until the main window shows at least that many pixels of the colour.
      HWND wait_for_pixels(unsigned int uRgb, long long iCount, DWORD dwTimeOutMs = 60'000) const;

      // Closes the main window as its caption button does and answers the quit question "Yes";
      // true once the process ended within the time-out. A program that does not end gets where
      // each of its threads waits added to its debug output.
      bool quit(DWORD dwTimeOutMs = 60'000);
      // The same up to the answer: true once the program told the question answered; its end
      // is not waited for.
      bool answer_quit(DWORD dwTimeOutMs = 60'000);
      // The program stops at the first debug output holding the text, as a slow step would
      // keep it there, until let go: the debugger answers none of its events meanwhile.
      void hold_at_output(const std::string & strText);
      bool is_held() const { return m_bHeld; }
      void let_go_of_the_hold();
      // The debugger lets the running program go and the system's debugger lists each thread's
      // calls.
      std::string backtraces();


   protected:


      mutable std::mutex m_mutex;
      std::string m_strDebugOutput;
      std::thread m_thread;
      HANDLE m_hStarted = nullptr;
      bool m_bStarted = false;
      long m_lExitCode = -1;
      std::atomic < bool > m_bLetGo{ false };
      std::string m_strHoldAt;
      std::atomic < bool > m_bHeld{ false };
      std::atomic < bool > m_bHoldLetGo{ false };

      void run_as_debugger(std::wstring wstrCommandLine, std::filesystem::path pathOutput);
      void debug_to_the_end();


   };


   // The main screen's message dialogs as the program's log tells them: each is traced when it
   // shows and when it is answered.
   struct traced_messages
   {

      int m_iShown = 0;
      int m_iAnswered = 0;

      bool is_open() const { return m_iShown > m_iAnswered; }

   };

   traced_messages messages_of(const std::string & strDebugOutput);
   // The open message answered with a key, as the user may: Enter for its primary button,
   // Escape for its alternative one. Pressed once for each answer: the next press waits until
   // the log has told this one (the answered count at the last press is kept in the argument,
   // -1 before any). False when nothing was pressed.
   bool answer_message(HWND hwnd, const std::string & strDebugOutput, int & iAnsweredWhenPressed, UINT uKey = VK_RETURN);


   // The default design's cabinets along the canvas's first row of them: the changes between
   // the two colours of the checkerboard; 0 while no cabinet shows. The canvas alone: the
   // layer list's preview shows them before the canvas has drawn.
   int cabinet_columns_of(const window_pixels & pixels);
   // Waits until the canvas shows that many cabinets along its first row.
   bool columns_shown(HWND hwnd, int iColumns, DWORD dwTimeOutMs = 20'000);


   // A tool window dragged up by its title until the point below its old bottom shows what
   // lay there; true once it does.
   bool lift_window(HWND hwnd, POINT pointTitle, int iLift, POINT pointShown);
   // The Labels window lifted until its name box shows.
   bool lift_labels_window(HWND hwnd);


   // The menu bar's titles, drawn in one colour on the bar: the middle of each, left to right.
   std::vector < POINT > menu_titles_of(const window_pixels & pixels);
   // Opens the title's drop-down and clicks its row (of the drop-down's row count).
   bool click_menu_row(HWND hwnd, int iTitle, int iRow, int iRowCount);


   // The file dialog: types the name into its name box, picks the type by its position (or
   // leaves it, -1), and presses its default button.
   bool answer_file_dialog(HWND hwndDialog, const std::wstring & wstrName, int iType = -1);
   // The name of the file dialog's first file type ("PNG Image (*.png)"), once the dialog
   // filled its list: which dialog it is.
   std::wstring first_file_type_of(HWND hwndDialog);


   // The test prefix's profile folders of the program, set aside for the journey and put back
   // after it, so that each journey starts as a first start.
   class empty_profile
   {
   public:

      std::vector < std::filesystem::path > m_patha;

      empty_profile();
      ~empty_profile();
      // What the program wrote there since is removed: the next start is a first start again.
      void empty_again();
      empty_profile(const empty_profile &) = delete;
      empty_profile & operator = (const empty_profile &) = delete;

   };


   // The lane's program runs take turns for the screen, the pointer and the profile.
   class program_turn
   {
   public:

      HANDLE m_hmutexRun;
      HANDLE m_hmutexPointer;

      program_turn();
      ~program_turn();
      program_turn(const program_turn &) = delete;
      program_turn & operator = (const program_turn &) = delete;

   };


   std::filesystem::path folder_of_this_program();

   // Written whole: the file is there and its writer holds it no longer.
   bool is_written(const std::filesystem::path & path);

   // Each thread's calls as the system's debugger lists them, for a program that no debugger
   // holds.
   std::string backtraces_of(DWORD dwProcessId);

   // The command started with its standard output and errors written to the file; false
   // when it could not start.
   bool start_with_output(std::wstring wstrCommandLine, const std::filesystem::path & pathOutput, DWORD dwCreationFlags, PROCESS_INFORMATION & pi);

   // The program's local data folder (its layout and autosaved presets) in the prefix.
   std::filesystem::path program_data_folder();

} // namespace journey
