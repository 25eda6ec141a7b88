#include "test_components.h"

#include "veru/factory/factory.h"
#include "veru/platform/factory_registration.h"


namespace factory_test
{


   int g_iDuplicateCalls = 0;


} // namespace factory_test


namespace
{


   void node_windows_factory(::factory::factory * pfactory)
   {

      pfactory->add_factory_item < ::factory_test::windows_node, ::factory_test::node_interface >();

   }


   void first_duplicate_factory(::factory::factory * pfactory)
   {

      ::factory_test::g_iDuplicateCalls = 1;

   }


   void second_duplicate_factory(::factory::factory * pfactory)
   {

      ::factory_test::g_iDuplicateCalls = 2;

   }


   void case_component_factory(::factory::factory * pfactory)
   {

   }


   ::factory_registration g_factoryregistrationaPlatform[] =
   {
      { "node_windows", &node_windows_factory, nullptr },
      { "duplicate_component", &first_duplicate_factory, nullptr },
      { "duplicate_component", &second_duplicate_factory, nullptr },
      { "Case_Component", &case_component_factory, nullptr },
   };


   const bool g_bPlatformLinked = []
   {
      for (auto & factoryregistration : g_factoryregistrationaPlatform)
      {
         ::link_factory_registration(&factoryregistration);
      }
      return true;
   }();


} // namespace
