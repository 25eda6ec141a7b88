#pragma once


#include "veru/string_array/string_array_fwd.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/windowing/windowing_service.h"
#include "veru_windowing_win32/windowing/windowing.h"


struct tagWNDCLASSEXW;
struct HWND__;
class task;
namespace user { class interaction; class interaction_listener; }
namespace windows { class hwnd_array; }


namespace windowing_win32
{


   class system_interaction;
   class window;


   // The windowing service on Win32: native window lookups, the key data of key messages,
   // the keyboard's table and the system's metrics.
   class windowing :
      public ::windowing::windowing,
      public ::win32::veru::windowing::windowing
   {
   public:


      windowing();
      ~windowing() override;


      void initialize_windowing() override;
      // A native popup menu in a modal loop on the calling thread; the chosen entry's command
      // goes to the popup's channel, then its finish function runs.
      bool track_popup(::menu::track_popup * ptrackpopup) override;

      // The insert-after handle of SetWindowPos for a stacking request, and back; not
      // top-most is HWND_NOTOPMOST, so that a window can leave the top-most band.
      virtual void * handle_from_zorder(const ::user::zorder & zorder);
      virtual ::user::zorder zorder_from_handle(void * hwndInsertAfter);

      // Top-level windows by title: a text matches as a substring, ASCII letters in either
      // case, every other byte exactly; an empty text or title never matches.
      virtual bool has_window_with_title(const ::string & strTitle);
      virtual bool has_visible_window_with_title(const ::string & strTitle);
      // An empty list is met by the first visible window.
      virtual bool has_visible_window_with_all_titles(const ::string_array & straTitle);
      // CreateCaret's own answer: the bitmap's size, a solid caret, or a gray one (bitmap 1).
      virtual int create_caret(void * oswindow, void * hbitmap);
      virtual int create_solid_caret(void * oswindow, int cx, int cy);
      virtual int create_gray_caret(void * oswindow, int cx, int cy);
      // "TaskbarCreated", registered once.
      virtual void register_taskbar_created_message();

      unsigned int m_uTaskbarCreatedMessage = 0xFFFFFFFF;

      ::pointer < ::windowing_win32::system_interaction > m_psysteminteraction;

      // The hidden window that hears the system's settings and device changes, made on
      // first use on the calling thread; throws "Failed to create system interaction".
      virtual ::windowing_win32::system_interaction * system_interaction();
      // A new message-only window bound to the listener (none: its own handlers only).
      virtual ::pointer < ::user::interaction > create_message_window(const ::string & strName, ::user::interaction_listener * plistener);
      long long finalize() override;

      // One entry per element, in order: the handle of its window; null for a null element or
      // one without a window.
      virtual ::pointer < ::windows::hwnd_array > hwnd_array_from_interactions(const ::pointer_array < ::user::interaction > & interactiona);
      // Appends every top-level window, visible or not, in the order the system reports them.
      virtual bool list_top_level_windows(::windows::hwnd_array * phwnda);

      // The framework window of a native handle; none for a handle up to 0xFFFF, a dead one, or
      // one that no window object of this layer holds (the desktop, other processes' windows).
      virtual ::windowing_win32::window * window_from_handle(void * oswindow);

      // True when the class exists afterwards; an existing class is never registered again.
      virtual bool register_class(::tagWNDCLASSEXW & wndclass);
      virtual bool register_class_with_application_icon(::tagWNDCLASSEXW & wndclass, const wchar_t * pwszClassName);
      // An empty name is generated from the module, the style and the three handles, so equal
      // requests share one class; throws when the class cannot be registered.
      virtual ::wstring register_interaction_class(unsigned int uClassStyle, const ::wstring & wstrClassName, void * hcursor, void * hbrush, void * hicon);
      // Frame elements get "zv8_frame" (or their "class_name"), the others a generated class.
      virtual ::wstring get_window_class(::user::interaction * pinteraction);
      // The element's class carrying the folder's "icon.ico", when there is one.
      virtual ::wstring get_window_class_with_icon(::user::interaction * pinteraction, const ::string & strFolder);

      // The icon of the first folder holding the file; null when none does.
      virtual void * load_icon(const ::string_array & straFolder, const ::string & strFileName, int cx, int cy);

      // The thread's active window and focus window (the foreground thread's without a thread),
      // and its capture window (the calling thread's without one); null for a window that
      // no framework object of this layer holds.
      ::windowing::window * get_active_window(::task * ptask) override;
      ::windowing::window * get_keyboard_focus(::task * ptask) override;
      ::windowing::window * get_mouse_capture(::task * ptask) override;
      // The thread's capture as GetGUIThreadInfo reports it, else the calling thread's.
      static ::HWND__ * thread_capture(unsigned long dwThreadId);
      // True when the window held the capture of the thread (the calling one without a thread) and let it go.
      bool release_mouse_capture(::task * ptask, ::windowing::window * pwindow) override;

      ::windowing::window * window(void * oswindow) override;
      // The window's entry of the handle map goes, with the map's reference; a handle now
      // mapped to another object stays.
      void erase_window(::windowing::window * pwindow) override;
      bool is_window(void * oswindow) override;
      // Within margin + 1 of a visible top-level window other than the one skipped, edges included.
      bool is_point_over_other_window(const ::point_i32 & pointScreen, void * oswindowExcluded, int iMargin) override;
      void * get_desktop_window() override;
      void set_cursor(::windowing::cursor * pcursor) override;
      // Completes the factory's key fields: left and right Shift, Control and Alt told apart.
      void translate_key_message(::user::key * pkey, void * oswindow, ::windowing::window * pwindow, ::enum_message emessage, unsigned long long wparam, long long lparam) override;
      void on_keyboard_created(::windowing::keyboard * pkeyboard) override;
      int get_icon_spacing_x() override;
      int get_icon_spacing_y() override;
      int get_icon_width() override;
      int get_icon_height() override;
      int get_caption_height() override;


   };


   // The left- or right-specific virtual key of a key message's generic one.
   int side_virtual_key(unsigned long long wparam, long long lparam);


} // namespace windowing_win32
