#pragma once


#include "apex/api/api_client_base.h"


struct critical_section;
class memory;
class payload;
class property_set;


// Holds one configured API object and forwards requests to it, creating and starting it on
// first use; a start that fails leaves none, so the next request starts over.
class api_client :
   public ::api_client_base
{
public:


   ::pointer < ::api > m_papi;
   ::string m_strImplementation;
   ::string m_strStart;
   ::file::path m_pathProfile;
   ::string m_strService;
   // Requests may come from several threads (the geographic department's lookups): making,
   // starting and dropping the API object happen under it, the request itself outside.
   ::critical_section * m_pcriticalsectionApi = nullptr;


   api_client();
   ~api_client() override;


   virtual void set_api(const ::scoped_string & scopedstrImplementation, const ::scoped_string & scopedstrService, const ::scoped_string & scopedstrStart, const ::file::path & pathProfile);
   virtual void defer_api(const ::scoped_string & scopedstrRequest, ::property_set & set);
   virtual ::payload api_get_payload(const ::scoped_string & scopedstrRequest, ::property_set & set);
   virtual ::memory api_get_memory(const ::scoped_string & scopedstrRequest, ::property_set & set);

   // A request to the address with its arguments, answered as a payload.
   ::payload call_api(const ::scoped_string & scopedstrAddress, ::property_set & set);


protected:


   ::pointer < ::api > started_api(const ::scoped_string & scopedstrRequest, ::property_set & set);


};
