#include "../node_windows/node/windows_registration_rows.h"
#include "operating_ambient_windows/node/node.h"

#include "veru/factory/factory.h"
#include "veru/file/link.h"

#include <gtest/gtest.h>


void operating_ambient_windows_factory(::factory::factory * pfactory);


TEST(OperatingAmbientWindows, RegistrationReplacesTheWindowsNodeWithItsOwn)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   ::operating_ambient_windows_factory(pfactory);

   auto pnode = pfactory->create < ::platform::node >(nullptr);

   ASSERT_TRUE(pnode);

   EXPECT_NE(dynamic_cast < ::operating_ambient_windows::node * >(pnode.m_p), nullptr);

   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::file::link >())) << "the node component's items are there too";

   for (const auto & row : ::windows_registration_test::lower_layer_rows())
   {

      EXPECT_EQ(::windows_registration_test::implementation_in(pfactory, row.m_pszInterface), row.m_pszImplementation) << row.m_pszInterface;

   }

}
