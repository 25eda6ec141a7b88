#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/top_level_windows.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   class recording_top_level_windows :
      public ::windowing::top_level_windows
   {
   public:


      std::vector < ::windowing::window * > m_windowa;


      void add_window(::windowing::window * pwindow) override { m_windowa.push_back(pwindow); }


   };


} // namespace


TEST(TopLevelWindows, TheSystemMakesItsRecordOnceAndHearsOfEachWindowOfAMarkedElement)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto ptoplevelwindowsFirst = psystem->top_level_windows();

   ASSERT_NE(ptoplevelwindowsFirst, nullptr);

   EXPECT_EQ(psystem->top_level_windows(), ptoplevelwindowsFirst) << "made once";

   auto precord = ::pointer < recording_top_level_windows >::adopt(new recording_top_level_windows());

   psystem->m_ptoplevelwindows = precord;

   struct case_t { const char * pszWhat; bool bMarked; };

   const case_t cases[] = { { "marked", true }, { "not marked", false } };

   for (auto & c : cases)
   {

      precord->m_windowa.clear();

      auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

      if (!c.bMarked)
      {

         pinteraction->m_eflag &= ~::user::e_flag_pending_os_window;

      }

      auto pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

      pinteraction->m_pwindow = pwindow;

      pwindow->create_window(pinteraction);

      const std::vector < ::windowing::window * > windowaExpected = c.bMarked ? std::vector < ::windowing::window * > { pwindow.m_p } : std::vector < ::windowing::window * > {};

      EXPECT_EQ(precord->m_windowa, windowaExpected) << c.pszWhat;

      pinteraction->m_pwindow.release();

      pwindow->m_pinteractionHost = nullptr;

   }

   psystem->m_ptoplevelwindows.release();

}
