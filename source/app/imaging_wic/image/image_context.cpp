#include "imaging_wic/image/image_context.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler_manager/single_threaded_handler_manager.h"
#include "veru/image/image.h"
#include "veru/image/load_image.h"
#include "veru/synchronization/happening.h"
#include "veru/task/time.h"


namespace imaging_wic
{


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

      ::veru::time timeout{ bUrl ? s_iUrlTimeoutSeconds : s_iLocalTimeoutSeconds, 0 };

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
      auto phappening = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

      pmanager->handle_asynchronously(::procedure_of([pjob, phappening]()
         {

            pjob->run();

            phappening->set_happening();

         }));

      phappening->_timed_wait(timeout);

   }


} // namespace imaging_wic
