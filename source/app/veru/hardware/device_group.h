#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/hardware/device_listener.h"


namespace hardware
{


   class devices;


   // The listeners of one kind, in the order they registered; a group without listeners
   // closes itself.
   class device_group :
      public ::pointer_array < ::hardware::device_listener >
   {
   public:


      long long m_edevice = ::hardware::e_device_none;
      ::pointer < ::hardware::devices > m_pdevices;


      device_group();
      ~device_group() override;


      virtual void initialize_device_group(::hardware::enum_device edevice, ::hardware::devices * pdevices);
      virtual void close_device_group();
      virtual void device_arrival();
      virtual void device_removal();
      virtual void device_nodes_change();
      virtual void erase_device_listener(::hardware::device_listener * plistener);


   protected:


      // The listeners as they are now: a handler may leave the group while it is told.
      ::pointer_array < ::hardware::device_listener > listener_copy() const;
      // The service's hook first, then every listener of the copy, the group held meanwhile.
      void tell_listeners(void (* ptell)(::hardware::device_listener * plistener, ::hardware::enum_device edevice));


   };


} // namespace hardware
