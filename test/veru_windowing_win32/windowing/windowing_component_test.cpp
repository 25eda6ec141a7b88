#include "nano_graphics_gdi/graphics/graphics.h"
#include "veru/factory/factory.h"
#include "veru/nano/nano.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/system.h"
#include "veru_windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void nano_graphics_gdi_factory(::factory::factory * pfactory);


namespace
{


   // The program's registrations of the two components, linked for one test only.
   class registered_components
   {
   public:


      ::factory_registration * m_pregistrationPrevious = ::factory_registration_list;
      ::factory_registration m_registrationWindowing{ "veru_windowing_win32", &veru_windowing_win32_factory, nullptr };
      ::factory_registration m_registrationGraphics{ "nano_graphics", &nano_graphics_gdi_factory, nullptr };


      explicit registered_components(bool bGraphics)
      {

         ::link_factory_registration(&m_registrationWindowing);

         if (bGraphics)
         {

            ::link_factory_registration(&m_registrationGraphics);

         }

      }


      ~registered_components()
      {

         ::factory_registration_list = m_pregistrationPrevious;

      }


   };


} // namespace


TEST(WindowingComponent, TheSystemsWindowingIsTheWin32OneFromTheRegisteredComponents)
{

   registered_components components(true);

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pwindowing = psystem->veru_windowing();

   EXPECT_NE(dynamic_cast < ::win32::veru::windowing::windowing * >(pwindowing), nullptr);

   EXPECT_NE(dynamic_cast < ::windows::nano::graphics::graphics * >(psystem->nano()->m_pgraphics.m_p), nullptr) << "the nano graphics were made first";

   psystem->m_pwindowing.release();

}


TEST(WindowingComponent, WithoutTheNanoGraphicsComponentTheWin32WindowingIsStillMade)
{

   registered_components components(false);

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto pwindowing = psystem->veru_windowing();

   EXPECT_NE(dynamic_cast < ::win32::veru::windowing::windowing * >(pwindowing), nullptr);

   EXPECT_FALSE(psystem->nano()->m_pgraphics);

   psystem->m_pwindowing.release();

}
