#include "veru/factory/factory.h"
#include "veru/graphics/graphics.h"
#include "veru/hardware/device_group.h"
#include "veru/windowing/icon.h"
#include "veru/windowing/keyboard.h"
#include "windowing_win32/graphics/buffer.h"
#include "windowing_win32/hardware/devices.h"
#include "windowing_win32/user/copydesk.h"
#include "windowing_win32/user/notify_icon.h"
#include "windowing_win32/user/shell.h"
#include "windowing_win32/windowing/cursor.h"
#include "windowing_win32/windowing/desktop_environment.h"
#include "windowing_win32/windowing/display.h"
#include "windowing_win32/windowing/imm_client.h"
#include "windowing_win32/windowing/monitor.h"
#include "windowing_win32/windowing/window.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   struct registration_row { ::atom m_atom; const char * m_pszImplementation; };


   // The interfaces by their written names, so that a key the code states wrongly fails.
   std::vector < registration_row > windowing_win32_rows()
   {

      return
      {
         { ::atom("veru::windowing::windowing"), "windowing_win32::windowing" },
         { ::atom("veru::windowing::window"), "windowing_win32::window" },
         { ::atom("veru::windowing::display"), "windowing_win32::display" },
         { ::atom("windowing_win32::display"), "windowing_win32::display" },
         { ::atom("graphics::graphics"), "windowing_win32::buffer" },
         { ::atom("user::notify_icon"), "windowing_win32::notify_icon" },
         { ::atom("windowing::cursor"), "windowing_win32::cursor" },
         { ::atom("windowing::icon"), "windowing_win32::icon" },
         { ::atom("user::shell"), "windowing_win32::shell" },
         { ::atom("user::copydesk"), "windowing_win32::copydesk" },
         { ::atom("user::text_composition_client"), "windowing_win32::imm_client" },
         { ::atom("windowing::keyboard"), "windowing_win32::keyboard" },
         { ::atom("windowing::monitor"), "windowing_win32::monitor" },
         { ::atom("hardware::device_group"), "hardware::device_group" },
         { ::atom("hardware::devices"), "windowing_win32::devices" },
         { ::atom("windowing::desktop_environment"), "windowing_win32::desktop_environment" },
      };

   }


} // namespace


TEST(WindowingWin32Factory, EveryRowMakesItsWin32ClassAndTheBufferIsTheWin32One)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::windowing_win32_factory(pfactory);

   EXPECT_EQ(pfactory->get_count(), (long long) windowing_win32_rows().size());

   for (const auto & row : windowing_win32_rows())
   {

      auto pitem = pfactory->get_item(row.m_atom);

      ASSERT_TRUE(pitem) << row.m_pszImplementation;

      EXPECT_STREQ(pitem->implementation_type_name().c_str(), row.m_pszImplementation);

   }

   auto pgraphics = pfactory->create < ::graphics::graphics >(nullptr);

   EXPECT_NE(dynamic_cast < ::windowing_win32::buffer * >(pgraphics.get()), nullptr);

}


TEST(WindowingWin32Factory, SecondRegistrationReplacesEveryItem)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   ::windowing_win32_factory(pfactory);

   std::vector < ::pointer < ::factory::factory_item_interface > > itemaFirst;

   for (const auto & row : windowing_win32_rows())
   {

      itemaFirst.push_back(pfactory->get_item(row.m_atom));

      ASSERT_TRUE(itemaFirst.back()) << row.m_pszImplementation;

   }

   ::windowing_win32_factory(pfactory);

   EXPECT_EQ(pfactory->get_count(), (long long) itemaFirst.size());

   auto rows = windowing_win32_rows();

   for (size_t i = 0; i < rows.size(); i++)
   {

      EXPECT_NE(pfactory->get_item(rows[i].m_atom).get(), itemaFirst[i].get()) << rows[i].m_pszImplementation;
      EXPECT_EQ(itemaFirst[i]->m_countReference, 1) << "the factory let go of the first item of " << rows[i].m_pszImplementation;

   }

}


TEST(WindowingWin32Factory, MergedAfterTheBuiltInLayerItsWindowAndWindowingReplaceTheBuiltInOnes)
{

   auto pfactoryMain = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

   for (auto pfunction : { &::veru_windowing_win32_factory, &::windowing_win32_factory })
   {

      auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory);

      pfunction(pfactory);

      pfactoryMain->merge(pfactory);

   }

   auto pwindow = pfactoryMain->create < ::veru::windowing::window >(nullptr);

   EXPECT_NE(dynamic_cast < ::windowing_win32::window * >(pwindow.get()), nullptr);

   for (const auto & row : { registration_row{ ::atom("veru::windowing::windowing"), "windowing_win32::windowing" }, registration_row{ ::atom("veru::windowing::display"), "windowing_win32::display" } })
   {

      auto pitem = pfactoryMain->get_item(row.m_atom);

      ASSERT_TRUE(pitem) << row.m_pszImplementation;

      EXPECT_STREQ(pitem->implementation_type_name().c_str(), row.m_pszImplementation);

   }

}
