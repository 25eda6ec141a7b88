#pragma once


#include "veru/hardware/devices.h"
#include "veru/object/pointer.h"
#include "veru/platform/system.h"
#include "veru/signal/manager.h"


// A system that is a manager, as the program's own is: font changes and announcements
// travel on it.
class managed_system :
   public ::platform::system,
   virtual public ::manager
{
public:


   // The device service a test hands it; none unless given.
   ::pointer < ::hardware::devices > m_pdevicesGiven;


   ::hardware::devices * devices() override { return m_pdevicesGiven; }
   void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override { ::manager::handle_topic(ptopic, phandlercontext); }
   long long finalize() override { ::manager::finalize(); return ::platform::system::finalize(); }


};
