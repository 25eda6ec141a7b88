#include "veru/platform/application_exit.h"

#include "veru/function/callable_procedure.h"
#include "veru/object/pointer.h"
#include "veru/platform/application.h"
#include "veru/task/task.h"


application_exit::application_exit() = default;


application_exit::~application_exit() = default;


void application_exit::request_exit_application()
{

   if (m_bExitApplicationRequested.exchange(true))
   {

      return;

   }

   trace_information_format("application_exit request_exit_application");

   auto ptarget = exit_target();

   if (!ptarget)
   {

      m_bExitApplicationRequested = false;

      trace_error_format("application_exit: no application to post the exit to");

      return;

   }

   // The procedure holds a reference, so the object outlives the post even if its other
   // holders let go first.
   ::pointer < ::application_exit > pthis(this);

   try
   {

      ptarget->call_by_kind(::e_call_kind_post, ::procedure_of([pthis]()
      {

         pthis->run_exit_application();

      }));

   }
   catch (...)
   {

      // Not posted: nothing is pending.
      m_bExitApplicationRequested = false;

      throw;

   }

}


bool application_exit::can_exit_application()
{

   return true;

}


// Releases what the object holds; the object itself is counted and still named by the posted
// procedure, so it is not freed here.
void application_exit::exit_application()
{

   finalize();

}


::particle * application_exit::exit_target()
{

   auto pparticle = get_context();

   if (!pparticle)
   {

      return nullptr;

   }

   auto pparticleOwn = pparticle->get_context();

   auto ptarget = pparticleOwn ? pparticleOwn : pparticle;

   // An application runs on its task, which need not be the application object itself.
   auto papplication = dynamic_cast < ::platform::application * >(ptarget);

   auto ptask = papplication ? papplication->application_thread() : nullptr;

   if (ptask && ptask->has_running_thread())
   {

      return ptask;

   }

   return ptarget;

}


void application_exit::run_exit_application()
{

   try
   {

      exit_application();

   }
   catch (...)
   {

   }

   m_bExitApplicationRequested = false;

}
