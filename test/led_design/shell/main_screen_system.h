#pragma once


#include "../frame_build_support.h"
#include "led_design/shell/MainScreen.h"
#include "veru/task/current_task.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/windowing.h"


void veru_windowing_win32_factory(::factory::factory * pfactory);


namespace led_design_test
{


   // The main screen over the real drawing, imaging and windowing back-ends under one
   // system; the test's thread is the thread of the windowing's main loop.
   class main_screen_system
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::user::interaction > m_phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::pointer < ::Halvern_VestrelPro::MainScreen > m_pscreen;
      ::veru::windowing::windowing * m_pwindowing = nullptr;


      main_screen_system()
      {

         ::operating_system::initialize_single_threaded_apartment();

         auto papplication = ::pointer < ::frame_build_test::application >::adopt(new ::frame_build_test::application());

         papplication->m_pcontext = papplication.m_p;

         m_psystem->set_application(::pointer < ::platform::application >(papplication.m_p));

         m_psystem->create_file_services();

         ::draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         ::imaging_wic_factory(m_psystem->m_pfactoryProcess);

         ::veru_windowing_win32_factory(m_psystem->m_pfactoryProcess);

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), m_pdraw2d);

         m_pwindowing = ::veru::windowing::system_windowing_if_any();

         m_pwindowing->register_thread();

         m_phost->m_pcontext = papplication.m_p;

         m_pscreen = ::pointer < ::Halvern_VestrelPro::MainScreen >::adopt(new ::Halvern_VestrelPro::MainScreen(m_phost));

         m_phost->set_appearance(m_pscreen.get());

      }


      ~main_screen_system()
      {

         m_pscreen->dispose();

         m_phost->m_pappearance.release();

         m_pscreen->m_pglobal->m_pproject.release();

         m_pscreen->m_pglobal->m_pimageFrame.release();

         m_pwindowing->unregister_thread();

         ::set_current_task(nullptr);

      }


   };


} // namespace led_design_test
