#include "veru/hardware/devices.h"

#include "veru/factory/construct.h"
#include "veru/hardware/device_group.h"


namespace hardware
{


   devices::devices() = default;


   devices::~devices() = default;


   long long devices::finalize()
   {

      for (auto pnode = m_mapdevicegroup.m_begin; pnode; pnode = pnode->m_pnodeNext)
      {

         if (pnode->m_value)
         {

            pnode->m_value->m_pdevices.release();

         }

      }

      m_mapdevicegroup.clear();

      return ::object::finalize();

   }


   void devices::register_device_listener(::hardware::device_listener * plistener, ::hardware::enum_device edevice)
   {

      add_to_device_group(plistener, edevice);

   }


   void devices::add_to_device_group(::hardware::device_listener * plistener, ::hardware::enum_device edevice)
   {

      auto & pgroup = m_mapdevicegroup[edevice];

      if (!pgroup)
      {

         ::factory::__øconstruct(this, ::factory::process_factory(), pgroup);

      }

      pgroup->add(plistener);

      pgroup->initialize_device_group(edevice, this);

   }


   void devices::unregister_device_listener(::hardware::device_listener * plistener, ::hardware::enum_device edevice)
   {

      ::pointer < ::hardware::device_group > pgroup;

      if (!m_mapdevicegroup.lookup(edevice, pgroup) || !pgroup)
      {

         return;

      }

      pgroup->initialize_device_group(edevice, this);

      pgroup->erase_device_listener(plistener);

   }


   void devices::erase_device_group(::hardware::device_group * pgroup)
   {

      if (::is_null(pgroup))
      {

         return;

      }

      m_mapdevicegroup.erase_key((::hardware::enum_device) pgroup->m_edevice);

   }


   void devices::on_device_notification(::hardware::enum_device)
   {

   }


   ::hardware::device_group * devices::device_group(::hardware::enum_device edevice)
   {

      auto pnode = m_mapdevicegroup.find_node(edevice);

      return pnode ? pnode->m_value.m_p : nullptr;

   }


} // namespace hardware
