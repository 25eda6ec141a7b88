#include "veru/factory/factory.h"
#include "veru/platform/factory_registration.h"


void crypto_openssl_factory(::factory::factory * pfactory);
void folder_zip_factory(::factory::factory * pfactory);


namespace
{


   // The real cryptography and ZIP folder components, which the matter updates verify and
   // expand their packages with.
   ::factory_registration g_factoryregistrationaAuraTest[] =
   {
      { "crypto_openssl", &crypto_openssl_factory, nullptr },
      { "folder_zip", &folder_zip_factory, nullptr },
   };


   const bool g_bAuraTestComponentsLinked = []
   {
      for (auto & factoryregistration : g_factoryregistrationaAuraTest)
      {
         ::link_factory_registration(&factoryregistration);
      }
      return true;
   }();


} // namespace
