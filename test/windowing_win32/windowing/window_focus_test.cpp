#include "../../draw2d_gdiplus/gdiplus_test_support.h"

#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"
#include "veru/windowing/window_registry.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   // Writes what its window tells it about the keyboard focus into a log shared by both
   // windows, so the order across the two shows.
   class focus_logging_element :
      public ::user::interaction
   {
   public:


      std::vector < std::string > * m_pstraLog = nullptr;
      std::string m_strName;


      bool on_message_close() override { return true; }

      void on_set_keyboard_focus() override { m_pstraLog->push_back("set " + m_strName); }

      void on_kill_keyboard_focus() override { m_pstraLog->push_back("kill " + m_strName); }


   };


   // Two real native windows of this thread, each its own element's focus element.
   struct TwoRealWindows :
      public ::testing::Test
   {

      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      std::vector < std::string > m_straLog;
      ::pointer < focus_logging_element > m_pelementA = new_element("A");
      ::pointer < focus_logging_element > m_pelementB = new_element("B");
      HWND m_hwndA = nullptr;
      HWND m_hwndB = nullptr;


      TwoRealWindows()
      {

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

      }


      ::pointer < focus_logging_element > new_element(const char * pszName)
      {

         auto pelement = ::pointer < focus_logging_element >::adopt(new focus_logging_element());

         pelement->m_pstraLog = &m_straLog;

         pelement->m_strName = pszName;

         pelement->on_initialize(0, 0, 0);

         return pelement;

      }


      static HWND create(focus_logging_element * pelement, const ::rectangle_i32 & rectangle)
      {

         if (!pelement->create_host_window(rectangle))
         {

            return nullptr;

         }

         pelement->windowing_window()->m_puserinteractionKeyboardFocus = pelement;

         auto hwnd = (HWND) pelement->m_pwindow->native_handle();

         ShowWindow(hwnd, SW_SHOWNOACTIVATE);

         return hwnd;

      }


      void SetUp() override
      {

         m_hwndA = create(m_pelementA, { 100, 100, 300, 250 });

         m_hwndB = create(m_pelementB, { 400, 100, 600, 250 });

         ASSERT_TRUE(IsWindow(m_hwndA));

         ASSERT_TRUE(IsWindow(m_hwndB));

      }


      ~TwoRealWindows() override
      {

         for (auto pelement : { m_pelementA.get(), m_pelementB.get() })
         {

            if (auto pwindow = pelement->windowing_window())
            {

               pwindow->m_puserinteractionKeyboardFocus.release();

            }

            pelement->destroy_host_window();

         }

      }


      // The focus as the system moved it: the log from this step on.
      std::vector < std::string > focus(HWND hwnd)
      {

         m_straLog.clear();

         SetFocus(hwnd);

         EXPECT_EQ(GetFocus(), hwnd);

         return m_straLog;

      }


   };


} // namespace


TEST_F(TwoRealWindows, TheSystemsFocusMovingBetweenTwoRealWindowsTellsTheFocusElementOfEach)
{

   struct case_t { const char * pszStep; HWND * phwnd; std::vector < std::string > straExpected; };

   const case_t cases[] = {
      { "to A", &m_hwndA, { "set A" } },
      { "A to B", &m_hwndB, { "kill A", "set B" } },
      { "B to A", &m_hwndA, { "kill B", "set A" } },
      { "A again", &m_hwndA, {} },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(focus(*c.phwnd), c.straExpected) << c.pszStep;

   }

   // The focus leaving for no window at all is a loss as well.
   EXPECT_EQ(focus(nullptr), (std::vector < std::string >{ "kill A" }));

}


TEST_F(TwoRealWindows, EachIsInTheSystemsRegistryUntilItsNativeWindowIsDestroyed)
{

   auto pregistry = ::windowing::system_window_registry();

   ASSERT_EQ(pregistry, m_fixture.m_psystem->m_pwindowregistry.m_p);

   ::pointer < ::windowing::window > pwindowA = m_pelementA->m_pwindow;

   ::pointer < ::windowing::window > pwindowB = m_pelementB->m_pwindow;

   EXPECT_TRUE(pregistry->is_registered(pwindowA));

   EXPECT_TRUE(pregistry->is_registered(pwindowB));

   m_pelementA->destroy_host_window();

   EXPECT_FALSE(pregistry->is_registered(pwindowA)) << "the native window's destroy takes it out";

   EXPECT_TRUE(pregistry->is_registered(pwindowB));

}
