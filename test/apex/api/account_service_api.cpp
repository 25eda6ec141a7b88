#include "account_service_api.h"

#include "apex/simpledb/remote_answer.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/url_coding.h"
#include "veru/platform/factory_registration.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"


namespace
{


   void append_api_query(::string & strQuery, const ::property_set & set)
   {

      for (::collection::index i = 0; i < set.get_count(); i++)
      {

         auto & property = set.property_at(i);

         if (property.name().as_string() == "post")
         {

            continue;

         }

         strQuery += (strQuery.is_empty() ? "?" : "&") + property.name().as_string() + "=" + ::url::encode(property.as_string());

      }

   }


} // namespace


void api_zv8_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::api_test::account_service_api, ::api >();

}


namespace
{


   ::factory_registration g_registrationApiZv8{ "api_zv8", &api_zv8_factory, nullptr };


   const bool g_bApiZv8Linked = []
   {
      ::link_factory_registration(&g_registrationApiZv8);
      return true;
   }();


} // namespace


namespace api_test
{


   void account_service_api::initialize_api(::api_client * papiclient, const ::file::path & pathProfile, const ::scoped_string & scopedstrStart)
   {

      m_bReady = true;

   }


   ::payload account_service_api::get_payload(const ::scoped_string & scopedstrRequest, ::property_set & set)
   {

      ::string strQuery;

      append_api_query(strQuery, set);

      if (auto ppropertyPost = set.find_property("post"))
      {

         append_api_query(strQuery, ppropertyPost->held_property_set());

      }

      ::string strAnswer;

      auto iStatus = ::simpledb::get_account_service_status(this, ::string(scopedstrRequest) + strQuery, strAnswer);

      if (iStatus < 200 || iStatus >= 300)
      {

         throw ::exception(::error_failed);

      }

      ::payload payload;

      payload.parse_network_payload(strAnswer);

      return payload;

   }


} // namespace api_test
