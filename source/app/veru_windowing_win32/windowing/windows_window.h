#pragma once


#include "veru/geometry/point_type.h"
#include "veru/object/particle.h"
#include "veru/task/procedure_list.h"
#include "veru/task/time.h"
#include "veru/thread/posted_token_table.h"


struct HWND__;
struct HMENU__;
namespace user { class mouse; }


namespace windows
{


   // The Win32 base of every framework window object: the native handle, the window move
   // that the system menu's "Move" starts, and the system menu's "About..." item.
   class window :
      virtual public ::particle
   {
   public:


      double m_dMoveStep = 0.0;
      ::veru::time m_timeLastKeyMove;
      // The cursor position minus the window's top-left corner when the move started.
      ::point_i32 m_pointCursorOffset;
      bool m_bMovingByProgram = false;
      bool m_bSystemMenuHandling = true;
      bool m_bMoveMode = false;
      // At 123 every message the window gets is traced, at the debug level only.
      int m_iDiagnosticMarker = 0;
      ::HWND__ * m_hwnd = nullptr;
      ::HMENU__ * m_hmenuSystem = nullptr;
      // Procedures other threads posted to this window, oldest first; the windowing's map lock guards it.
      ::procedure_list m_procedurelistPosted;
      // Procedures other threads sent to this window, each named by the token its message carries.
      ::posted_token_table m_postedtokentableSent;


      window();
      ~window() override;


      // True when the message was handled; the result is then the message's answer.
      virtual bool window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam);
      virtual bool on_init_menu(long long & lresult, ::HMENU__ * hmenu);
      virtual bool on_command(long long & lresult, unsigned int uId, long long lparam);
      virtual void track_system_menu(::user::mouse * pmouse);
      // The window's thread runs the procedure through the window's own message while the caller
      // waits (serving what is sent to it meanwhile), and what it raised is raised here. False
      // when the window's procedure never took it (the window went, or is not mapped): it did not run.
      bool send_to_own_thread(const ::function < void() > & procedure);
      // The sent procedure the token names, on the window's thread; a token not live names nothing.
      void run_sent_procedure(long long iToken);


   protected:


      bool move_mode_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam);
      void step_by_key(int iDeltaX, int iDeltaY);
      void follow_cursor();
      // The window gets WM_MOUSELEAVE when the mouse next leaves it.
      void request_mouse_leave();
      void put_cursor_back();
      void end_move();
      void start_move();
      void show_about_box();


   };


} // namespace windows
