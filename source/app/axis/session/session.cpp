#include "axis/session/session.h"

#include "aura/system/system.h"
#include "axis/session/request_record.h"
#include "axis/session/service.h"
#include "veru/file/path.h"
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
