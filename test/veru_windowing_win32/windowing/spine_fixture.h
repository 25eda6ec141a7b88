#pragma once


#include "veru/factory/factory.h"
#include "veru/platform/system.h"
#include "veru_windowing_win32/windowing/windowing.h"

#include <windows.h>

#include <gtest/gtest.h>


void veru_windowing_win32_factory(::factory::factory * pfactory);


// A system whose process factory holds this component's implementations, and its windowing.
class spine_fixture :
   public ::testing::Test
{
public:


   ::pointer < ::platform::system > m_psystem;
   ::win32::veru::windowing::windowing * m_pwindowing = nullptr;


   void SetUp() override
   {

      m_psystem = new_system();

      ::veru_windowing_win32_factory(m_psystem->m_pfactoryProcess);

      m_pwindowing = dynamic_cast < ::win32::veru::windowing::windowing * >(m_psystem->veru_windowing());

      ASSERT_NE(nullptr, m_pwindowing);

   }


   // The system the fixture runs on; a test may give one of its own kind.
   virtual ::pointer < ::platform::system > new_system()
   {

      return ::pointer < ::platform::system >::adopt(new ::platform::system());

   }


   void TearDown() override
   {

      m_pwindowing = nullptr;

      m_psystem.release();

   }


};


// Dispatches what waits in the calling thread's queue.
inline void spine_pump_thread_messages()
{

   MSG msg{};

   while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
   {

      ::TranslateMessage(&msg);

      ::DispatchMessageW(&msg);

   }

}
