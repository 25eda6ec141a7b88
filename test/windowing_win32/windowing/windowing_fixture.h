#pragma once


#include "../../draw2d_gdiplus/gdiplus_test_support.h"


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace windowing_win32_test
{


   // A drawing system whose factories, and the process's, make the Win32 windows.
   struct windowing_fixture :
      public ::draw2d_gdiplus_test::fixture
   {


      windowing_fixture() :
         ::draw2d_gdiplus_test::fixture(8, 8)
      {

         for (auto pfactory : { m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

      }


   };


} // namespace windowing_win32_test
