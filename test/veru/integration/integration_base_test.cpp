#include "veru/integration/context.h"
#include "veru/exception/interface_only.h"

#include <gtest/gtest.h>


TEST(IntegrationBase, SubstitutesProjectAndPlatformOnly)
{

   auto pcontext = ::pointer < ::integration::context >::adopt(new ::integration::context());

   pcontext->m_pathProjectDir = ::file::path("/work/project");
   pcontext->m_strPlatform = "x64";

   ::string str("%PROJECT_DIR%/%PLATFORM%/%STAGEPLATFORM%/%VS_VARS%");

   pcontext->substitute_library_variables(str);

   EXPECT_STREQ(str.c_str(), "/work/project/x64/%STAGEPLATFORM%/%VS_VARS%");
   EXPECT_STREQ(pcontext->posix_path("C:\\src").c_str(), "C:\\src");
   EXPECT_THROW(pcontext->bash_command("ls", { 1, 0 }), ::interface_only);
   EXPECT_THROW(pcontext->git_bash_command("ls", { 1, 0 }), ::interface_only);
   EXPECT_THROW(pcontext->set_msys(true), ::interface_only);

}


TEST(IntegrationBase, FailureTextNamesTheCommandWithoutItsSecrets)
{

   EXPECT_STREQ(::integration::context::command_failure_text("cmd", 3).c_str(), "Command :\n\"cmd\"\n\nFailed with code : \"3\"");
   EXPECT_STREQ(::integration::context::command_failure_text("curl --token abc https://u:p@h/x", -1).c_str(), "Command :\n\"curl --token *** https://***@h/x\"\n\nFailed with code : \"-1\"");

}
