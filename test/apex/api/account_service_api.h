#pragma once


#include "apex/api/api.h"


namespace api_test
{


   // The account service's API as a component built into the test program ("api" / "zv8"):
   // a request is a GET of the address, its arguments and those under "post" in the query,
   // through the application's HTTP client; only a 2xx answer is read, as JSON.
   class account_service_api :
      public ::api
   {
   public:


      void initialize_api(::api_client * papiclient, const ::file::path & pathProfile, const ::scoped_string & scopedstrStart) override;
      ::payload get_payload(const ::scoped_string & scopedstrRequest, ::property_set & set) override;


   };


} // namespace api_test
