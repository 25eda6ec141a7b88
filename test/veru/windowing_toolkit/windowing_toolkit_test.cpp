#include "veru/string/string.h"
#include "veru/windowing_toolkit/windowing_toolkit.h"

#include <gtest/gtest.h>

#include <string>


TEST(WindowingToolkitName, EveryNumberOfTheTableHasItsName)
{

   const char * const pszaName[] =
   {
      "(none)", "(unknown)", "win32", "gtk3", "gtk4", "kde5", "kde6", "lxq2", "lxq1", "appkit", "uikit",
      "android", "universal_windows",
   };

   for (int i = 0; i < 13; i++)
   {

      EXPECT_STREQ(::windowing_toolkit_name((enum_windowing_toolkit) i).c_str(), pszaName[i]) << "toolkit " << i;

   }

}


TEST(WindowingToolkitName, NumberOutsideTheTableThrowsThePlainText)
{

   for (int i : { 13, -1, 1000 })
   {

      std::string strThrown;

      try
      {

         ::windowing_toolkit_name((enum_windowing_toolkit) i);

      }
      catch (const char * psz)
      {

         strThrown = psz;

      }

      EXPECT_EQ(strThrown, "currently unknonw toolkit") << "toolkit " << i;

   }

}


TEST(CurrentWindowingToolkit, FirstReadingChoosesWin32AndKeepsIt)
{

   auto ewindowingtoolkitBefore = ::stored_windowing_toolkit();

   ::current_windowing_toolkit();

   ::set_windowing_toolkit(e_windowing_toolkit_none);

   EXPECT_EQ(::stored_windowing_toolkit(), e_windowing_toolkit_none);

   EXPECT_EQ(::current_windowing_toolkit(), e_windowing_toolkit_win32);

   EXPECT_EQ(::stored_windowing_toolkit(), e_windowing_toolkit_win32) << "the first reading stores its choice";

   EXPECT_EQ(::current_windowing_toolkit(), e_windowing_toolkit_win32);

   ::set_windowing_toolkit(ewindowingtoolkitBefore);

}
