#include "imaging_wic/image/image_context.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler_manager/single_threaded_handler_manager.h"
#include "veru/image/image.h"
#include "veru/image/load_image.h"
#include "veru/task/time.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>


namespace imaging_wic
{


   namespace
   {


      // A synchronous load and its waiter agree on who ends it: the job starts only while
      // the waiter still waits, and once the waiter gave up no job writes into the image
      // it returned.
      class synchronous_load_claim
      {
      public:


         enum enum_state { e_state_queued, e_state_running, e_state_done, e_state_abandoned };


         std::mutex m_mutex;
         std::condition_variable m_condition;
         enum_state m_estate = e_state_queued;


         bool begin()
         {

            std::lock_guard lock(m_mutex);

            if (m_estate == e_state_abandoned)
            {

               return false;

            }

            m_estate = e_state_running;

            return true;

         }


         void end()
         {

            {

               std::lock_guard lock(m_mutex);

               m_estate = e_state_done;

            }

            m_condition.notify_all();

         }


         // False when the time ran out before the job started: it never will. A job under
         // way owns the image until it ends, so it is waited for.
         bool wait_or_abandon(const ::veru::time & timeout)
         {

            std::unique_lock lock(m_mutex);

            auto done = [this]() { return m_estate == e_state_done; };

            if (m_condition.wait_for(lock, std::chrono::seconds(timeout.m_iSecond) + std::chrono::nanoseconds(timeout.m_iNanosecond), done))
            {

               return true;

            }

            if (m_estate == e_state_queued)
            {

               m_estate = e_state_abandoned;

               return false;

            }

            m_condition.wait(lock, done);

            return true;

         }


      };


   } // namespace


   image_context::image_context() = default;


   image_context::~image_context() = default;


   void image_context::initialize(::particle * pparticleOwner)
   {

      ::image::image_context::initialize(pparticleOwner);

      m_pmanagerUrlLoad = ::pointer < ::handler_manager >::adopt(new ::single_threaded_handler_manager());

      m_pmanagerLocalLoad = ::pointer < ::handler_manager >::adopt(new ::single_threaded_handler_manager());

      if (!m_pmanagerUrlLoad || !m_pmanagerLocalLoad)
      {

         throw ::exception(::error_failed);

      }

      m_pmanagerUrlLoad->initialize(this, "imaging_load_image", 1);

      m_pmanagerLocalLoad->initialize(this, "imaging_load_image", 1);

   }


   void image_context::destroy()
   {

      for (auto pmanager : { &m_pmanagerUrlLoad, &m_pmanagerLocalLoad })
      {

         if (*pmanager)
         {

            (*pmanager)->finalize();

            pmanager->release();

         }

      }

      ::image::image_context::destroy();

   }


   bool image_context::is_url_path(const ::scoped_string & scopedstrPath)
   {

      auto starts_with = [&scopedstrPath](const char * pszPrefix)
      {

         auto p = scopedstrPath.begin();

         for (; *pszPrefix; pszPrefix++, p++)
         {

            if (p >= scopedstrPath.end())
            {

               return false;

            }

            char ch = *p;

            if (ch >= 'A' && ch <= 'Z')
            {

               ch = (char) (ch - 'A' + 'a');

            }

            if (ch != *pszPrefix)
            {

               return false;

            }

         }

         return true;

      };

      return starts_with("http:/") || starts_with("https:/");

   }


   void image_context::_load_image(::image::image * pimage, const ::payload & payload, const ::image::load_options & loadoptions)
   {

      auto pjob = ::pointer < ::image::load_image >::adopt(new ::image::load_image(this));

      pjob->initialize(this);

      pjob->m_pimage = pimage;

      ::image::mark_failed(pimage);

      pjob->m_payload = payload;

      pjob->m_callback = loadoptions.callback;

      pimage->m_bCreateHelperMaps = loadoptions.create_helper_maps;

      bool bUrl = is_url_path(payload.as_file_path());

      auto pmanager = bUrl ? m_pmanagerUrlLoad.get() : m_pmanagerLocalLoad.get();

      const ::veru::time timeout = bUrl ? m_timeUrlLoadTimeout : m_timeLocalLoadTimeout;

      if (!loadoptions.sync)
      {

         ::function < void() > procedure;

         procedure.set_subparticle(pjob, timeout);

         pmanager->handle_asynchronously(procedure);

         return;

      }

      if (pmanager->is_current_thread())
      {

         pjob->run();

         return;

      }

      // Posted like the others, so that loads of one queue never overlap; the caller waits.
      auto pclaim = std::make_shared < synchronous_load_claim >();

      pmanager->handle_asynchronously(::procedure_of([pjob, pclaim]() mutable
         {

            if (!pclaim->begin())
            {

               return;

            }

            pjob->run();

            // The caller goes on once the claim ends, and may let the context go at once: the
            // queue's hold on the job, and through it on the context, goes first.
            pjob.release();

            pclaim->end();

         }));

      if (pclaim->wait_or_abandon(timeout))
      {

         return;

      }

      pimage->m_estatus = ::error_wait_timeout;

      ::particle::global_trace_warning_format("Image load timed out: %s", payload.as_file_path().c_str());

      pjob->m_callback(pimage);

   }


} // namespace imaging_wic
