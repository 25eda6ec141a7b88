#include "apex/simpledb/remote_answer.h"

#include "veru/base64/base64.h"
#include "veru/datetime/datetime.h"
#include "veru/file/file_context.h"
#include "veru/memory/memory.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/application.h"
#include "veru/platform/http.h"
#include "veru/property/property_set.h"


namespace
{


   constexpr const char * REMOTE_LOAD_PATH = "/api/account/str_set_load";

   constexpr long long REMOTE_LOAD_TIME_WINDOW = 5;


   // The first line without its end, and the rest after it (CR LF counts as one end).
   void split_remote_first_line(const ::string & str, ::string & strLine, ::string & strRest)
   {

      auto p = str.begin();

      while (p < str.end() && *p != '\r' && *p != '\n') p++;

      strLine = ::string(str.begin(), p - str.begin());

      if (p + 1 < str.end() && p[0] == '\r' && p[1] == '\n')
      {

         p += 2;

      }
      else if (p < str.end())
      {

         p++;

      }

      strRest = ::string(p, str.end() - p);

   }


} // namespace


namespace simpledb
{


   bool read_remote_load_answer(const ::scoped_string & scopedstrAnswer, ::posix_time timeNow, ::memory & memory)
   {

      ::string strAnswer(scopedstrAnswer);

      if (strAnswer.is_empty())
      {

         return false;

      }

      ::string strLine;

      ::string strRest;

      split_remote_first_line(strAnswer, strLine, strRest);

      ::string strPrefix = ::string(REMOTE_LOAD_PATH) + ":";

      if (!::string::begins_ci_eat(strLine, strPrefix))
      {

         return false;

      }

      auto pdatetime = ::pointer < ::datetime::datetime >::adopt(new ::datetime::datetime());

      auto timeService = pdatetime->to_posix_time(nullptr, strLine, 0, { 0, 0 });

      auto iDifference = timeService - timeNow;

      if (iDifference > REMOTE_LOAD_TIME_WINDOW || iDifference < -REMOTE_LOAD_TIME_WINDOW)
      {

         return false;

      }

      ::base64 base64;

      ::memory memoryValue;

      if (!base64.decode_to_memory(memoryValue, strRest))
      {

         return false;

      }

      memory = memoryValue;

      return true;

   }


   long long get_account_service_status(::particle * pparticle, const ::string & strUrl, ::string & strAnswer)
   {

      ::property_set set;

      try
      {

         pparticle->m_pcontext->get_file_context()->http_service()->get_with_properties(strAnswer, ::url::parsed_url(strUrl), set, { 300, 0 });

      }
      catch (...)
      {

         return -1;

      }

      auto pproperty = set.find_property("get_status");

      return pproperty ? pproperty->as_int64() : 0;

   }


   bool get_account_service_text(::particle * pparticle, const ::string & strUrl, ::string & strAnswer)
   {

      return get_account_service_status(pparticle, strUrl, strAnswer) >= 0;

   }


} // namespace simpledb
