#include "veru/windowing/windowing_service.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/file/path.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/system.h"
#include "veru/veru/veru.h"
#include "veru/property/property.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/input/key.h"
#include "veru/windowing/cursor.h"
#include "veru/windowing/cursor_manager.h"
#include "veru/windowing/icon.h"
#include "veru/windowing/keyboard.h"
#include "veru/windowing/window.h"


namespace windowing
{


   namespace
   {


      constexpr const char * DEFAULT_WINDOW_CLASS_NAME = "windows_interaction_impl";


      ::wstring wide_of(const ::string & str)
      {

         return ::wstring(str.c_str(), str.length());

      }


   } // namespace


   windowing::windowing() = default;


   windowing::~windowing() = default;


   void windowing::initialize_windowing()
   {

      trace_information_format("aura::windowing::initialize_windowing");

      auto pfactory = factory_map();

      if (::is_set(pfactory))
      {

         pfactory->add_factory_item < ::windowing::cursor_manager, ::windowing::cursor_manager >();

      }

      m_iWindowingA = 5;

      m_iWindowingB = 2;

      m_bWindowingFlag = false;

      trace_information_format("aura::windowing::initialize_windowing end");

   }


   ::windowing::cursor_manager * windowing::defer_cursor_manager()
   {

      if (!m_pcursormanager)
      {

         auto pcursormanager = ::pointer < ::windowing::cursor_manager >::adopt(new ::windowing::cursor_manager());

         pcursormanager->initialize(this);

         m_pcursormanager = pcursormanager;

      }

      m_pcursormanager->m_pwindowing = this;

      return m_pcursormanager;

   }


   bool windowing::track_popup(::menu::track_popup *)
   {

      return false;

   }


   ::pointer < ::windowing::cursor > windowing::get_cursor(::enum_cursor ecursor)
   {

      std::lock_guard lock(m_mutexWindowing);

      return defer_cursor_manager()->get_cursor(ecursor);

   }


   void windowing::load_cursor_set(::particle * pparticleRequester, const ::file::path & pathFolder)
   {

      bool bLoadingBefore = false;

      {

         std::lock_guard lock(m_mutexWindowing);

         if (m_bLoadingCursorSet)
         {

            return;

         }

         bLoadingBefore = m_bLoadingCursorSet;

         m_bLoadingCursorSet = true;

      }

      ::pointer < ::windowing::cursor_manager > pcursormanager;

      {

         std::lock_guard lock(m_mutexWindowing);

         pcursormanager = defer_cursor_manager();

      }

      try
      {

         pcursormanager->load_cursor_set(pparticleRequester, pathFolder);

      }
      catch (...)
      {

         std::lock_guard lock(m_mutexWindowing);

         m_bLoadingCursorSet = bLoadingBefore;

         throw;

      }

      // Put back under the lock: another thread reads the flag there.
      std::lock_guard lock(m_mutexWindowing);

      m_bLoadingCursorSet = bLoadingBefore;

   }


   void windowing::set_cursor(::windowing::cursor *)
   {

      throw ::interface_only();

   }


   ::size_i32 windowing::get_default_window_size()
   {

      return { 300, 300 };

   }


   bool windowing::is_visible_display(::enum_display edisplay)
   {

      if (edisplay == ::e_display_undefined)
      {

         return true;

      }

      return (int) edisplay > 0 && edisplay != ::e_display_iconic;

   }


   bool windowing::has_screen_positions()
   {

      return true;

   }


   bool windowing::is_display_supported(::enum_display)
   {

      return true;

   }


   bool windowing::windowing_query()
   {

      return false;

   }


   ::windowing::window * windowing::window(void *)
   {

      return nullptr;

   }


   void windowing::erase_window(::windowing::window *)
   {

   }


   bool windowing::is_point_over_other_window(const ::point_i32 &, void *, int)
   {

      return false;

   }


   bool windowing::is_window(void *)
   {

      return false;

   }


   void * windowing::get_desktop_window()
   {

      return nullptr;

   }


