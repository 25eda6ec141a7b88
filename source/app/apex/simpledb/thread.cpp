#include "apex/simpledb/thread.h"

#include "apex/networking/service_address.h"

#include "apex/simpledb/remote_answer.h"
#include "apex/simpledb/server.h"
#include "apex/simpledb/storage.h"
#include "veru/base64/base64.h"
#include "veru/component/implementation_list.h"
#include "veru/datetime/sleep.h"
#include "veru/file/file_context.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/block.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/application.h"
#include "veru/platform/http.h"
#include "veru/property/property_set.h"


namespace simpledb
{


   ::string account_service_url(::platform::application * papplication, const ::scoped_string & scopedstrPath)
   {

      auto strUrl = ::service_address(papplication, "account_service", scopedstrPath);

      // Keys and values travel in the query: only over HTTPS.
      if (!::string::begins_ci(strUrl, ::string("https://")))
      {

         return {};

      }

      return strUrl;

   }


   thread::thread()
   {

      m_id = ::atom("simpledb::thread");

   }


   thread::~thread() = default;


   bool thread::send(::simpledb::queue_item * pitem)
   {

      ::base64 base64;

      auto strValue = base64.encode_to_string(::block(pitem->m_memory.data(), pitem->m_memory.size()));

      auto strUrl = account_service_url(m_pcontext, "/api/account/str_set_save");

      strUrl += "?key=" + ::implementation_list::percent_encode(pitem->m_strKey);

      strUrl += "&value=" + ::implementation_list::percent_encode(strValue);

      ::string strAnswer;

      return get_account_service_text(this, strUrl, strAnswer);

   }


   void thread::send_next()
   {

      ::critical_section_lock lock(&m_pcriticalsectionQueue);

      ::pointer < ::simpledb::queue_item > pitem;

      auto etake = take_next(pitem);

      if (etake == e_take_empty)
      {

         lock.unlock();

         ::task_sleep({ 0, 300'000'000 });

         return;

      }

      if (etake == e_take_skipped)
      {

         return;

      }

      bool bSent = false;

      try
      {

         bSent = send(pitem);

      }
      catch (...)
      {

      }

      if (!bSent)
      {

         trace_warning_format("simpledb::thread: the value of \"%s\" was not sent", pitem->m_strKey.c_str());

         ::task_sleep({ 0, 500'000'000 });

      }

   }


   bool thread::run()
   {

      set_thread_name("database");

      try
      {

         // A storage that has let go of its server has nothing to send for.
         while (task_get_run() && m_pstorage && m_pstorage->m_pserver)
         {

            if (account_service_url(m_pcontext, "").is_empty())
            {

               ::task_sleep({ 5, 0 });

               continue;

            }

            send_next();

         }

      }
      catch (...)
      {

      }

      if (m_pstorage)
      {

         m_pstorage->detach_remote_writer(this);

      }

      return true;

   }


   void thread::finish_and_wait()
   {

      ::simpledb::finish_and_wait(this);

   }


} // namespace simpledb
