#include "apex/session/session.h"

#include "apex/context/context.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/file_name.h"
#include "veru/handler/request.h"
#include "veru/object/pointer.h"
#include "veru/payload_text/url_coding.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"

#include <cstring>


namespace apex
{


   namespace
   {


      // The parts of an "app://" link: the application id and the decoded path under it.
      struct app_link_t
      {

         ::string m_strAppId;
         ::string m_strPath;

      };


      [[noreturn]] void throw_file_handler_refusal()
      {

         ::throw_exception_with_message("filehandler");

      }


      // The query goes first; the scheme must be exactly "app", and the path must stay under
      // the application's root once decoded ("%00" would cut the decoded text short).
      app_link_t parse_app_link(const ::string & strFile)
      {

         ::string strLink(strFile);

         if (auto pszQuery = ::strchr(strLink.c_str(), '?'))
         {

            strLink = ::string(strLink.c_str(), pszQuery - strLink.c_str());

         }

         const char * psz = strLink.c_str();

         if (::strncmp(psz, "app://", 6) != 0)
         {

            throw_file_handler_refusal();

         }

         psz += 6;

         auto pszPath = ::strchr(psz, '/');

         app_link_t link;

         link.m_strAppId = pszPath ? ::string(psz, pszPath - psz) : ::string(psz);

         ::string strEncoded(pszPath ? pszPath : "");

         if (::strstr(strEncoded.c_str(), "%00"))
         {

            throw_file_handler_refusal();

         }

         try
         {

            link.m_strPath = ::url::decode(strEncoded);

         }
         catch (const ::exception &)
         {

            throw_file_handler_refusal();

         }

         if (link.m_strPath.length() > 0 && link.m_strPath[0] == '/')
         {

            link.m_strPath.erase(0, 1);

         }

         if (!::file::is_path_under_root(link.m_strPath))
         {

            throw_file_handler_refusal();

         }

         return link;

      }


   } // namespace


   bool session::is_known_application_id(const ::string & strAppId)
   {

      if (strAppId.is_empty())
      {

         return false;

      }

      if (find_application_by_id(strAppId))
      {

         return true;

      }

      auto psystem = ::platform::current_system();

      return psystem && psystem->m_papplication && psystem->m_papplication->m_strAppId == strAppId;

   }


   bool session::open_by_file_handler(::request * prequest)
   {

      auto link = parse_app_link(prequest->m_payloadFile.as_string());

      // A link from the command line or another program must not pick what gets created.
      if (!is_known_application_id(link.m_strAppId))
      {

         return false;

      }

      prequest->m_payloadFile = link.m_strPath;

      // Held while its request runs: the session's end may let it go from another thread.
      ::pointer < ::platform::application > papplication(get_application(link.m_strAppId, true, prequest));

      if (!papplication)
      {

         return false;

      }

      if (auto pcontext = dynamic_cast < ::apex::context * >(papplication.m_p))
      {

         pcontext->request(prequest);

      }
      else
      {

         papplication->on_request(prequest);

      }

      return true;

   }


   bool session::open_path_by_file_handler(const ::scoped_string & scopedstrPath, ::request * prequest)
   {

      auto prequestNew = ::pointer < ::request >::initialize_new(this, new ::request());

      prequestNew->m_payloadFile = ::string(scopedstrPath);

      if (prequest && prequest != prequestNew)
      {

         prequestNew->m_pobjectCreator = prequest->m_pobjectCreator;

      }

      return open_by_file_handler(prequestNew);

   }


} // namespace apex
