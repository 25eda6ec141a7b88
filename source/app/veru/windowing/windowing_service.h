#pragma once


#include "veru/collection/pair_map.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/size_type.h"
#include "veru/message/enum_message.h"
#include "veru/string/string.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/windowing/windowing.h"

#include <mutex>


namespace file { class path; }
namespace menu { class track_popup; }
namespace message { class mouse; }
namespace user { class interaction; class key; }


namespace windowing
{


   class cursor;
   class cursor_manager;
   class icon;
   class keyboard;
   class window;


   // The windowing service of the upper layer: cursors, the keyboard, native window lookups,
   // window-class names and default metrics. The platform's implementation answers what needs
   // the operating system; this base answers the portable part.
   class windowing :
      virtual public ::veru::windowing::windowing
   {
   public:


      ::pointer < ::windowing::cursor_manager > m_pcursormanager;
      ::pointer < ::windowing::keyboard > m_pkeyboard;
      // True while a cursor set loads: a second request meanwhile does nothing.
      bool m_bLoadingCursorSet = false;
      ::pair_map < long long, ::pointer < ::veru::windowing::display > > m_mapDisplay;
      int m_iWindowingA = 0;
      int m_iWindowingB = 0;
      bool m_bWindowingFlag = true;
      // The service's own lock.
      std::recursive_mutex m_mutexWindowing;


      windowing();
      ~windowing() override;


      void initialize_windowing() override;

      virtual ::pointer < ::windowing::cursor > get_cursor(::enum_cursor ecursor);
      // Shows the popup's menu, routes the chosen command to its channel and runs its finish
      // function; false (nothing shown) in this base.
      virtual bool track_popup(::menu::track_popup * ptrackpopup);
      virtual void load_cursor_set(::particle * pparticleRequester, const ::file::path & pathFolder);
      // Makes the cursor current; the platform's.
      virtual void set_cursor(::windowing::cursor * pcursor);
      virtual ::size_i32 get_default_window_size();
      // Above 0 and not iconic, or undefined; none, iconic, hide and other negative values are not.
      virtual bool is_visible_display(::enum_display edisplay);
      // Whether top-level windows have positions on the screen; the desktop's do.
      virtual bool has_screen_positions();
      // Whether the windowing can show a window in the display state.
      virtual bool is_display_supported(::enum_display edisplay);
      // The windowing's yes/no query of the elements; no for a desktop windowing.
      virtual bool windowing_query();
      // The framework window of a native handle; none in this base.
      virtual ::windowing::window * window(void * oswindow);
      virtual void erase_window(::windowing::window * pwindow);
      virtual bool is_point_over_other_window(const ::point_i32 & pointScreen, void * oswindowExcluded, int iMargin);
      virtual bool is_window(void * oswindow);
      virtual void * get_desktop_window();
      virtual ::windowing::window * get_active_window(::task * ptask);
      // The pointer's capture by window, per user thread on a platform that keeps it so; this
      // base keeps one capture window for all threads.
      virtual void set_mouse_capture(::task * ptask, ::windowing::window * pwindow);
      virtual ::windowing::window * get_mouse_capture(::task * ptask);
      // True when the window held the capture and let it go.
      virtual bool release_mouse_capture(::task * ptask, ::windowing::window * pwindow);
      // Every mouse message a window routes passes here first; nothing here.
      virtual void on_window_mouse_message(::message::mouse * pmouse, ::user::interaction * pinteraction, ::windowing::window * pwindow);
      // Throws for a null icon; the platform loads the file.
      virtual void load_icon_file(::windowing::icon * picon, const ::file::path & path);
      // Fills the key's framework code and text through the keyboard, made on first use.
      virtual void translate_key_message(::user::key * pkey, void * oswindow, ::windowing::window * pwindow, ::enum_message emessage, unsigned long long wparam, long long lparam);
      virtual void on_keyboard_created(::windowing::keyboard * pkeyboard);
      virtual void lock_set_foreground_window(bool bLock);
      virtual ::wstring get_default_window_class_name();
      // The element's "class_name" property, or the default class name when it is empty.
      virtual ::wstring get_window_class_name(::user::interaction * pinteraction);
      virtual int get_icon_spacing_x();
      virtual int get_icon_spacing_y();
      virtual int get_icon_width();
      virtual int get_icon_height();
      virtual int get_caption_height();

      virtual ::windowing::keyboard * keyboard();
      // What a session routes to its windowing; nothing on this platform.
      virtual void route_to_windowing(::particle * pparticle);
      // The window with the keyboard focus of the task's thread; none here.
      virtual ::windowing::window * get_keyboard_focus(::task * ptask);
      // The desktop's own window where the platform has one; none here.
      virtual ::windowing::window * get_system_window();

      long long finalize() override;


   protected:


      ::windowing::cursor_manager * defer_cursor_manager();


   };


   // The system's windowing when it exists and is the full service; none otherwise.
   ::windowing::windowing * system_windowing();


} // namespace windowing
