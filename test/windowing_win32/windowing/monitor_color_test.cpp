#include "windowing_win32/windowing/monitor.h"
#include "windowing_win32/windowing/monitor_control.h"

#include <windows.h>
#include <highlevelmonitorconfigurationapi.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>


namespace
{


   using enum_color = ::windowing_win32::monitor_control::enum_color;

   using range = ::windowing_win32::monitor_control::range;

   void * const MONITOR_COLOR_TEST_PHYSICAL = (void *) 0x4d2;


   const char * color_letter(enum_color ecolor)
   {

      return ecolor == ::windowing_win32::monitor_control::e_color_red ? "r" : ecolor == ::windowing_win32::monitor_control::e_color_green ? "g" : "b";

   }


   // A monitor's control channel that keeps its gains and drives and records every call.
   class recording_monitor_control :
      public ::windowing_win32::monitor_control
   {
   public:


      std::vector < std::string > m_stra;
      bool m_bCount = true;
      unsigned int m_uPhysicalCount = 1;
      bool m_bTake = true;
      range m_rangeaGain[3];
      range m_rangeaDrive[3];
      // The read that fails, counted from 0 over the gains and then the drives; -1 for none.
      int m_iFailingRead = -1;
      int m_iReads = 0;
      // After the first six reads the monitor's red gain moves there, once.
      int m_iRedGainDrift = -1;
      bool m_bTemperature = true;
      int m_iSetting = MC_COLOR_TEMPERATURE_6500K;


      recording_monitor_control()
      {

         for (int i = 0; i < 3; i++)
         {

            m_rangeaGain[i] = { 0, 50, 100 };

            m_rangeaDrive[i] = { 0, 100, 255 };

         }

      }


      bool physical_monitor_count(void *, unsigned int & uCount) override
      {

         m_stra.push_back("count");

         uCount = m_uPhysicalCount;

         return m_bCount;

      }


      bool take_physical_monitor(void *, void *& hphysicalmonitor) override
      {

         m_stra.push_back("take");

         hphysicalmonitor = MONITOR_COLOR_TEST_PHYSICAL;

         return m_bTake;

      }


      void release_physical_monitor(void * hphysicalmonitor) override
      {

         m_stra.push_back(hphysicalmonitor == MONITOR_COLOR_TEST_PHYSICAL ? "release" : "release other");

      }


      bool read(const char * pszWhat, enum_color ecolor, range & rangeStored, range & range)
      {

         m_stra.push_back(std::string(pszWhat) + " " + color_letter(ecolor));

         if (m_iReads++ == m_iFailingRead)
         {

            return false;

         }

         if (m_iReads == 6 && m_iRedGainDrift >= 0)
         {

            m_rangeaGain[0].m_uCurrent = (unsigned int) m_iRedGainDrift;

            m_iRedGainDrift = -1;

         }

         range = rangeStored;

         return true;

      }


      bool get_gain(void *, enum_color ecolor, range & range) override { return read("gain", ecolor, m_rangeaGain[ecolor], range); }

      bool get_drive(void *, enum_color ecolor, range & range) override { return read("drive", ecolor, m_rangeaDrive[ecolor], range); }


      bool set_gain(void *, enum_color ecolor, unsigned int uValue) override
      {

         m_stra.push_back(std::string("set gain ") + color_letter(ecolor) + " " + std::to_string(uValue));

         m_rangeaGain[ecolor].m_uCurrent = uValue;

         return true;

      }


      bool set_drive(void *, enum_color ecolor, unsigned int uValue) override
      {

         m_stra.push_back(std::string("set drive ") + color_letter(ecolor) + " " + std::to_string(uValue));

         m_rangeaDrive[ecolor].m_uCurrent = uValue;

         return true;

      }


      bool get_color_temperature(void *, int & iSetting) override
      {

         m_stra.push_back("temperature");

         iSetting = m_iSetting;

         return m_bTemperature;

      }


      void wait_milliseconds(unsigned int uMilliseconds) override { m_stra.push_back("wait " + std::to_string(uMilliseconds)); }

      void output_last_error() override { m_stra.push_back("last error"); }


   };


   struct monitor_with_recorder
   {

      ::pointer < ::windowing_win32::monitor > m_pmonitor = ::pointer < ::windowing_win32::monitor >::adopt(new ::windowing_win32::monitor());
      ::pointer < recording_monitor_control > m_pcontrol = ::pointer < recording_monitor_control >::adopt(new recording_monitor_control());


      monitor_with_recorder()
      {

         m_pmonitor->m_pmonitorcontrol = m_pcontrol;

      }


   };


