#include "apex/api/api_client.h"

#include "apex/api/api.h"
#include "veru/exception/throw_exception.h"
#include "veru/memory/memory.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload/payload.h"
#include "veru/property/property_set.h"


api_client::api_client()
{

   ::new_critical_section(&m_pcriticalsectionApi);

}


api_client::~api_client()
{

   ::delete_critical_section(m_pcriticalsectionApi);

}


void api_client::set_api(const ::scoped_string & scopedstrImplementation, const ::scoped_string & scopedstrService, const ::scoped_string & scopedstrStart, const ::file::path & pathProfile)
{

   m_strImplementation = scopedstrImplementation;

   m_strService = scopedstrService;

   m_strStart = scopedstrStart;

   m_pathProfile = pathProfile;

}


void api_client::defer_api(const ::scoped_string & scopedstrRequest, ::property_set & set)
{

   if (m_papi)
   {

      if (m_papi->m_bReady)
      {

         return;

      }

      if (m_papi->m_bOwnedByClient)
      {

         m_papi->on_api_start_handover(this, scopedstrRequest, set);

         return;

      }

   }
   else
   {

      m_papi = create_api(m_strImplementation, m_strService);

   }

   if (m_pathProfile.is_empty())
   {

      m_pathProfile = context_base_folder() / "api" / m_strImplementation;

   }

   try
   {

      m_papi->initialize_api(this, m_pathProfile, m_strStart);

   }
   catch (...)
   {

      m_papi.release();

      ::throw_plain_exception();

   }

   if (m_papi->m_bReady)
   {

      return;

   }

   try
   {

      m_papi->defer_start_api();

   }
   catch (...)
   {

      // A failed deferred start is no error to the caller: the next request starts over.
      m_papi.release();

   }

}


::pointer < ::api > api_client::started_api(const ::scoped_string & scopedstrRequest, ::property_set & set)
{

   ::critical_section_lock lock(&m_pcriticalsectionApi);

   defer_api(scopedstrRequest, set);

   if (!m_papi)
   {

      ::throw_exception(::error_failed);

   }

   return m_papi;

}


::payload api_client::api_get_payload(const ::scoped_string & scopedstrRequest, ::property_set & set)
{

   return started_api(scopedstrRequest, set)->get_payload(scopedstrRequest, set);

}


::memory api_client::api_get_memory(const ::scoped_string & scopedstrRequest, ::property_set & set)
{

   return started_api(scopedstrRequest, set)->get_memory(scopedstrRequest, set);

}


::payload api_client::call_api(const ::scoped_string & scopedstrAddress, ::property_set & set)
{

   return api_get_payload(scopedstrAddress, set);

}
