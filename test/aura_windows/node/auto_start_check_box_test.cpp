#include "../../apex/system/apex_system_fixture.h"
#include "../../node_windows/registry/registry_scratch.h"

#include "apex_windows/node/node.h"
#include "aura/application/application.h"
#include "veru/handler/topic.h"
#include "veru/message/check.h"
#include "veru/user/control/check_box.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>


namespace
{


   constexpr unsigned long long USER_ACTION = 1ull << 20;


   void send_check_box_topic(::aura::application * papplication, long long iId, ::user::check_box * pcheckbox, unsigned long long uFlags)
   {

      auto ptopic = ::pointer < ::topic >::adopt(new ::topic(::atom(1, iId)));

      ptopic->m_pparticleElement = pcheckbox;

      ptopic->m_actioncontext.m_uFlags = uFlags;

      papplication->handle_topic(ptopic, nullptr);

   }


   // The current user's Run value of the name; empty and not found when there is none.
   std::wstring run_value(const wchar_t * pwszName, bool & bFound)
   {

      DWORD dwType = 0;

      std::vector < unsigned char > bytes;

      bFound = registry_test::stored_value(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", pwszName, dwType, bytes);

      return bFound ? registry_test::text_of(bytes) : std::wstring();

   }


} // namespace


TEST(AuraAutoStart, TheCheckBoxWritesAndRemovesTheUsersRunValueAndReadsItBack)
{

   registry_test::registry_scratch scratch;

   ASSERT_TRUE(scratch.redirected());

   ::apex_test::apex_system_fixture fixture;

   fixture.m_psystem->m_pnode = ::pointer < ::apex_windows::node >::adopt(new ::apex_windows::node());

   auto papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());

   papplication->m_strAppId = "vestrel/auto_start_test";

   auto pcheckbox = ::pointer < ::user::check_box >::adopt(new ::user::check_box());

   pcheckbox->m_id = ::atom("user_auto_start_checkbox");

   pcheckbox->set_check(::user::e_check_checked, {});

   send_check_box_topic(papplication, 1073741833, pcheckbox, USER_ACTION);

   wchar_t wszModule[MAX_PATH] = {};

   ::GetModuleFileNameW(nullptr, wszModule, MAX_PATH);

   bool bFound = false;

   EXPECT_EQ(run_value(L"vestrel/auto_start_test", bFound), L"\"" + std::wstring(wszModule) + L"\" --auto_start=1");

   ASSERT_TRUE(bFound);

   pcheckbox->set_check(::user::e_check_unchecked, {});

   send_check_box_topic(papplication, 1073741824, pcheckbox, 0);

   EXPECT_EQ(pcheckbox->echeck(), ::user::e_check_checked) << "the value is there: the box is ticked";

   pcheckbox->set_check(::user::e_check_unchecked, {});

   send_check_box_topic(papplication, 1073741833, pcheckbox, USER_ACTION);

   run_value(L"vestrel/auto_start_test", bFound);

   EXPECT_FALSE(bFound) << "unticked: the value goes";

   send_check_box_topic(papplication, 1073741824, pcheckbox, 0);

   EXPECT_EQ(pcheckbox->echeck(), ::user::e_check_unchecked);

   pcheckbox->finalize();

   fixture.m_psystem->m_pnode.release();

}
