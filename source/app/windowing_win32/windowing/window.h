#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/task/time.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/windowing/window.h"
#include "veru_windowing_win32/windowing/window.h"

#include <windows.h>
#include <oleidl.h>

#include <atomic>
#include <memory>
#include <thread>


class exception;
namespace user { class system; }


namespace windowing_win32
{


   // The Win32 window behind a top-level interaction: a framework-class popup, or a framed,
   // titled window for an element that asks for one, whose mouse, key and character
   // messages go to the interaction and whose buffer is copied to its device context after
   // each frame.
   class window :
      virtual public ::windowing::window,
      virtual public ::win32::veru::windowing::window,
      public ::IDropTarget
   {
   public:


      // The toolkit's codes of the Shift, Control and Alt keys held now.
      long long m_iKeysHeld = 0;
      unsigned int m_uHighSurrogate = 0;
      // The last WM_MOUSEMOVE's lparam, and the client point and time of the last one taken.
      long long m_lparamLastMouseMove = 0;
      ::point_i32 m_pointLastMouseMove;
      ::veru::time m_timeLastMouseMove;
      // The SetWindowPos flags every placement starts from: no z-order, redraw, activation or
      // copied bits, and asynchronous, for a layered window, whose presentation places it.
      unsigned int m_uDefaultPositionFlags = 0;
      // What the element's handlers threw: no handler exception leaves the window procedure.
      ::pointer_array < ::exception > m_exceptiona;


      window();
      ~window() override;


      // An interaction of the built-in interface, bound without an element of this layer
      // hosting it (its message boxes and dialogs): the window is then the built-in layer's.
      bool serves_built_in_interaction();
      void create_window() override;
      void create_child(::user::element * pelementParent) override;
      void set_position(const ::point_i32 & point) override;
      void redraw() override;
      void get_window_rectangle(::rectangle_i32 & rectangle) override;
      void set_cursor(::enum_cursor ecursor) override;
      bool has_mouse_capture() override;
      void show_window() override;
      void hide_window() override;
      void show_system_menu(::user::mouse * pmouse) override;
      void _user_post(const ::function < void() > & procedure) override;
      long long finalize() override;
      // The procedure hands mouse and key input to the host's appearance itself.
      bool hands_input_to_appearance() override;
      // WM_MOVE and WM_SIZE carry the native rectangle to the interaction (notify_configure):
      // only the show-window handler is the common window's.
      void install_message_routing_placement(::channel * pchannel) override;
      // Adds the caption's system commands (WM_SYSCOMMAND and WM_COMMAND, by their whole wparam)
      // and the desktop composition's frame (WM_ACTIVATE and WM_DWMNCRENDERINGCHANGED).
      void install_message_routing_creation(::channel * pchannel) override;
      virtual void on_message_system_command(::message::message * pmessage);
      // Activation and a change of the frame's rendering: with desktop composition, the frame
      // is extended by nothing into the client area and its non-client rendering enabled;
      // true when both calls succeeded. The rendering change is handled, the activation not.
      virtual bool extend_composition_frame();
      virtual void on_message_activate_composition(::message::message * pmessage);
      virtual void on_message_composition_rendering_changed(::message::message * pmessage);
      // PKEY_EdgeGesture_DisableTouchWhenFullscreen set through the window's property store;
      // the system's answer, which creation ignores.
      virtual long set_edge_gesture_property();
      // The whole element redrawn after a display command: its next frame places the window.
      virtual void redraw_for_system_command(::user::interaction * pinteraction);
      // The element's keyboard move (1) or size (2) mode, for a window the system does not place.
      virtual void start_keyboard_placement(::user::interaction * pinteraction, int iMode);
      void destroy_caret() override;
      void set_caret_position(const ::point_i32 & point) override;
      virtual bool is_layered_window();
      // Set while the presentation itself repaints the window: that paint asks for no new frame,
      // or presenting and painting would ask each other for ever.
      std::atomic < bool > m_bPaintFromPresentation{ false };
      // The mouse passes through the window: a task of its own polls the cursor in place of
      // the native mouse messages (move, and leave when bit 0 of m_uchMouseFlags asks for one).
      bool m_bTransparentMouseEvents = false;
      std::atomic < unsigned char > m_uchMouseFlags{ 0 };
      std::atomic < bool > m_bTransparentMouseTask{ false };
      std::unique_ptr < std::thread > m_pthreadTransparentMouse;
      // One pass of the polling task with the cursor's screen point; answers how many
      // milliseconds the task sleeps before the next one.
      // A transparent window sets bit 0 for its polling task; others ask TrackMouseEvent.
      void track_mouse_leave() override;
      virtual int transparent_mouse_pass(const ::point_i32 & pointCursor);
      virtual void _task_transparent_mouse_event();
      virtual void start_transparent_mouse_task();
      // Returns once the task's thread has ended.
      virtual void stop_transparent_mouse_task();
      // Set by the first destroy_window: the window's own flag word keeps 0x2000 for another use.
      bool m_bDestroyWindowAsked = false;
      // Once: hidden, its graphics thread finished and the native window destroyed on the
      // window's thread; a failed DestroyWindow throws.
      void destroy_window() override;
      // The size's top-left part of the picture straight onto the window's device context.
      void update_screen_device_context(::image::image * pimage, const ::size_i32 & size);
      void destroy_host_window() override;
      void serve_window_thread_while_graphics_thread_ends() override;
      void send_destroy_messages(::user::interaction * pinteraction) override;
      void display(::enum_display edisplay, ::user::activation_token * pactivationtoken = nullptr) override;
      void set_rectangle(const ::rectangle_i32 & rectangle) override;
      void set_mouse_capture() override;
      void release_mouse_capture() override;
      void * native_handle() override;
      bool native_window_exists() override;
      bool window_procedure(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam) override;
      ::point_i32 client_screen_origin() override;
      // The parts of the shown window that no shown window above it covers.
      std::vector < ::rectangle_i32 > list_window_rectangles() override;


      // Offered every message first: true means handled, with the result as it is. This one
      // only traces placement, activation and focus messages and never handles one.
      virtual bool _window_procedure_hook(::HWND__ * hwnd, unsigned int uMessage, unsigned long long wparam, long long & lparam, long long & lresult);
      // A drop target that takes nothing, never registered with the system: its references
      // are the window's own.
      HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void ** ppvObject) override;
      ULONG STDMETHODCALLTYPE AddRef() override;
      ULONG STDMETHODCALLTYPE Release() override;
      HRESULT STDMETHODCALLTYPE DragEnter(::IDataObject * pdataobject, DWORD grfKeyState, POINTL point, DWORD * pdwEffect) override;
      HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL point, DWORD * pdwEffect) override;
      HRESULT STDMETHODCALLTYPE DragLeave() override;
      HRESULT STDMETHODCALLTYPE Drop(::IDataObject * pdataobject, DWORD grfKeyState, POINTL point, DWORD * pdwEffect) override;

      // The opacity of the window's layered presentation.
      unsigned char m_uchAlpha = 255;

      // new = (old & ~remove) | add, set only when it changes, and then, with position flags,
      // the frame hears of it (SetWindowPos with them and no move, size, z-order or activation).
      virtual bool modify_style(unsigned int uRemove, unsigned int uAdd, unsigned int uPositionFlags);
      virtual bool modify_ex_style(unsigned int uRemove, unsigned int uAdd, unsigned int uPositionFlags);
      virtual long long get_window_long(int iIndex);
      virtual bool set_window_long(int iIndex, long long iValue);
      // None makes the window unowned; only a real failure throws (no owner before is none).
      virtual void set_owner(::windowing::window * pwindowOwner);
      // A layered window is painted by its presentation: nothing is redrawn, non-zero answered.
      virtual long long redraw(unsigned int uFlags);
      // Clamped to [0, 1], times 255, truncated.
      virtual void set_opacity(double dOpacity);
      // The title, read with a short time-out: a window whose thread does not answer gives "".
      ::string & get_window_text(::string & str) override;
      // A token made for the user's input brings the window forward from the task that took
      // that input (which the system lets set the foreground); without one, at once.
      void set_foreground_window(long long iArgument) override;
      virtual void _set_foreground_window_unlocked(::user::activation_token * pactivationtoken);
      // SetFocus on the native window.
      using ::windowing::window::set_keyboard_focus;
      void set_keyboard_focus() override;
      // The focus window of the window's thread is this one, and it is the foreground window.
      virtual bool has_keyboard_focus();
      void set_active_window() override;
      // A failure throws.
      void bring_to_top() override;
      // The active window of the window's own thread is this one.
      bool is_active_window() override;
      virtual void switch_to_this_window(bool bAltTab);
      // The element's text, then WM_SETTEXT with a 500 ms time-out.
      virtual void set_window_text(const ::string & strText);
      // Kept, then WM_SETICON at 24 and 32 pixels; null throws.
      void set_icon(::windowing::icon * picon) override;
      // The window's big icon, else its small one, else its class's.
      void * get_os_icon_handle() override;
      // WS_EX_TOOLWINDOW off (shown) or on, then the shell's taskbar list; its failures pass silently.
      virtual void set_show_in_taskbar(bool bShow);

      // One Win32 call each, on the window's handle.
      virtual bool get_update_rectangle(::rectangle_i32 & rectangle, bool bErase);
      virtual bool invalidate(bool bErase);
      virtual bool invalidate_rectangle(const ::rectangle_i32 & rectangle, bool bErase);
      virtual bool validate_rectangle(const ::rectangle_i32 & rectangle);
      virtual bool show_owned_popups(bool bShow);
      virtual unsigned int arrange_iconic_windows();
      // The system lets one window at a time be locked; unlocking frees whichever is.
      virtual bool lock_window_update();
      virtual bool unlock_window_update();
      // The framework window of the last active popup; null when it is no framework window.
      virtual ::windowing_win32::window * get_last_active_popup();
      // The length is set to that of the structure first.
      virtual bool get_window_placement(WINDOWPLACEMENT & windowplacement);
      virtual bool set_window_placement(WINDOWPLACEMENT & windowplacement);
      virtual bool is_enabled();
      virtual ::point_i32 get_caret_position();
      virtual bool show_caret();
      virtual bool hide_caret();
      // The window's DPI, and conversions at it.
      double get_dpi() override;
      virtual double points_to_pixels(double dPoints);
      virtual double dips_to_pixels(double dDips);
      virtual double pixels_to_inches(double dPixels);

      // What a placement of a layered window leaves for its presentation to apply.
      unsigned int m_uPendingPositionFlags = 0;
      void * m_hwndPendingInsertAfter = nullptr;
      ::user::activation m_activationPending;

      // The native show state follows the display on the window's user thread, then the
      // window is placed: a layered one only records the placement.
      bool set_window_position_and_show(const ::user::zorder & zorder, const ::rectangle_i32 & rectangle, const ::user::activation & activation, bool bNoZorder, bool bNoMove, bool bNoSize, ::enum_display edisplay) override;
      virtual bool __set_window_position(const ::user::zorder & zorder, const ::rectangle_i32 & rectangle, const ::user::activation & activation, bool bNoZorder, bool bNoMove, bool bNoSize, bool bShow, bool bHide);

      // The styles the native window is made with: a framed, titled window for a frame element, a popup otherwise.
      virtual void get_creation_styles(unsigned int & uExStyle, unsigned int & uStyle);
      // The parent the native window is made under: none for a top-level window.
      virtual ::HWND__ * creation_parent();
      // The handle is live and the windowing maps it to this window.
      bool has_native_window_of_its_own();
      // The record the creation holds: a new one when the element asks for it or has none.
      ::pointer < ::user::system > creation_record();


   protected:


      bool is_frame_window() const;
      // The system menu at the window's top-left corner, as the keyboard opens it.
      void show_system_menu_at_corner();
      // The system windowing's registered "TaskbarCreated" id.
      static bool is_taskbar_created_message(unsigned int uMessage);
      // The element hears the taskbar-made-again topic; the message goes on as any other.
      void on_taskbar_created();
      // Repeats of the last mouse move (same lparam, or the same point) are dropped.
      bool is_repeated_mouse_move(long long lparam);
      // The element's handlers behind a guard: an exception is kept in the window's list.
      bool guarded_route_typed_message(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam);
      void keep_handler_exception(unsigned int uMessage, const ::exception * pexception);
      // The running task handles the handler's exception, with the handler's own text, once
      // the window procedure has returned.
      void hand_to_running_task(const ::exception & exception);
      // The window's icon at the system's size for the kind; false without an icon or for another kind.
      bool on_get_icon(long long & lresult, unsigned long long wparam);
      // The window's own handlers alone; true when one took the message, which the system
      // answers otherwise.
      bool route_to_window_only(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam);
      // The element's typed message of the native one, handed to its message handler; true
      // when a handler took it.
      bool route_typed_message(long long & lresult, unsigned int uMessage, unsigned long long wparam, long long lparam);
      // The native window's rectangle on the screen, caption and border included.
      void take_window_rectangle();
      // The client area on the screen, as the system placed it, for the element's layout.
      void notify_configure();
      // A window the system places (a framed one): its client rectangle on the screen becomes
      // every layout state up to the window's, and the element is laid out and drawn again.
      void follow_system_placement(const ::rectangle_i32 & rectangleClient);
      bool on_mouse_message(unsigned int uMessage, unsigned long long wparam, long long lparam);
      bool on_key_message(unsigned int uMessage, unsigned long long wparam, long long lparam);
      // Modifier keys let go while another window or a menu's loop had the keyboard: the element hears them go up.
      void release_keys_let_go_elsewhere();
      void on_character_message(unsigned long long wparam);


   };


} // namespace windowing_win32
