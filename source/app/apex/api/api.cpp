#include "apex/api/api.h"

#include "veru/exception/interface_only.h"
#include "veru/file/path.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"


void api_start_handover::on_api_start_handover(::api_client * papiclient, const ::scoped_string & scopedstrRequest, ::property_set & set)
{

}


api::api() = default;


api::~api() = default;


void api::initialize_api(::api_client * papiclient, const ::file::path & pathProfile, const ::scoped_string & scopedstrStart)
{

}


::string api::get_account_name()
{

   return {};

}


void api::set_profiles_folder(const ::file::path & pathProfiles)
{

}


void api::defer_start_api()
{

}


::payload api::get_payload(const ::scoped_string & scopedstrRequest, ::property_set & set)
{

   throw ::interface_only();

}


::memory api::get_memory(const ::scoped_string & scopedstrRequest, ::property_set & set)
{

   throw ::interface_only();

}
