#include "windowing_win32/user/notify_icon.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/function/callable_procedure.h"
#include "veru/message/dispatcher.h"
#include "veru/message/enum_message.h"
#include "veru/message/message.h"
#include "veru/task/current_task.h"
#include "veru/windowing/icon.h"
#include "veru_windowing_win32/windowing/activation_token.h"
#include "windowing_win32/user/message_only_window.h"
#include "windowing_win32/windowing/calling_thread_window.h"
#include "windowing_win32/windowing/window.h"

#include <windows.h>
#include <shellapi.h>


namespace windowing_win32
{


   namespace
   {


      static_assert(sizeof(NOTIFYICONDATAW) == 976);


      // It takes the shell's callback message, which the framework's windows otherwise
      // accept only with a posted object behind it.
      class notify_icon_window :
         public ::windowing_win32::message_only_window
      {
      public:


         bool accepts_native_message(unsigned int uMessage, long long lparam) override
         {

            return uMessage == ::e_message_notify_icon || ::windowing_win32::message_only_window::accepts_native_message(uMessage, lparam);

         }


      };


      NOTIFYICONDATAW & record_of(unsigned char * pbData)
      {

         return *(NOTIFYICONDATAW *) pbData;

      }


   } // namespace


   notify_icon::notify_icon()
   {

      record_of(m_baNotifyIconData).cbSize = sizeof(NOTIFYICONDATAW);

   }


   notify_icon::~notify_icon()
   {

      destroy_window();

   }


   unsigned int notify_icon::icon_number_of(const ::atom & atomId)
   {

      // An atom of the text's own kind with the kind's term taken out again.
      const ::atom atomText(atomId.as_string());

      return atomText.hash() ^ (((unsigned int) atomText.m_etype) << 24);

   }


   bool notify_icon::shell_notify_icon(unsigned int uMessage)
   {

      return ::Shell_NotifyIconW(uMessage, &record_of(m_baNotifyIconData)) != FALSE;

   }


   void * notify_icon::get_window_handle()
   {

      return m_pwindow ? m_pwindow->native_handle() : nullptr;

   }


   void notify_icon::create_icon_window(const ::atom & atomId, ::windowing::icon * picon)
   {

      m_strId = "zv8-" + (::is_set(picon) ? picon->get_name() : ::string()) + "-" + "notify_icon_" + atomId.as_string();

      m_strWindowText = m_strId;

      ::windowing_win32::create_on_calling_thread(this, ::pointer < notify_icon_window >::adopt(new notify_icon_window()));

      // Only frames take their title from the element: the shell's tools find the icon by it.
      const ::wstring wstrName(m_strId.c_str(), m_strId.length());

      ::SetWindowTextW((HWND) get_window_handle(), (LPCWSTR) wstrName.c_str());

      m_id = atomId;

   }


   void notify_icon::create_notify_icon(const ::atom & atomId, ::user::interaction * pinteractionNotify, ::windowing::icon * picon)
   {

      if (!(m_eflag & ::user::e_flag_created))
      {

         create_icon_window(atomId, picon);

      }

      auto & record = record_of(m_baNotifyIconData);

      if (m_bCreated)
      {

         record.uFlags = 0;

         if (!shell_notify_icon(NIM_DELETE))
         {

            ::output_debug_string("failed to delete existing Shell Notify Icon");

         }

      }

      record.hWnd = (HWND) get_window_handle();

      record.uID = icon_number_of(atomId);

      // The icon object keeps the handle.
      record.hIcon = ::is_set(picon) ? (HICON) picon->get_os_icon(16) : nullptr;

      record.uFlags = NIF_MESSAGE | NIF_ICON;

      record.uCallbackMessage = ::e_message_notify_icon;

      m_pinteractionNotify = pinteractionNotify;

      if (shell_notify_icon(NIM_ADD))
      {

         m_bCreated = true;

         return;

      }

      m_pinteractionNotify.release();

      destroy_window();

      throw ::exception(::error_failed, "notify_icon::create_notify_icon: the shell refused the icon");

   }


   void notify_icon::modify_icon(::windowing::icon * picon)
   {

      if (!m_bCreated)
      {

         throw ::exception(::error_failed, "notify_icon::modify_icon: no icon was created");

      }

      auto & record = record_of(m_baNotifyIconData);

      record.hIcon = ::is_set(picon) ? (HICON) picon->get_os_icon(16) : nullptr;

      record.uFlags = NIF_ICON;

      if (!shell_notify_icon(NIM_MODIFY))
      {

         throw ::exception(::error_failed, "notify_icon::modify_icon: the shell refused the change");

      }

      m_picon = picon;

   }


   void notify_icon::remove_shell_icon()
   {

      m_bCreated = false;

      record_of(m_baNotifyIconData).uFlags = 0;

      shell_notify_icon(NIM_DELETE);

      ::user::interaction::destroy_window();

   }


   void notify_icon::destroy_window()
   {

      if (!m_bCreated)
      {

         return;

      }

      auto pwindow = m_pwindow;

      if (!pwindow)
      {

         remove_shell_icon();

         return;

      }

      pwindow->send_procedure(::procedure_of([this]()
      {

         remove_shell_icon();

      }));

   }


   void notify_icon::install_message_routing(::channel * pchannel)
   {

      ::user::interaction::install_message_routing(pchannel);

      pchannel->add_message_handler(::e_message_notify_icon, ::message::dispatcher(this, &notify_icon::on_message_notify_icon));

      pchannel->add_message_handler((::enum_message) WM_DESTROY, ::message::dispatcher(this, &notify_icon::on_message_destroy));

   }


   void notify_icon::on_message_notify_icon(::message::message * pmessage)
   {

      // What the listener shows in answer may come to the front.
      if (!pmessage->m_pactivationtoken)
      {

         pmessage->m_pactivationtoken = ::pointer < ::win32::veru::windowing::activation_token >::adopt(new ::win32::veru::windowing::activation_token(::current_task()));

      }

      on_notify_icon_mouse((unsigned int) (pmessage->m_lparam & 0xffffffff), pmessage);

   }


   void notify_icon::on_message_destroy(::message::message *)
   {

      ::output_debug_string("notify_icon::on_message_destroy");

   }


   long long notify_icon::finalize()
   {

      destroy_window();

      return ::user::notify_icon::finalize();

   }


} // namespace windowing_win32