   // The three gain targets for a wide gain range, so that the factors show to seven digits.
   std::vector < unsigned int > gain_targets(unsigned int uKelvin, double dBrightness, double dGamma)
   {

      monitor_with_recorder m;

      for (auto & range : m.m_pcontrol->m_rangeaGain)
      {

         range = { 0, 1, 10000000 };

      }

      m.m_pmonitor->set_color_temperature(uKelvin, dBrightness, dGamma);

      return { m.m_pcontrol->m_rangeaGain[0].m_uCurrent, m.m_pcontrol->m_rangeaGain[1].m_uCurrent, m.m_pcontrol->m_rangeaGain[2].m_uCurrent };

   }


} // namespace


TEST(MonitorColor, AtSixThousandFiveHundredEveryDriveAndGainGoesToItsMaximumAndTheChangeReportsSuccess)
{

   monitor_with_recorder m;

   EXPECT_TRUE(m.m_pmonitor->set_color_temperature(6500, 1.0, 1.0));

   const std::vector < std::string > expecteda =
   {
      "count", "take", "wait 500",
      "gain r", "gain g", "gain b", "drive r", "drive g", "drive b",
      "set drive r 255", "set drive g 255", "set drive b 255",
      "set gain r 100", "set gain g 100", "set gain b 100",
      "wait 500", "release",
   };

   EXPECT_EQ(m.m_pcontrol->m_stra, expecteda);

}


TEST(MonitorColor, AMonitorAlreadyOnTargetIsCheckedOnceAndADriftedValueSetAgainBetweenWaits)
{

   monitor_with_recorder m;

   for (int i = 0; i < 3; i++)
   {

      m.m_pcontrol->m_rangeaGain[i].m_uCurrent = 100;

      m.m_pcontrol->m_rangeaDrive[i].m_uCurrent = 255;

   }

   m.m_pcontrol->m_iRedGainDrift = 97;

   EXPECT_TRUE(m.m_pmonitor->set_color_temperature(6500, 1.0, 1.0));

   const std::vector < std::string > expecteda =
   {
      "count", "take", "wait 500",
      "gain r", "gain g", "gain b", "drive r", "drive g", "drive b",
      "drive r", "drive g", "drive b",
      "gain r", "wait 500", "set gain r 100", "wait 500",
      "gain g", "gain b",
      "wait 500", "release",
   };

   EXPECT_EQ(m.m_pcontrol->m_stra, expecteda);

}


TEST(MonitorColor, FactorsBlendNeighbouringRowsAndTheArgumentsAreClampedFirst)
{

   const auto midpoint = gain_targets(6550, 1.0, 1.0);

   EXPECT_NEAR(midpoint[0], 9947395.0, 1.0);

   EXPECT_NEAR(midpoint[1], 9967436.0, 1.0);

   EXPECT_EQ(midpoint[2], 10000000u);

   const auto coolest = gain_targets(1000, 1.0, 1.0);

   EXPECT_EQ(coolest[0], 10000000u);

   EXPECT_NEAR(coolest[1], 1817270.0, 1.0);

   EXPECT_EQ(coolest[2], 0u) << "no blue: the gain's minimum";

   EXPECT_NEAR(gain_targets(16000, 1.0, 1.0)[1], 7900950.0, 1.0);

   EXPECT_EQ(gain_targets(25100, 1.0, 1.0), (std::vector < unsigned int > { 6274030, 7528300, 10000000 })) << "the last row, alone";

   struct clamp_case { unsigned int uKelvin; double dBrightness; double dGamma; unsigned int uKelvinAs; double dBrightnessAs; double dGammaAs; };

   const clamp_case casea[] =
   {
      { 500, 1.0, 1.0, 1000, 1.0, 1.0 },
      { 30000, 1.0, 1.0, 25100, 1.0, 1.0 },
      { 4321, -1.0, 1.0, 4321, 0.1, 1.0 },
      { 4321, 0.0, 1.0, 4321, 0.1, 1.0 },
      { 4321, 2.0, 1.0, 4321, 1.0, 1.0 },
      { 4321, 0.7, 0.0, 4321, 0.7, 0.1 },
      { 4321, 0.7, 50.0, 4321, 0.7, 10.0 },
   };

   for (const auto & c : casea)
   {

      EXPECT_EQ(gain_targets(c.uKelvin, c.dBrightness, c.dGamma), gain_targets(c.uKelvinAs, c.dBrightnessAs, c.dGammaAs)) << c.uKelvin << " " << c.dBrightness << " " << c.dGamma;

   }

   EXPECT_EQ(gain_targets(6500, 0.05, 1.0), (std::vector < unsigned int > { 500000, 500000, 500000 })) << "a brightness under 0.1 but above 0 stays";

   EXPECT_EQ(gain_targets(6500, 0.25, 2.0), (std::vector < unsigned int > { 5000000, 5000000, 5000000 })) << "the gamma's root";

}


