#include "windowing_win32/hardware/devices.h"

#include "veru/exception/no_memory.h"
#include "veru/exception/throw_exception.h"
#include "veru/hardware/device_group.h"
#include "veru/message/dispatcher.h"
#include "veru/windowing/windowing_service.h"
#include "windowing_win32/hardware/master_device_listener.h"
#include "windowing_win32/windowing/system_interaction.h"
#include "windowing_win32/windowing/windowing.h"

#include <windows.h>
#include <dbt.h>


namespace windowing_win32
{


   namespace
   {


      constexpr ::GUID GUID_AUDIO_INTERFACE = { 0x65E8773D, 0x8F56, 0x11D0, { 0xA3, 0xB9, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96 } };
      constexpr ::GUID GUID_MONITOR_INTERFACE = { 0xE6F07B5F, 0xEE97, 0x4A90, { 0xB0, 0x76, 0x33, 0xF5, 0x7B, 0xF4, 0xEA, 0xA7 } };


      ::windowing_win32::system_interaction * windowing_system_interaction()
      {

         auto pwindowing = dynamic_cast < ::windowing_win32::windowing * >(::windowing::system_windowing());

         return pwindowing ? pwindowing->system_interaction() : nullptr;

      }


   } // namespace


   ::GUID device_interface_class(::hardware::enum_device edevice)
   {

      switch (edevice)
      {
      case ::hardware::e_device_audio:
         return GUID_AUDIO_INTERFACE;
      case ::hardware::e_device_monitor:
         return GUID_MONITOR_INTERFACE;
      default:
         return {};
      }

   }


   devices::devices() = default;


   devices::~devices() = default;


   void devices::on_initialize(long long iA, long long iB, long long iC)
   {

      ::hardware::devices::on_initialize(iA, iB, iC);

      if (auto psysteminteraction = windowing_system_interaction())
      {

         m_hwnd = psysteminteraction->get_window_handle();

      }

   }


   void devices::register_device_listener(::hardware::device_listener * plistener, ::hardware::enum_device edevice)
   {

      defer_master_device_listener(edevice);

      add_to_device_group(plistener, edevice);

   }


   void devices::defer_master_device_listener(::hardware::enum_device edevice)
   {

      auto & pmaster = m_mapMasterDeviceListener[edevice];

      if (pmaster)
      {

         return;

      }

      pmaster = ::pointer < ::windowing_win32::master_device_listener >::adopt(new ::windowing_win32::master_device_listener());

      if (!pmaster)
      {

         throw ::no_memory();

      }

      pmaster->initialize(this);

      pmaster->m_edevice = edevice;

      pmaster->m_pdevices = this;

      try
      {

         register_device_notification(pmaster, device_interface_class(edevice));

      }
      catch (...)
      {

         m_mapMasterDeviceListener.erase_key(edevice);

         throw;

      }

   }


   void devices::register_device_notification(::windowing_win32::master_device_listener * plistener, const ::GUID & guidInterfaceClass)
   {

      if (plistener->m_hdevnotify)
      {

         ::throw_exception_with_message("register_device_notification: the listener is registered already");

      }

      DEV_BROADCAST_DEVICEINTERFACE_W filter{};

      filter.dbcc_size = sizeof(filter);

      filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;

      filter.dbcc_classguid = guidInterfaceClass;

      auto hdevnotify = ::RegisterDeviceNotificationW((HWND) m_hwnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);

      if (!hdevnotify)
      {

         const DWORD dwError = ::GetLastError();

         trace_error_format("RegisterDeviceNotification");

         ::throw_windows_last_error("RegisterDeviceNotification", dwError);

      }

      plistener->m_guidInterfaceClass = guidInterfaceClass;

      plistener->m_hdevnotify = hdevnotify;

      if (auto psysteminteraction = windowing_system_interaction())
      {

         psysteminteraction->add_message_handler((::enum_message) WM_DEVICECHANGE, ::message::dispatcher(plistener, &::windowing_win32::master_device_listener::on_message_device_change));

      }

   }


   void devices::unregister_device_notification(::windowing_win32::master_device_listener * plistener)
   {

      if (!plistener->m_hdevnotify)
      {

         ::throw_exception_with_message("unregister_device_notification: the listener is not registered");

      }

      auto hdevnotify = plistener->m_hdevnotify;

      plistener->m_hdevnotify = nullptr;

      if (!::UnregisterDeviceNotification(hdevnotify))
      {

         const DWORD dwError = ::GetLastError();

         trace_error_format("UnregisterDeviceNotification");

         ::throw_windows_last_error("UnregisterDeviceNotification", dwError);

      }

      erase_master_device_listener(plistener->m_edevice);

   }


   void devices::erase_master_device_listener(::hardware::enum_device edevice)
   {

      ::pointer < ::windowing_win32::master_device_listener > pmaster;

      if (!m_mapMasterDeviceListener.lookup(edevice, pmaster) || !pmaster)
      {

         return;

      }

      // The routing must not call a listener that is gone.
      if (auto psysteminteraction = windowing_system_interaction())
      {

         psysteminteraction->erase_receiver_message_handlers(pmaster);

      }

      m_mapMasterDeviceListener.erase_key(edevice);

   }


   void devices::erase_device_group(::hardware::device_group * pgroup)
   {

      if (::is_null(pgroup))
      {

         return;

      }

      auto edevice = (::hardware::enum_device) pgroup->m_edevice;

      ::pointer < ::windowing_win32::master_device_listener > pmaster;

      if (m_mapMasterDeviceListener.lookup(edevice, pmaster) && pmaster && pmaster->m_hdevnotify)
      {

         unregister_device_notification(pmaster);

      }

      ::hardware::devices::erase_device_group(pgroup);

   }


   long long devices::finalize()
   {

      while (auto pnode = m_mapMasterDeviceListener.m_begin)
      {

         erase_master_device_listener(pnode->m_key);

      }

      m_mapdevicegroup.clear();

      return ::hardware::devices::finalize();

   }


} // namespace windowing_win32
