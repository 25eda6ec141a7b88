#if defined(_WIN32)

#include "veru/file/path.h"
#include "veru/operating_system/trace_environment.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>


TEST(TraceEnvironment, TheProfileFolderIsTheUsersProfileFolderInUtf8)
{

   wchar_t wsz[MAX_PATH + 1] = {};

   ASSERT_TRUE(::SHGetSpecialFolderPathW(nullptr, wsz, CSIDL_PROFILE, FALSE));

   auto pathProfile = ::operating_system::user_profile_folder();

   EXPECT_FALSE(pathProfile.is_empty());

   EXPECT_STREQ(pathProfile.c_str(), ::file::path(::string(wsz)).c_str()) << "the system's text as a path";

   bool bFolder = false;

   EXPECT_EQ(::operating_system::file_attributes(pathProfile, bFolder), 0u) << pathProfile.c_str();

   EXPECT_TRUE(bFolder);

}

#endif
