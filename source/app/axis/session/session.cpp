#include "axis/session/session.h"

#include "apex/system/system.h"
#include "aura/system/system.h"
#include "axis/session/profile_record.h"
#include "axis/session/request_record.h"
#include "axis/session/service.h"
#include "veru/file/directory_context.h"
#include "veru/file/path.h"
#include "veru/message/action_context.h"
#include "veru/platform/application.h"
#include "veru/signal/manager.h"
#include "veru/property/property_set.h"


namespace axis
{


   session::session()
   {

   }


   session::~session()
   {

      trace_information_format("axis::session::~session()");

   }


   void session::initialize(::particle * pparticle)
   {

      ::aura::session::initialize(pparticle);

      m_bClosing = true;

      m_bStartFirst = false;

      auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

      m_bStartSecond = psystem ? psystem->session_start_flag() : true;

      m_papplicationCurrent.release();

      m_pparticleLayerSecond.release();

      m_bFlagSet = true;

      m_llStartCounter = 0;

      m_bAfterPayload = false;

   }


   void session::process_init()
   {

      trace_information_format("axis::session::process_init");

      ::aura::session::process_init();

      trace_information_format("axis::session::process_init success");

   }


   void session::term3()
   {

      ::aura::session::term3();

      // A counted release never throws here.
      m_pservice.release();

   }


   bool session::check_application(const ::string & strAppId, bool bFlag)
   {

      for (auto pszKey : { "install", "uninstall" })
      {

         if (::aura::system::find_counting_property(properties(), pszKey))
         {

            return true;

         }

      }

      if (!m_pservice)
      {

         return false;

      }

      return m_pservice->check_application(strAppId, bFlag);

   }


   ::axis::service * session::get_axis_service()
   {

      return m_pservice;

   }


   void session::set_profile_folder(::axis::profile_record * pprofilerecord)
   {

      auto pdirectorycontext = m_pcontext ? m_pcontext->get_directory_context() : nullptr;

      if (pdirectorycontext)
      {

         auto pathProfile = pdirectorycontext->base_folder("") / "profile" / pprofilerecord->m_strName;

         if (pathProfile != pprofilerecord->m_pathTarget)
         {

            pprofilerecord->m_pathTarget = pathProfile;

         }

         pdirectorycontext->set_profile_folder(pprofilerecord->m_pathTarget);

      }

      // A copy: an application may leave the session while it hears the change.
      auto applicationa = m_applicationa;

      for (auto & papplication : applicationa)
      {

         if (auto pmanager = dynamic_cast < ::manager * >(papplication.m_p))
         {

            pmanager->signal(::atom(1, e_signal_profile_folder), ::action_context());

         }

      }

   }


   long long session::query_path(const ::file::path & path, bool bA, bool bB)
   {

      if (!m_pservice)
      {

         return 0;

      }

      return m_pservice->query_path(path, bA, bB);

   }


   void session::complete_request(::axis::request_record * prequestrecord)
   {

      constexpr long long llErrorFailed = -2147483648LL;

      constexpr long long llRefused = -2147476637LL;

      prequestrecord->m_llStatus = prequestrecord->m_bGranted ? llErrorFailed : llRefused;

   }


} // namespace axis
