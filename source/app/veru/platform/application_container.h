#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/object/pointer.h"
#include "veru/payload/payload.h"
#include "veru/platform/application_exit.h"
#include "veru/string/string.h"

#include <mutex>


class request;
namespace platform { class application; }


namespace platform
{


   // The applications of a session, each held once; requests are routed to them by id.
   class application_container :
      virtual public ::application_exit
   {
   public:


      // Changed on the session's task; other threads walk a copy (copy_applications).
      ::pointer_array < ::platform::application > m_applicationa;
      // Held while the list changes or is copied.
      std::mutex m_mutexApplications;
      bool m_bFinishOnLastApplication = true;
      // Taken from the above when the first application joins an empty list.
      bool m_bFinishArmed = false;
      // Receives the requests of command 11.
      ::pointer < ::platform::application > m_papplicationCurrent;
      // The file of the last request routed by id.
      ::payload m_payloadFile;


      application_container();
      ~application_container() override;


      // The listed application of that id, else (when asked to) a new one; null when none. Held:
      // the application's end may let the list's hold go on another thread meanwhile.
      virtual ::pointer < ::platform::application > get_application(const ::scoped_string & scopedstrAppId, bool bCreate, ::request * prequest);
      // Only the system's own application, and only under its exact id.
      virtual ::pointer < ::platform::application > instantiate_application(const ::scoped_string & scopedstrAppId);
      virtual ::pointer < ::platform::application > create_application(const ::scoped_string & scopedstrAppId);
      // Null is ignored; an application already listed throws.
      virtual void add_application(::platform::application * papplication);
      virtual void erase_application(::platform::application * papplication);
      virtual void on_instantiate_application(::platform::application * papplication);

      // The listed applications, each held once more, for a walk on any thread.
      void copy_applications(::pointer_array < ::platform::application > & applicationa);
      // Empties the list under its lock and hands over what it held, to be let go outside it
      // (an application's end may ask for the lock).
      ::pointer_array < ::platform::application > take_applications();
      void erase_all_applications();

      // Command 11 goes to the current application (by id when there is none); any other to the
      // application of the request's id, queued on its handler.
      virtual void route_request(::request * prequest);

      // Exit requests leave a container in place.
      void exit_application() override;

      // The listed application of the id; empty entries are dropped on the way.
      ::pointer < ::platform::application > find_application_by_id(const ::scoped_string & scopedstrAppId);


   protected:


      // A session's task finishes when its last application leaves; a bare container has none.
      virtual void request_finish_container();

      void queue_on_application(::platform::application * papplication, ::request * prequest);


   };


} // namespace platform
