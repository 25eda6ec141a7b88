#include "veru/hardware/device_listener.h"


namespace hardware
{


   device_listener::device_listener() = default;


   device_listener::~device_listener() = default;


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
