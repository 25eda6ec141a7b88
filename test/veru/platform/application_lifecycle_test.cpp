#include "../windowing/recording_windowing.h"
#include "veru/factory/factory.h"
#include "veru/menu/application_menu.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/windowing/windowing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Keeps the commands it is given.
   class command_recording_windowing :
      public ::windowing_test::recording_windowing
   {
   public:

      std::vector < std::pair < long long, long long > > m_commanda;

      void windowing_command(long long iCommand, long long iArgument) override
      {

         m_commanda.push_back({ iCommand, iArgument });

      }

   };


   // Counts the menu's two actions instead of showing or ending anything.
   class menu_counting_application :
      public ::platform::application
   {
   public:

      int m_iAboutBoxes = 0;
      int m_iCloses = 0;

      void show_about_box(::user::activation_token *) override { m_iAboutBoxes++; }

      void try_close_application() override { m_iCloses++; }

   };


} // namespace


TEST(ApplicationLifecycle, TheMenuHasAboutASeparatorAndQuitAndTheWindowingIsTold)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < command_recording_windowing, ::veru::windowing::windowing >();

   auto papplication = ::pointer < menu_counting_application >::adopt(new menu_counting_application());

   papplication->m_strAppId = "Halvern/VestrelPro";

   papplication->get_application_menu()->add_entry(false, "stale", "stale", {}, {});

   papplication->init4();

   auto pmenu = papplication->get_application_menu();

   ASSERT_EQ(pmenu->get_count(), 1) << "earlier items released";

   auto ppopup = pmenu->element_at(0).get();

   EXPECT_TRUE(ppopup->is_popup());

   EXPECT_STREQ(ppopup->m_strName.c_str(), "VestrelPro");

   ASSERT_EQ(ppopup->get_count(), 3);

   EXPECT_STREQ(ppopup->element_at(0)->m_strName.c_str(), "About VestrelPro");

   EXPECT_TRUE(ppopup->element_at(0)->m_atomCommand == ::atom("show_about_box"));

   EXPECT_TRUE(ppopup->element_at(1)->m_atomCommand == ::atom(1, APPLICATION_MENU_SEPARATOR_ID));

   EXPECT_STREQ(ppopup->element_at(2)->m_strName.c_str(), "Quit VestrelPro");

   EXPECT_TRUE(ppopup->element_at(2)->m_atomCommand == ::atom("try_close_application"));

   auto pwindowing = dynamic_cast < command_recording_windowing * >(psystem->veru_windowing());

   ASSERT_NE(pwindowing, nullptr);

   ASSERT_EQ(pwindowing->m_commanda.size(), 1u);

   EXPECT_EQ(pwindowing->m_commanda[0], (std::pair < long long, long long >{ 0x4000003D, 0 }));

   struct
   {
      ::atom m_atom;
      bool m_bHandled;
   } casea[] =
   {
      { ::atom("show_about_box"), true },
      { ::atom("try_close_application"), true },
      { ::atom("other"), false },
      { ::atom(0, 7), false },
   };

   for (auto & item : casea)
   {

      EXPECT_EQ(papplication->handle_command(item.m_atom, nullptr), item.m_bHandled);

   }

   EXPECT_EQ(papplication->m_iAboutBoxes, 1);

   EXPECT_EQ(papplication->m_iCloses, 1);

}