TEST(MonitorColor, AMonitorThatCannotBeReachedOrReadIsLeftAndReleased)
{

   struct failure_case { const char * pszWhy; bool bCount; unsigned int uPhysicalCount; bool bTake; int iFailingRead; std::vector < std::string > expecteda; };

   const std::vector < std::string > readsToDrive = { "count", "take", "wait 500", "gain r", "gain g", "gain b", "drive r", "drive g", "release" };

   const failure_case casea[] =
   {
      { "no physical monitor", true, 0, true, -1, { "count" } },
      { "the count fails", false, 1, true, -1, { "count" } },
      { "the monitor cannot be taken", true, 1, false, -1, { "count", "take" } },
      { "the first read fails", true, 1, true, 0, { "count", "take", "wait 500", "gain r", "last error", "release" } },
      { "a drive read fails", true, 1, true, 4, readsToDrive },
   };

   for (const auto & c : casea)
   {

      monitor_with_recorder m;

      m.m_pcontrol->m_bCount = c.bCount;

      m.m_pcontrol->m_uPhysicalCount = c.uPhysicalCount;

      m.m_pcontrol->m_bTake = c.bTake;

      m.m_pcontrol->m_iFailingRead = c.iFailingRead;

      EXPECT_FALSE(m.m_pmonitor->set_color_temperature(6500, 1.0, 1.0)) << c.pszWhy;

      EXPECT_EQ(m.m_pcontrol->m_stra, c.expecteda) << c.pszWhy;

   }

   monitor_with_recorder mWithoutControl;

   mWithoutControl.m_pmonitor->m_pmonitorcontrol.release();

   EXPECT_FALSE(mWithoutControl.m_pmonitor->set_color_temperature(6500, 1.0, 1.0)) << "no control channel";

   EXPECT_EQ(mWithoutControl.m_pmonitor->get_color_temperature(), 0) << "no control channel";

   EXPECT_EQ(mWithoutControl.m_pcontrol->m_stra, std::vector < std::string >{}) << "no control channel";

   struct argument_case { const char * pszWhy; double dBrightness; double dGamma; };

   const argument_case argumenta[] =
   {
      { "a brightness that is no number", std::nan(""), 1.0 },
      { "a gamma that is no number", 1.0, std::nan("") },
   };

   for (const auto & c : argumenta)
   {

      monitor_with_recorder m;

      EXPECT_FALSE(m.m_pmonitor->set_color_temperature(6500, c.dBrightness, c.dGamma)) << c.pszWhy;

      EXPECT_EQ(m.m_pcontrol->m_stra, std::vector < std::string >{}) << c.pszWhy << ": the monitor is not even asked";

   }

}


TEST(MonitorColor, TheMonitorsOwnTemperatureIsNamedInKelvinOrZero)
{

   struct setting_case { bool bPhysical; bool bAnswer; int iSetting; int iKelvin; };

   const setting_case casea[] =
   {
      { true, true, MC_COLOR_TEMPERATURE_4000K, 4000 },
      { true, true, MC_COLOR_TEMPERATURE_5000K, 5000 },
      { true, true, MC_COLOR_TEMPERATURE_6500K, 6500 },
      { true, true, MC_COLOR_TEMPERATURE_7500K, 7500 },
      { true, true, MC_COLOR_TEMPERATURE_8200K, 8200 },
      { true, true, MC_COLOR_TEMPERATURE_9300K, 9300 },
      { true, true, MC_COLOR_TEMPERATURE_10000K, 10000 },
      { true, true, MC_COLOR_TEMPERATURE_11500K, 11500 },
      { true, true, MC_COLOR_TEMPERATURE_UNKNOWN, 0 },
      { true, true, 9, 0 },
      { true, false, MC_COLOR_TEMPERATURE_6500K, 0 },
      { false, true, MC_COLOR_TEMPERATURE_6500K, 0 },
   };

   for (const auto & c : casea)
   {

      monitor_with_recorder m;

      m.m_pcontrol->m_uPhysicalCount = c.bPhysical ? 1 : 0;

      m.m_pcontrol->m_bTemperature = c.bAnswer;

      m.m_pcontrol->m_iSetting = c.iSetting;

      EXPECT_EQ(m.m_pmonitor->get_color_temperature(), c.iKelvin) << c.iSetting;

      const std::vector < std::string > expecteda = c.bPhysical ? std::vector < std::string > { "count", "take", "temperature", "release" } : std::vector < std::string > { "count" };

      EXPECT_EQ(m.m_pcontrol->m_stra, expecteda) << c.iSetting;

   }

}


TEST(MonitorColor, TheSystemsControlsAnswerForTheRealPrimaryMonitor)
{

   auto pmonitor = ::pointer < ::windowing_win32::monitor >::adopt(new ::windowing_win32::monitor());

   pmonitor->m_hmonitor = ::MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY);

   // The emulator's monitor has no control channel: every path must end, release and answer.
   EXPECT_FALSE(pmonitor->set_color_temperature(6500, 1.0, 1.0));

   EXPECT_EQ(pmonitor->get_color_temperature(), 0);

}
