#pragma once


#include "veru/platform/application.h"


namespace networking { class application; }
class service_handler;


namespace apex
{


   // The apex layer's part of the application: its factory items, the objects it creates by
   // type, and what its service handler asks of it.
   class application :
      virtual public ::platform::application
   {
   public:


      ::pointer < ::networking::application > m_pnetworkingapplication;
      ::pointer < ::service_handler > m_pservicehandler;


      application();
      ~application() override;


      // The platform's items, then this layer's.
      void on_context_start(long long iA, long long iB, long long iC) override;

      // apex::system as platform::system, apex::session as platform::session, the platform
      // context and the networking application, each replacing what its key held.
      virtual void register_factory_items();

      // Typed creation into the fields above, initialized with the application: "No factory for
      // type : '…'" traced and thrown without an entry, exception when the entry makes nothing.
      virtual void create_networking_application();
      virtual void create_service_handler();

      // The service object of the program's service mode (it runs the service); this
      // layer has none and leaves the pointer empty.
      virtual void create_service_object(::pointer < ::particle > & pparticleService);

      // The system makes its app-data mutexes unless the first answers true and the second
      // false; no application of this program keeps its data unlocked.
      virtual bool keeps_app_data_unlocked();
      virtual bool requires_app_data_lock();


   };


} // namespace apex