   ::windowing::window * windowing::get_active_window(::task *)
   {

      return nullptr;

   }


   void windowing::on_window_mouse_message(::message::mouse *, ::user::interaction *, ::windowing::window *)
   {

   }


   void windowing::set_mouse_capture(::task *, ::windowing::window * pwindow)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      m_pwindowCapture = pwindow;

   }


   ::windowing::window * windowing::get_mouse_capture(::task *)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      return dynamic_cast < ::windowing::window * >(m_pwindowCapture);

   }


   bool windowing::release_mouse_capture(::task *, ::windowing::window * pwindow)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      if (::is_null(pwindow) || m_pwindowCapture != static_cast < ::veru::windowing::window * >(pwindow))
      {

         return false;

      }

      m_pwindowCapture = nullptr;

      return true;

   }


   void windowing::load_icon_file(::windowing::icon * picon, const ::file::path &)
   {

      if (::is_null(picon))
      {

         throw ::exception(::error_failed, "load_icon_file: no icon");

      }

   }


   ::windowing::keyboard * windowing::keyboard()
   {

      std::lock_guard lock(m_mutexWindowing);

      if (m_pkeyboard)
      {

         return m_pkeyboard;

      }

      ::pointer < ::windowing::keyboard > pkeyboard;

      ::factory::__øconstruct(this, ::factory::process_factory(), pkeyboard);

      m_pkeyboard = pkeyboard;

      on_keyboard_created(pkeyboard);

      return m_pkeyboard;

   }


   void windowing::translate_key_message(::user::key * pkey, void *, ::windowing::window *, ::enum_message, unsigned long long wparam, long long lparam)
   {

      keyboard()->translate_os_key_message(pkey, wparam, lparam);

   }


   void windowing::on_keyboard_created(::windowing::keyboard *)
   {

   }


   void windowing::lock_set_foreground_window(bool)
   {

   }


   ::wstring windowing::get_default_window_class_name()
   {

      return wide_of(DEFAULT_WINDOW_CLASS_NAME);

   }


   ::wstring windowing::get_window_class_name(::user::interaction * pinteraction)
   {

      if (::is_null(pinteraction))
      {

         return get_default_window_class_name();

      }

      auto strClassName = pinteraction->find_or_add_property("class_name").as_string();

      if (strClassName.is_empty())
      {

         return get_default_window_class_name();

      }

      return wide_of(strClassName);

   }


   int windowing::get_icon_spacing_x()
   {

      return 76;

   }


   int windowing::get_icon_spacing_y()
   {

      return 98;

   }


   int windowing::get_icon_width()
   {

      return 32;

   }


   int windowing::get_icon_height()
   {

      return 32;

   }


   int windowing::get_caption_height()
   {

      return 22;

   }


   long long windowing::finalize()
   {

      ::pointer < ::windowing::cursor_manager > pcursormanager;

      ::pointer < ::windowing::keyboard > pkeyboard;

      {

         std::lock_guard lock(m_mutexWindowing);

         pcursormanager = static_cast < ::pointer < ::windowing::cursor_manager > && >(m_pcursormanager);

         pkeyboard = static_cast < ::pointer < ::windowing::keyboard > && >(m_pkeyboard);

      }

      if (pcursormanager)
      {

         pcursormanager->finalize();

      }

      if (pkeyboard)
      {

         pkeyboard->finalize();

      }

      m_mapDisplay.clear();

      return ::veru::windowing::windowing::finalize();

   }


   void windowing::route_to_windowing(::particle *)
   {

   }


   ::windowing::window * windowing::get_keyboard_focus(::task *)
   {

      return nullptr;

   }


   ::windowing::window * windowing::get_system_window()
   {

      return nullptr;

   }


   ::windowing::windowing * system_windowing()
   {

      // Only asked, never made here: a message on its way must not start a department.
      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      return ::is_set(psystem) ? dynamic_cast < ::windowing::windowing * >(psystem->m_pwindowing.m_p) : nullptr;

   }


} // namespace windowing
