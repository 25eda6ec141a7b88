#pragma once


#include "veru/collection/pair_map.h"
#include "veru/hardware/device_listener.h"
#include "veru/object/object.h"


namespace hardware
{


   class device_group;


   // The device-notification service: one group of listeners per kind of device. No lock of
   // its own: registration, removal and notifications run on one thread at a time.
   class devices :
      virtual public ::object
   {
   public:


      ::pair_map < ::hardware::enum_device, ::pointer < ::hardware::device_group > > m_mapdevicegroup;


      devices();
      ~devices() override;


      // Each group holds the service: the groups are let go of and no longer hold it.
      long long finalize() override;


      virtual void register_device_listener(::hardware::device_listener * plistener, ::hardware::enum_device edevice);
      virtual void unregister_device_listener(::hardware::device_listener * plistener, ::hardware::enum_device edevice);
      // A group calls it when its last listener has gone.
      virtual void erase_device_group(::hardware::device_group * pgroup);
      // Told before a group fans a notification out; nothing in the base.
      virtual void on_device_notification(::hardware::enum_device edevice);

      // The kind's group, none when no listener of the kind is registered.
      ::hardware::device_group * device_group(::hardware::enum_device edevice);


   protected:


      // Steps the platform's registration shares: the kind's group, made when missing, the
      // listener appended and the group bound.
      void add_to_device_group(::hardware::device_listener * plistener, ::hardware::enum_device edevice);


   };


} // namespace hardware
