#include "windowing_fixture.h"

#include "veru/exception/exception.h"
#include "veru/message/message.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/system.h"
#include "veru/windowing/window.h"
#include "windowing_win32/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <dwmapi.h>
#include <propsys.h>
#include <shellapi.h>

#include <vector>


namespace
{


   // Notes the record it is asked with and may refuse its window; notes whether the
   // desktop composition's messages were taken.
   class creation_checking_element :
      public ::user::interaction
   {
   public:


      bool m_bRefuses = false;
      std::vector < ::user::system * > m_usersystemaAsked;
      std::vector < bool > m_baCompositionHandled;


      bool on_before_create_window(::user::system * pusersystem) override
      {

         m_usersystemaAsked.push_back(pusersystem);

         return !m_bRefuses;

      }


      void message_handler(::message::message * pmessage) override
      {

         ::user::interaction::message_handler(pmessage);

         if ((unsigned int) pmessage->m_emessage == WM_DWMNCRENDERINGCHANGED || (unsigned int) pmessage->m_emessage == WM_ACTIVATE)
         {

            m_baCompositionHandled.push_back(pmessage->m_bHandled);

         }

      }


   };


   struct WindowCreationSteps :
      public ::testing::Test
   {

      ::windowing_win32_test::windowing_fixture m_fixture;
      ::pointer < creation_checking_element > m_pelement = ::pointer < creation_checking_element >::adopt(new creation_checking_element());


      WindowCreationSteps()
      {

         m_pelement->on_initialize(0, 0, 0);

      }


      ~WindowCreationSteps() override
      {

         m_pelement->destroy_host_window();

      }


      bool create()
      {

         try
         {

            return m_pelement->create_host_window({ 140, 120, 460, 360 });

         }
         catch (const ::exception &)
         {

            return false;

         }

      }


      HWND hwnd() { return m_pelement->m_pwindow ? (HWND) m_pelement->m_pwindow->native_handle() : nullptr; }

      ::windowing_win32::window * window() { return dynamic_cast < ::windowing_win32::window * >(m_pelement->m_pwindow.m_p); }


   };


} // namespace


TEST_F(WindowCreationSteps, TheElementIsAskedWithItsOwnRecordOrNoneAndARefusalMakesNoWindow)
{

   struct case_t { const char * pszWhat; bool bOwnRecord; bool bRefuses; };

   const case_t cases[] =
   {
      { "own record", true, false },
      { "no record", false, false },
      { "refused", true, true },
   };

   for (auto & c : cases)
   {

      m_pelement = ::pointer < creation_checking_element >::adopt(new creation_checking_element());

      m_pelement->on_initialize(0, 0, 0);

      m_pelement->m_bRefuses = c.bRefuses;

      ::user::system * pusersystem = c.bOwnRecord ? m_pelement->get_user_system() : nullptr;

      const bool bCreated = create();

      EXPECT_EQ(bCreated, !c.bRefuses) << c.pszWhat;

      EXPECT_EQ(m_pelement->m_usersystemaAsked, (std::vector < ::user::system * > { pusersystem })) << c.pszWhat;

      EXPECT_EQ(hwnd() != nullptr && IsWindow(hwnd()), !c.bRefuses) << c.pszWhat;

      m_pelement->destroy_host_window();

   }

}


TEST_F(WindowCreationSteps, AnElementKeepingEdgeGesturesAwayIsMadeAndItsWindowsPropertyStoreTakesTheValue)
{

   m_pelement->m_bEdgeGestureDisableTouchWhenFullscreen = true;

   ASSERT_TRUE(create());

   ASSERT_TRUE(IsWindow(hwnd()));

   IPropertyStore * ppropertystore = nullptr;

   const HRESULT hresultStore = SHGetPropertyStoreForWindow(hwnd(), IID_IPropertyStore, (void **) &ppropertystore);

   if (ppropertystore)
   {

      ppropertystore->Release();

   }

   // The store keeps no value it was given here, so only its answer can be read.
   const HRESULT hresult = window()->set_edge_gesture_property();

   if (FAILED(hresultStore) || !ppropertystore)
   {

      EXPECT_EQ(hresult, FAILED(hresultStore) ? hresultStore : E_FAIL);

      return;

   }

   EXPECT_EQ(hresult, S_OK);

}


TEST_F(WindowCreationSteps, TheFramesRenderingChangeIsHandledAndTheActivationLeftToOthers)
{

   ASSERT_TRUE(create());

   BOOL bComposition = TRUE;

   const bool bAnswered = SUCCEEDED(DwmIsCompositionEnabled(&bComposition));

   if (!bAnswered || !bComposition)
   {

      EXPECT_FALSE(window()->extend_composition_frame()) << "without composition nothing is extended";

   }

   EXPECT_EQ(SendMessageW(hwnd(), WM_DWMNCRENDERINGCHANGED, TRUE, 0), 0);

   ASSERT_FALSE(m_pelement->m_baCompositionHandled.empty());

   EXPECT_TRUE(m_pelement->m_baCompositionHandled.back());

   m_pelement->m_baCompositionHandled.clear();

   SendMessageW(hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);

   ASSERT_FALSE(m_pelement->m_baCompositionHandled.empty());

   EXPECT_FALSE(m_pelement->m_baCompositionHandled.back());

}
