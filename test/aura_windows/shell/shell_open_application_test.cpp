#include "../../apex/system/apex_system_fixture.h"

#include "aura/application/application.h"
#include "aura_windows/shell/shell_open.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#include <string>


void aura_windows_factory(::factory::factory * pfactory);


TEST(AuraWindowsShellOpenApplication, TheApplicationMakesTheRegisteredServerKeepsItAndEndsIt)
{

   auto psystem = ::pointer < ::apex_test::counting_system >::adopt(new ::apex_test::counting_system());

   auto papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

   psystem->set_application(papplication);

   std::string strMessage;

   try
   {

      papplication->create_shell_open();

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   EXPECT_EQ(strMessage, "No factory for type : 'shell_open'");

   ::aura_windows_factory(psystem->m_pfactoryProcess);

   EXPECT_TRUE(papplication->create_shell_open());

   auto pshellopen = dynamic_cast < ::aura_windows::shell_open * >(papplication->m_pshellopen.m_p);

   ASSERT_NE(pshellopen, nullptr);

   EXPECT_NE(pshellopen->m_idInstance, 0u);

   ::pointer < ::aura_windows::shell_open > pshellopenHeld(pshellopen);

   papplication->term_application();

   EXPECT_FALSE(papplication->m_pshellopen);

   EXPECT_EQ(pshellopenHeld->m_idInstance, 0u) << "the server's instance ended with the application";

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

}
