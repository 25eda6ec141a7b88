#include "apex/context/context.h"

#include "veru/datetime/sleep.h"
#include "veru/file/path.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/payload_text/url_coding.h"
#include "veru/platform/http.h"
#include "veru/platform/system.h"
#include "veru/property/property_set.h"


namespace
{


   constexpr const char * BUILD_INSTALLER_SERVICE_PATH = "api/qvzignition";

   constexpr int BUILD_QUERY_ATTEMPTS = 11;


   bool is_build_text_blank(char ch)
   {

      return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

   }


   bool is_success_answer(const ::property_set & set)
   {

      auto pproperty = set.find_property("http_status_code");

      auto iStatus = pproperty ? pproperty->as_int64() : 0;

      return iStatus >= 200 && iStatus < 300;

   }


   // One enclosing pair of single or double quotes off, then blanks off both ends, until a
   // pass changes nothing. The ends move over the text: an answer of a million quotes is
   // one sweep, not a copy a pair.
   ::string cleaned_build_text(const ::string & str)
   {

      auto pBegin = str.begin();

      auto pEnd = str.end();

      while (true)
      {

         auto pBeginBefore = pBegin;

         auto pEndBefore = pEnd;

         if (pEnd - pBegin >= 2 && (*pBegin == '\'' || *pBegin == '"') && pEnd[-1] == *pBegin)
         {

            pBegin++;

            pEnd--;

         }

         while (pBegin < pEnd && is_build_text_blank(*pBegin)) pBegin++;

         while (pEnd > pBegin && is_build_text_blank(pEnd[-1])) pEnd--;

         if (pBegin == pBeginBefore && pEnd == pEndBefore)
         {

            return ::string(pBegin, pEnd - pBegin);

         }

      }

   }


} // namespace


namespace apex
{


   ::string context::get_latest_build(const ::scoped_string & scopedstrConfiguration, const ::scoped_string & scopedstrId)
   {

      ::string strConfiguration(scopedstrConfiguration);

      if (strConfiguration.is_empty())
      {

         auto psystem = ::platform::current_system();

         strConfiguration = psystem ? psystem->build_basis_text() : ::string("basis");

      }

      auto & strBuild = m_mapBuild[strConfiguration];

      if (!strBuild.is_empty())
      {

         return strBuild;

      }

      ::file::path pathBase(installer_server());

      pathBase = pathBase / BUILD_INSTALLER_SERVICE_PATH;

      // Both texts are encoded: an "&" in either must not add parameters to the query.
      auto strUrl = ::string(pathBase) + "/query?node=build&configuration=" + ::url::encode(strConfiguration) + "&id=" + ::url::encode(scopedstrId);

      for (int iAttempt = 1; iAttempt <= BUILD_QUERY_ATTEMPTS; iAttempt++)
      {

         ::string strAnswer;

         try
         {

            if (!m_phttp)
            {

               create_http();

            }

            ::property_set set;

            m_phttp->get_with_properties(strAnswer, ::url::parsed_url(strUrl), set, { 300, 0 });

            // An error page is no build, however long its text: the attempt failed.
            if (!is_success_answer(set))
            {

               strAnswer.clear();

            }

         }
         catch (...)
         {

            strAnswer.clear();

         }

         strAnswer = cleaned_build_text(strAnswer);

         if (strAnswer.length() == 19)
         {

            strBuild = strAnswer;

            return strAnswer;

         }

         wait_build_query_retry({ 0, iAttempt * 100'000'000LL });

      }

      return {};

   }


   void context::clear_build_cache()
   {

      m_mapBuild.clear();

   }


   void context::wait_build_query_retry(const ::veru::time & time)
   {

      ::sleep(time);

   }


} // namespace apex
