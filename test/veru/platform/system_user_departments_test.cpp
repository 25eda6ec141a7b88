#include "veru/color/color.h"
#include "veru/micro/user.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/windowing/windowing.h"

#include <gtest/gtest.h>


namespace
{


   class plain_windowing :
      public ::veru::windowing::windowing
   {
   };


} // namespace


TEST(SystemUserDepartments, TheBuiltInDepartmentIsTheSystemsMadeOnceAndTheProcessOneWithoutASystem)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   ASSERT_EQ(::platform::current_system(), psystem.m_p);

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   psystem->set_application(::pointer < ::platform::application >(papplication));

   ASSERT_FALSE(psystem->m_pmicrouser);

   ::pointer < ::micro::user > puser = ::micro::system_user();

   ASSERT_TRUE(puser);

   EXPECT_EQ(psystem->m_pmicrouser.m_p, puser.m_p) << "the process-wide accessor asks the system";

   EXPECT_EQ(psystem->micro_user(), puser.m_p) << "kept";

   EXPECT_EQ(puser->m_pcontext, papplication.m_p) << "initialized with the system, whose context is the application";

   papplication.release();

   psystem.release();

   ASSERT_EQ(::platform::current_system(), nullptr);

   auto puserProcess = ::micro::system_user();

   ASSERT_NE(puserProcess, nullptr);

   EXPECT_NE(puserProcess, puser.m_p) << "the system's department went with it";

   EXPECT_EQ(::micro::system_user(), puserProcess);

   EXPECT_NO_THROW(puserProcess->set_background_color(true, ::color::color(0, 0, 0, 0))) << "without a system there is no windowing to tell";

}


TEST(SystemUserDepartments, TheBaseWindowingHasNoUpperWindowing)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pwindowing = ::pointer < plain_windowing >::adopt(new plain_windowing());

   EXPECT_EQ(psystem->m_pwindowing->upper_windowing(), nullptr);

   EXPECT_EQ(psystem->upper_windowing(), nullptr);

   psystem->m_pwindowing.release();

}
