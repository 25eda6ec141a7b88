#include "veru/platform/desktop_environment.h"

#include "veru/status/e_status.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>


namespace
{


   // Read while the program starts, before any case could set it.
   const int g_iDesktopEnvironmentAtStart = ::desktop_environment_value();


   // The value is process-wide: each case leaves it as it found it.
   class DesktopEnvironment :
      public ::testing::Test
   {
   protected:


      int m_iValueBefore = ::desktop_environment_value();


      void TearDown() override
      {

         ::set_desktop_environment_value(m_iValueBefore);

      }


   };


} // namespace


TEST_F(DesktopEnvironment, AnUnsetValueBecomesWindowsAndStays)
{

   EXPECT_EQ(g_iDesktopEnvironmentAtStart, 0) << "unset when the program starts";

   ::set_desktop_environment_value(0);

   EXPECT_STREQ(::desktop_environment_name().c_str(), "windows");

   EXPECT_EQ(::desktop_environment_value(), 11);

   // Two threads that find it unset at once both get "windows".
   ::set_desktop_environment_value(0);

   std::string straName[2];

   std::thread thread([&straName] { straName[1] = ::desktop_environment_name().c_str(); });

   straName[0] = ::desktop_environment_name().c_str();

   thread.join();

   EXPECT_EQ(straName[0], "windows");

   EXPECT_EQ(straName[1], "windows");

   EXPECT_EQ(::desktop_environment_value(), 11);

   // A reset on another thread while the name is asked: the name is of one value it had.
   std::atomic < bool > bStop{ false };

   std::thread threadReset([&bStop] { while (!bStop) { ::set_desktop_environment_value(0); } });

   int iThrown = 0;

   for (int i = 0; i < 200000; i++)
   {

      try
      {

         ::desktop_environment_name();

      }
      catch (...)
      {

         iThrown++;

      }

   }

   bStop = true;

   threadReset.join();

   EXPECT_EQ(iThrown, 0);

}


TEST_F(DesktopEnvironment, EveryValueHasItsNameAndTheOthersThrowTheBareStatus)
{

   struct case_t { int iValue; const char * pszName; };

   const case_t cases[] =
   {
      { 2, "gtk3" }, { 3, "kde5" }, { 4, "gtk3" }, { 5, "gtk3" }, { 7, "lxq1" }, { 10, "universal_windows" },
      { 11, "windows" }, { 12, "gtk3" }, { 13, "ios" }, { 14, "macos" },
      { 1, nullptr }, { 6, nullptr }, { 8, nullptr }, { 9, nullptr }, { 15, nullptr }, { -3, nullptr },
   };

   for (const auto & c : cases)
   {

      ::set_desktop_environment_value(c.iValue);

      if (c.pszName)
      {

         EXPECT_STREQ(::desktop_environment_name().c_str(), c.pszName) << c.iValue;

         continue;

      }

      long long iStatus = 0;

      try
      {

         ::desktop_environment_name();

      }
      catch (const ::e_status & estatus)
      {

         iStatus = (long long) estatus.m_estatus;

      }

      EXPECT_EQ(iStatus, (long long) (int) 0x80000034u) << c.iValue;

   }

}


TEST(MediaScheme, PicturesMusicAndVideosHaveTheirSchemesAndOtherKindsNone)
{

   struct case_t { int iKind; const char * pszScheme; };

   const case_t cases[] = { { 1, "image://" }, { 2, "music://" }, { 3, "video://" }, { 0, "" }, { 4, "" }, { -1, "" } };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::media_scheme(c.iKind).c_str(), c.pszScheme) << c.iKind;

   }

}
