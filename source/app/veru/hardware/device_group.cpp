#include "veru/hardware/device_group.h"

#include "veru/hardware/devices.h"


namespace hardware
{


   device_group::device_group() = default;


   device_group::~device_group() = default;


   void device_group::initialize_device_group(::hardware::enum_device edevice, ::hardware::devices * pdevices)
   {

      m_edevice = edevice;

      m_pdevices = pdevices;

   }


   void device_group::close_device_group()
   {

      // The service lets go of the group here: it stays alive until this call returns.
      ::pointer < ::hardware::device_group > pgroupHold(this);

      ::pointer < ::hardware::devices > pdevices(m_pdevices);

      m_pdevices.release();

      if (pdevices)
      {

         pdevices->erase_device_group(this);

      }

   }


   ::pointer_array < ::hardware::device_listener > device_group::listener_copy() const
   {

      ::pointer_array < ::hardware::device_listener > listenera;

      for (auto & plistener : *this)
      {

         listenera.add(plistener);

      }

      return listenera;

   }


   void device_group::tell_listeners(void (* ptell)(::hardware::device_listener * plistener, ::hardware::enum_device edevice))
   {

      ::pointer < ::hardware::device_group > pgroupHold(this);

      const auto edevice = (::hardware::enum_device) m_edevice;

      if (m_pdevices)
      {

         m_pdevices->on_device_notification(edevice);

      }

      for (auto & plistener : listener_copy())
      {

         ptell(plistener, edevice);

      }

   }


   void device_group::device_arrival()
   {

      tell_listeners([](::hardware::device_listener * plistener, ::hardware::enum_device edevice) { plistener->on_device_arrival(edevice); });

   }


   void device_group::device_removal()
   {

      tell_listeners([](::hardware::device_listener * plistener, ::hardware::enum_device edevice) { plistener->on_device_removal(edevice); });

   }


   void device_group::device_nodes_change()
   {

      tell_listeners([](::hardware::device_listener * plistener, ::hardware::enum_device) { plistener->on_device_nodes_change(); });

   }


   void device_group::erase_device_listener(::hardware::device_listener * plistener)
   {

      ::pointer < ::hardware::device_group > pgroupHold(this);

      erase(plistener);

      if (is_empty())
      {

         close_device_group();

      }

   }


} // namespace hardware
