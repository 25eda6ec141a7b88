#pragma once


#include "veru/geometry/size_type.h"
#include "veru/platform/application.h"


namespace networking { class application; }
namespace innate_ui { class dialog; class icon; }
namespace file { class path; }
class service_handler;
class request;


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

      // The first verb the request carries: "create_service", "start_service", "stop_service",
      // "erase_service", "service" (as start); without one, the first request of kind 3 makes
      // the service handler and runs its service. Failures of the node and the handler pass on.
      virtual void service_verbs(::request * prequest);
      // The node's registration of the application's service, then the handler's second step.
      virtual void create_service();
      virtual void erase_service();

      // The system makes its app-data mutexes unless the first answers true and the second
      // false; no application of this program keeps its data unlocked.
      virtual bool keeps_app_data_unlocked();
      virtual bool requires_app_data_lock();

      // The About box: posted with call kind 18 and built there from the innate interface.
      void show_about_box(::user::activation_token * pactivationtoken) override;
      virtual void build_about_box(::user::activation_token * pactivationtoken);
      // Read from "matter://main/icon.png" at the size.
      virtual ::pointer < ::innate_ui::icon > application_icon(const ::size_i32 & size);
      // Call kind 18 is the user-interface dispatch: the windowing's main thread.
      void post_to_self_b(const ::function < void() > & procedure) override;
      // The path's byte size and whether it is still growing; this layer knows none: false.
      virtual bool path_size(long long & iSize, const ::file::path & path, bool & bPending);
      // The size text of the path ("~" in front while pending); empty and false without a size.
      virtual bool size_text(::string & str, const ::file::path & path, bool & bPending);


   protected:


      void fill_about_box(::innate_ui::dialog * pdialog);
      void start_service_verb();


   };


   // "0 KB", "1 KB", whole kilobytes, then megabytes with one and gigabytes with two decimals;
   // each unit starts above the previous one's last whole count.
   ::string size_text_of(long long iSize);


} // namespace apex
