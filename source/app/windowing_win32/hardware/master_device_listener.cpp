#include "windowing_win32/hardware/master_device_listener.h"

#include "veru/hardware/device_group.h"
#include "veru/message/message.h"
#include "windowing_win32/hardware/devices.h"

#include <windows.h>
#include <dbt.h>

#include <cstddef>
#include <cstring>


namespace windowing_win32
{


   master_device_listener::master_device_listener() = default;


   master_device_listener::~master_device_listener()
   {

      if (m_hdevnotify)
      {

         auto hdevnotify = m_hdevnotify;

         m_hdevnotify = nullptr;

         ::UnregisterDeviceNotification(hdevnotify);

      }

   }


   void master_device_listener::on_message_device_change(::message::message * pmessage)
   {

      if (::is_null(pmessage))
      {

         return;

      }

      on_device_change(pmessage->m_wparam, &pmessage->m_lparam);

   }


   void master_device_listener::on_device_change(unsigned long long uEvent, const long long * plparam)
   {

      // A listener told here may close the kind, which lets go of this master listener.
      ::pointer < ::windowing_win32::master_device_listener > pmasterHold(this);

      auto pheader = ::is_set(plparam) ? (const void *) (::INT_PTR) *plparam : nullptr;

      switch (uEvent)
      {
      case DBT_DEVNODES_CHANGED:
         on_device_nodes_change();
         break;
      case DBT_DEVICEARRIVAL:
         on_device_interface_arrival(pheader);
         break;
      case DBT_DEVICEREMOVECOMPLETE:
         on_device_interface_removal(pheader);
         break;
      default:
         break;
      }

   }


   bool master_device_listener::is_own_interface(const void * pheader) const
   {

      if (::is_null(pheader))
      {

         return false;

      }

      auto pbroadcast = (const DEV_BROADCAST_HDR *) pheader;

      if (pbroadcast->dbch_size < offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name))
      {

         return false;

      }

      if (pbroadcast->dbch_devicetype != DBT_DEVTYP_DEVICEINTERFACE)
      {

         return false;

      }

      auto pinterface = (const DEV_BROADCAST_DEVICEINTERFACE_W *) pheader;

      return std::memcmp(&pinterface->dbcc_classguid, &m_guidInterfaceClass, sizeof(::GUID)) == 0;

   }


   void master_device_listener::on_device_interface_arrival(const void * pheader)
   {

      if (is_own_interface(pheader))
      {

         on_device_arrival(m_edevice);

      }

   }


   void master_device_listener::on_device_interface_removal(const void * pheader)
   {

      if (is_own_interface(pheader))
      {

         on_device_removal(m_edevice);

      }

   }


   void master_device_listener::on_device_nodes_change()
   {

      if (auto pgroup = m_pdevices ? m_pdevices->device_group(m_edevice) : nullptr)
      {

         pgroup->device_nodes_change();

      }

   }


   void master_device_listener::on_device_arrival(::hardware::enum_device)
   {

      if (auto pgroup = m_pdevices ? m_pdevices->device_group(m_edevice) : nullptr)
      {

         pgroup->device_arrival();

      }

   }


   void master_device_listener::on_device_removal(::hardware::enum_device)
   {

      if (auto pgroup = m_pdevices ? m_pdevices->device_group(m_edevice) : nullptr)
      {

         pgroup->device_removal();

      }

   }


} // namespace windowing_win32
