#pragma once


#include "veru/matter/matter.h"


namespace hardware
{


   // The kind of hardware a listener hears about; the platform gives the kinds their meaning.
   enum enum_device : int
   {

      e_device_none = 0,
      e_device_audio = 1,
      e_device_monitor = 2,

   };


   // A subscriber to the devices of one kind: told when one arrives or leaves, or when the
   // device tree changed.
   class device_listener :
      virtual public ::matter
   {
   public:


      device_listener();
      ~device_listener() override;


      // Through the system's device service; nothing when the system has none.
      virtual void register_device_listener(::hardware::enum_device edevice);
      virtual void unregister_device_listener(::hardware::enum_device edevice);
      virtual void on_device_nodes_change();
      virtual void on_device_arrival(::hardware::enum_device edevice);
      virtual void on_device_removal(::hardware::enum_device edevice);


   };


} // namespace hardware
