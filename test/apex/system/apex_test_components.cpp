#include "apex_test_components.h"

#include "veru/factory/factory.h"
#include "veru/platform/factory_registration.h"


void crypto_openssl_factory(::factory::factory * pfactory);
void folder_zip_factory(::factory::factory * pfactory);


namespace apex_test
{


   bool g_bNetworkingImplemented = false;


} // namespace apex_test


namespace
{


   void test_networking_factory(::factory::factory * pfactory)
   {

      if (::apex_test::g_bNetworkingImplemented)
      {

         pfactory->add_factory_item < ::apex_test::test_networking, ::networking::networking >();

      }

   }


   // The real cryptography and ZIP folder components, and the networking one of these tests
   // under the component's own name.
   ::factory_registration g_factoryregistrationaApexTest[] =
   {
      { "crypto_openssl", &crypto_openssl_factory, nullptr },
      { "folder_zip", &folder_zip_factory, nullptr },
      { "networking_bsd", &test_networking_factory, nullptr },
   };


   const bool g_bApexTestComponentsLinked = []
   {
      for (auto & factoryregistration : g_factoryregistrationaApexTest)
      {
         ::link_factory_registration(&factoryregistration);
      }
      return true;
   }();


} // namespace
