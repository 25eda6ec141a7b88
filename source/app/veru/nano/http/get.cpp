#include "veru/nano/http/get.h"

#include "veru/exception/interface_only.h"
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"
#include "veru/nano/nano.h"
#include "veru/platform/system.h"
#include "veru/property/property_set.h"

#include <cstring>


namespace nano
{


   namespace http
   {


      get::get() :
         m_url("")
      {

         properties();

      }


      get::~get() = default;


      void get::set_out_header(const ::scoped_string & scopedstrKey, const ::payload & payloadValue)
      {

         ::string strKey(scopedstrKey);

         strKey.make_lower();

         properties().get_or_add_property("out_header").as_property_set().set_property(::atom(strKey), payloadValue);

      }


      void get::set_response(long long iStatus, const void * p, long long iLength)
      {

         if (!m_pmemoryBody)
         {

            set_body_memory(nullptr);

         }

         m_pmemoryBody->set_size(iLength > 0 ? iLength : 0);

         if (p && iLength > 0 && p != m_pmemoryBody->data())
         {

            ::memcpy(m_pmemoryBody->data(), p, (size_t) iLength);

         }

         set_status(iStatus);

      }


      void get::append_body(const void * p, long long iLength)
      {

         if (!m_pmemoryBody)
         {

            set_body_memory(nullptr);

         }

         if (p && iLength > 0)
         {

            m_pmemoryBody->append(p, iLength);

         }

      }


      void get::set_status(long long iStatus)
      {

         properties().set_property("http_status_code", ::payload(iStatus));

      }


      bool get::only_headers()
      {

         auto ppropertyInHeader = properties().find_property("in_header");

         if (!ppropertyInHeader || ppropertyInHeader->get_type() != e_payload_property_set)
         {

            return false;

         }

         if (!ppropertyInHeader->held_property_set().find_property("only_headers"))
         {

            return false;

         }

         return is_property_true("only_headers");

      }


      void get::set_body_memory(::memory_file * pmemoryfile)
      {

         if (pmemoryfile)
         {

            m_pmemoryBody = pmemoryfile->get_memory();

            return;

         }

         m_pmemoryBody = ::pointer < ::memory >::adopt(new ::memory());

      }


      ::pointer < ::memory > get::body_memory()
      {

         return m_pmemoryBody;

      }


      bool get::run()
      {

         auto psystem = ::platform::current_system();

         auto pnano = psystem ? psystem->nano() : nullptr;

         auto phttp = pnano ? pnano->http(this) : nullptr;

         if (!phttp)
         {

            throw ::interface_only("no nano HTTP service");

         }

         phttp->perform(this);

         return true;

      }


   } // namespace http


} // namespace nano
