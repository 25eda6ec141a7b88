#pragma once


#include "../../draw2d_gdiplus/gdiplus_test_support.h"
#include "../../veru/platform/managed_system.h"

#include "veru_windowing_win32/windowing/windows_windowing.h"
#include "windowing_win32/windowing/system_interaction.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace windowing_win32_test
{


   // Whether the window is among the top-level windows the system enumerates.
   inline bool is_listed_by_enum_windows(HWND hwnd)
   {

      struct search { HWND hwnd; bool bFound; } s{ hwnd, false };

      ::EnumWindows([](HWND hwndListed, LPARAM lparam) -> BOOL
      {

         auto psearch = (search *) lparam;

         psearch->bFound |= hwndListed == psearch->hwnd;

         return TRUE;

      }, (LPARAM) &s);

      return s.bFound;

   }


   // The system's windowing, counting the theme refreshes it is asked for.
   class counting_windowing :
      public ::windowing_win32::windowing
   {
   public:


      int m_iRefresh = 0;
      // Set: each refresh stamps a theme change, as the Win32 refresh does.
      bool m_bStampThemeChange = false;


      void refresh_window_background_color() override
      {

         m_iRefresh++;

         if (m_bStampThemeChange)
         {

            set_theme_change_time(::veru::time::now());

         }

      }


   };


   // A managed system whose windowing is the Win32 one with its system interaction, made on
   // the test's thread; each case gets its own and leaves none behind.
   class system_windowing :
      public ::testing::Test
   {
   public:


      ::pointer < ::managed_system > m_psystem = ::pointer < ::managed_system >::adopt(new ::managed_system());
      // Maps the native windows to their objects whatever windowing an earlier case left: the
      // class procedure reads the process's first live map.
      ::pointer < ::windows::windowing > m_pwindowingMap = ::pointer < ::windows::windowing >::adopt(new ::windows::windowing());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < counting_windowing > m_pwindowing = ::pointer < counting_windowing >::adopt(new counting_windowing());


      system_windowing()
      {

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         for (auto pfactory : { m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);

         m_pwindowing->initialize(m_psystem.get());

         m_psystem->m_pwindowing = m_pwindowing;

      }


      ~system_windowing() override
      {

         m_pwindowing->finalize();

         m_psystem->m_pwindowing.release();

         m_pwindowingMap->finalize();

      }


      ::windowing_win32::system_interaction * system_interaction() { return m_pwindowing->system_interaction(); }
      HWND system_hwnd() { return (HWND) system_interaction()->get_window_handle(); }


   };


} // namespace windowing_win32_test
