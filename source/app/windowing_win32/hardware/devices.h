#pragma once


#include "veru/collection/pair_map.h"
#include "veru/hardware/devices.h"

#include <guiddef.h>


namespace windowing_win32
{


   class master_device_listener;


   // The devices service on Win32: per kind one master listener registered with the system
   // for the kind's device-interface class on the system interaction's window, which hears
   // that window's WM_DEVICECHANGE and tells the kind's group.
   class devices :
      public ::hardware::devices
   {
   public:


      void * m_hwnd = nullptr;
      ::pair_map < ::hardware::enum_device, ::pointer < ::windowing_win32::master_device_listener > > m_mapMasterDeviceListener;


      devices();
      ~devices() override;


      // Takes the system interaction's window, made on first use.
      void on_initialize(long long iA, long long iB, long long iC) override;

      void register_device_listener(::hardware::device_listener * plistener, ::hardware::enum_device edevice) override;
      void erase_device_group(::hardware::device_group * pgroup) override;

      virtual void register_device_notification(::windowing_win32::master_device_listener * plistener, const ::GUID & guidInterfaceClass);
      virtual void unregister_device_notification(::windowing_win32::master_device_listener * plistener);

      long long finalize() override;


   protected:


      // The kind's master listener, made and registered when the kind has none; a failed
      // registration leaves no entry, so the next listener of the kind tries again.
      void defer_master_device_listener(::hardware::enum_device edevice);
      // Takes the master listener's handler out of the system interaction's routing.
      void erase_master_device_listener(::hardware::enum_device edevice);


   };


   // The device-interface class the system notifies about for a kind; all zeros for a kind
   // it does not know.
   ::GUID device_interface_class(::hardware::enum_device edevice);


} // namespace windowing_win32
