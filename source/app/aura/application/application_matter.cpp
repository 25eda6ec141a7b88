#include "aura/application/application.h"

#include "veru/file/file_context.h"
#include "veru/http/context.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property_set.h"
#include "veru/sockets/http_session.h"


namespace aura
{


   namespace
   {


      constexpr int MATTER_SESSION_PAUSE_MILLISECONDS = 200;


   } // namespace


   ::string application::matter_archive_name(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle)
   {

      ::string strLocale(scopedstrLocale), strStyle(scopedstrStyle);

      auto strPackage = strLocale.is_empty() ? strStyle : (strStyle.is_empty() ? strLocale : strLocale + "/" + strStyle);

      return ::string(scopedstrRoot) + "/_matter/" + ::string(scopedstrRelative) + "/" + strPackage + ".zip";

   }


   bool application::update_appmatter(::pointer < ::sockets::http_session > & psession, const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle)
   {

      // The caller's session stands in for the held one for this package and goes back to the
      // caller, opened or not, also when the update throws.
      m_psessionMatter = psession;

      bool bUpdated = false;

      try
      {

         bUpdated = update_appmatter(scopedstrRoot, scopedstrRelative, scopedstrLocale, scopedstrStyle);

      }
      catch (...)
      {

         psession = m_psessionMatter;

         m_psessionMatter.release();

         throw;

      }

      psession = m_psessionMatter;

      m_psessionMatter.release();

      return bUpdated;

   }


   bool application::prepare_matter_transfer(const ::scoped_string & scopedstrAddress)
   {

      return m_psessionMatter || open_matter_session(m_psessionMatter, scopedstrAddress);

   }


   bool application::open_matter_session(::pointer < ::sockets::http_session > & psession, const ::scoped_string & scopedstrAddress)
   {

      auto pfilecontext = get_file_context();

      auto phttp = dynamic_cast < ::http::context * >(m_phttp ? m_phttp.m_p : (pfilecontext ? pfilecontext->http_service() : nullptr));

      if (!phttp)
      {

         return false;

      }

      ::url::parsed_url url(scopedstrAddress);

      // Bounded: an unreachable service must not hold the calling thread for ever.
      for (int iAttempt = 0; iAttempt < MATTER_SESSION_ATTEMPTS; iAttempt++)
      {

         if (iAttempt > 0 && !matter_retry_sleep(MATTER_SESSION_PAUSE_MILLISECONDS))
         {

            trace_information_format("update_appmatter: the task is finishing; no session was opened");

            return false;

         }

         ::property_set set;

         if (phttp->open(psession, url, set, ""))
         {

            return true;

         }

      }

      if (psession)
      {

         psession->finalize();

         psession.release();

      }

      trace_information_format("update_appmatter: no session opened after %d attempts", MATTER_SESSION_ATTEMPTS);

      return false;

   }


   ::string & application::matter_text_without_session(::string & strText, const ::scoped_string & scopedstrFolder, const ::scoped_string & scopedstrName)
   {

      return get_matter_text(strText, scopedstrFolder, scopedstrName);

   }


} // namespace aura
