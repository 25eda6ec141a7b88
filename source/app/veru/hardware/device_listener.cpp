#include "veru/hardware/device_listener.h"

#include "veru/hardware/devices.h"
#include "veru/platform/system.h"


namespace hardware
{


   device_listener::device_listener() = default;


   device_listener::~device_listener() = default;


   void device_listener::register_device_listener(::hardware::enum_device edevice)
   {

      auto psystem = ::platform::current_system();

      if (::is_null(psystem))
      {

         return;

      }

      psystem->prepare_devices(edevice);

      if (auto pdevices = psystem->devices())
      {

         pdevices->register_device_listener(this, edevice);

      }

   }


   void device_listener::unregister_device_listener(::hardware::enum_device edevice)
   {

      auto psystem = ::platform::current_system();

      if (::is_null(psystem))
      {

         return;

      }

      if (auto pdevices = psystem->devices())
      {

         pdevices->unregister_device_listener(this, edevice);

      }

   }


   void device_listener::on_device_nodes_change()
   {

   }


   void device_listener::on_device_arrival(::hardware::enum_device)
   {

   }


   void device_listener::on_device_removal(::hardware::enum_device)
   {

   }


} // namespace hardware
