#include "../apex/system/apex_system_fixture.h"

#include "aura/application/application.h"
#include "aura/session/session.h"
#include "aura/system/system.h"
#include "aura/user/user.h"
#include "veru/handler/request.h"
#include "veru/message/mouse.h"
#include "veru/platform/application.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_array.h"
#include "veru/windowing/windowing_service.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>


namespace
{


   struct broadcast_record
   {

      ::enum_message m_emessage;
      unsigned long long m_wparam;
      long long m_lparam;
      bool m_bFirstLocked;
      bool m_bSecondLocked;

   };


   bool locked_elsewhere(std::recursive_mutex & mutex)
   {

      bool bLocked = false;

      std::thread([&]()
      {

         bLocked = !mutex.try_lock();

         if (!bLocked)
         {

            mutex.unlock();

         }

      }).join();

      return bLocked;

   }


   // Keeps what it is sent, with which applications' lists were locked meanwhile.
   class broadcast_window :
      public ::user::interaction
   {
   public:


      std::vector < broadcast_record > m_recorda;
      ::aura::application * m_papplicationFirst = nullptr;
      ::aura::application * m_papplicationSecond = nullptr;
      std::vector < std::string > m_straCall;
      // While it is sent to, it leaves the first application's list, as a closing window does,
      // and lists this one many times over, as windows opened meanwhile are.
      bool m_bLeaveWhenSent = false;
      broadcast_window * m_pwindowOpenedWhenSent = nullptr;


      long long send_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 &) override
      {

         m_recorda.push_back({ emessage, wparam, lparam, locked_elsewhere(m_papplicationFirst->m_mutexUserInteraction), locked_elsewhere(m_papplicationSecond->m_mutexUserInteraction) });

         if (m_bLeaveWhenSent)
         {

            std::scoped_lock lock(m_papplicationFirst->m_mutexUserInteraction);

            m_papplicationFirst->m_puserinteractiona->m_interactiona.erase(this);

            for (int i = 0; i < 64; i++)
            {

               m_papplicationFirst->m_puserinteractiona->m_interactiona.add(m_pwindowOpenedWhenSent);

            }

         }

         return 0;

      }

      using ::user::interaction::display;

      // Only asked for: without a monitor the display request itself goes nowhere.
      void display(::enum_display & edisplay, const ::user::activation &) override
      {

         m_straCall.push_back("display " + std::to_string((int) edisplay));

      }

      void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw *, const ::function < void() > &, bool) override
      {

         m_straCall.push_back(rectanglea.empty() ? "redraw whole" : "redraw part");

      }

      void post_redraw(bool bAscendants) override
      {

         m_straCall.push_back(bAscendants ? "post with ascendants" : "post");

      }


   };


   class routing_windowing :
      public ::windowing::windowing
   {
   public:


      std::vector < ::particle * > m_particleaRouted;


      void route_to_windowing(::particle * pparticle) override
      {

         m_particleaRouted.push_back(pparticle);

      }


   };


   // Session 0 of an aura system, with its user layer initialised on it.
   class AuraUserSession :
      public ::testing::Test
   {
   public:


      ::pointer < ::aura::system > m_psystem = ::pointer < ::aura::system >::adopt(new ::aura::system());
      ::pointer < ::aura::application > m_papplication = ::pointer < ::aura::application >::adopt(new ::aura::application());
      ::pointer < ::aura::session > m_psession = ::pointer < ::aura::session >::adopt(new ::aura::session());
      ::pointer < ::user::user > m_puser = ::pointer < ::user::user >::adopt(new ::user::user());
      std::vector < ::pointer < broadcast_window > > m_windowa;


      AuraUserSession()
      {

         m_psystem->set_application(::pointer < ::platform::application >(m_papplication));
         m_psystem->initialize(m_psystem);
         m_papplication->initialize(m_papplication);
         m_psession->initialize(m_psystem);
         m_psession->m_pcontext = m_papplication;
         m_psystem->m_mapsession[0] = m_psession;
         m_puser->initialize(m_psession);

      }


      ~AuraUserSession() override
      {

         for (auto & pwindow : m_windowa)
         {

            pwindow->finalize();

         }

         m_puser->finalize();
         m_psession->m_puserinteractionHost.release();
         m_psession->m_applicationa.clear();
         m_psystem->m_mapsession.clear();
         m_papplication->m_puserinteractiona.release();
         m_papplication->m_puserinteractionaFrame.release();
         m_psystem->m_papplication.release();
         m_papplication->m_pcontext = nullptr;
         m_psession->m_pcontext = nullptr;

      }


      broadcast_window * new_window(::aura::application * papplicationSecond, bool bCreated)
      {

         auto pwindow = ::pointer < broadcast_window >::adopt(new broadcast_window());

         pwindow->m_pcontext = m_papplication;
         pwindow->on_initialize(0, 0, 0);
         pwindow->m_papplicationFirst = m_papplication;
         pwindow->m_papplicationSecond = papplicationSecond;

         if (bCreated)
         {

            pwindow->m_eflag |= ::user::e_flag_created;

         }
         else
         {

            pwindow->m_eflag &= ~(unsigned long long) ::user::e_flag_created;

         }

         m_windowa.push_back(pwindow);

         return pwindow;

      }


   };


} // namespace


TEST_F(AuraUserSession, APointerWhoseClientAndScreenPointsAgreeIsTheSessionsLastOne)
{

   struct case_t { ::point_i32 pointClient; ::point_i32 pointScreen; ::point_i32 pointExpected; };

   const case_t cases[] =
   {
      { { 5, 7 }, { 5, 7 }, { 5, 7 } },
      { { 1, 2 }, { 3, 4 }, { 5, 7 } },
      { { 5, 9 }, { 5, 7 }, { 5, 7 } },
      { { -3, 0 }, { -3, 0 }, { -3, 0 } },
   };

   m_psession->m_pointLastPointer = { 100, 100 };

   auto pmouse = ::pointer < ::message::mouse >::adopt(new ::message::mouse());

   pmouse->m_emessage = ::e_message_mouse_move;

   for (const auto & c : cases)
   {

      pmouse->m_pointClient = c.pointClient;
      pmouse->m_pointScreen = c.pointScreen;

      EXPECT_TRUE(m_puser->pre_translate_message(pmouse));

      EXPECT_EQ(m_psession->m_pointLastPointer, c.pointExpected) << c.pointClient.x << "," << c.pointClient.y << " / " << c.pointScreen.x << "," << c.pointScreen.y;

   }

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(::e_message_left_button_down));

   EXPECT_TRUE(m_puser->pre_translate_message(pmessage));

   EXPECT_EQ(m_psession->m_pointLastPointer, (::point_i32{ -3, 0 })) << "a message without points";

}


TEST_F(AuraUserSession, AMessageToTheWindowsReachesTheCreatedOnesOfEveryApplicationAndTheirDescendantsWithNoListLocked)
{

   auto papplicationSecond = ::pointer < ::aura::application >::adopt(new ::aura::application());

   papplicationSecond->initialize(papplicationSecond);

   auto papplicationPlain = ::pointer < ::platform::application >::adopt(new ::platform::application());

   auto pwindowA = new_window(papplicationSecond, true);
   auto pwindowChild = new_window(papplicationSecond, false);
   auto pwindowGrandchild = new_window(papplicationSecond, false);
   auto pwindowNotCreated = new_window(papplicationSecond, false);
   auto pwindowSecond = new_window(papplicationSecond, true);
   auto pwindowLeaving = new_window(papplicationSecond, true);
   auto pwindowAfterLeaving = new_window(papplicationSecond, true);

   pwindowLeaving->m_bLeaveWhenSent = true;
   pwindowLeaving->m_pwindowOpenedWhenSent = pwindowNotCreated;

   pwindowChild->set_parent(pwindowA);
   pwindowGrandchild->set_parent(pwindowChild);

   m_papplication->m_puserinteractiona->m_interactiona.add(pwindowA);
   m_papplication->m_puserinteractiona->m_interactiona.add(pwindowNotCreated);
   m_papplication->m_puserinteractiona->m_interactiona.add(pwindowLeaving);
   m_papplication->m_puserinteractiona->m_interactiona.add(pwindowAfterLeaving);
   papplicationSecond->m_puserinteractiona->m_interactiona.add(pwindowSecond);

   m_psession->m_applicationa.add(m_papplication.m_p);
   m_psession->m_applicationa.add(papplicationPlain.m_p);
   m_psession->m_applicationa.add(papplicationSecond.m_p);

   const auto emessage = (::enum_message) 867;

   m_puser->send_message_to_windows(emessage, 11, 22);

   // A handler on another thread finds neither application's list locked: the broadcast sends
   // from a copy taken under the lock.
   auto expect_one = [&](broadcast_window * pwindow, const char * pszName)
   {
      ASSERT_EQ(pwindow->m_recorda.size(), 1u) << pszName;
      EXPECT_EQ(pwindow->m_recorda[0].m_emessage, emessage) << pszName;
      EXPECT_EQ(pwindow->m_recorda[0].m_wparam, 11u) << pszName;
      EXPECT_EQ(pwindow->m_recorda[0].m_lparam, 22) << pszName;
      EXPECT_FALSE(pwindow->m_recorda[0].m_bFirstLocked) << pszName;
      EXPECT_FALSE(pwindow->m_recorda[0].m_bSecondLocked) << pszName;
   };

   expect_one(pwindowA, "the first application's window");
   expect_one(pwindowChild, "its child, not created itself");
   expect_one(pwindowGrandchild, "its child's child");
   expect_one(pwindowSecond, "the second application's window");
   expect_one(pwindowLeaving, "a window leaving the list while it is sent to");
   expect_one(pwindowAfterLeaving, "the one listed after it");
   EXPECT_EQ(m_papplication->m_puserinteractiona->m_interactiona.get_count(), 67);
   EXPECT_TRUE(pwindowNotCreated->m_recorda.empty()) << "a listed window not created";

   papplicationSecond->m_puserinteractiona.release();
   papplicationSecond->m_puserinteractionaFrame.release();
   papplicationSecond->m_pcontext = nullptr;

}


TEST_F(AuraUserSession, TheHostElementOfSessionZeroIsShownFullScreenLaidOutAgainAndRedrawn)
{

   m_psystem->display_host_full_screen();

   auto pwindowParent = new_window(m_papplication, true);
   auto pwindowHost = new_window(m_papplication, true);

   pwindowHost->set_parent(pwindowParent);

   m_psession->m_puserinteractionHost = pwindowHost;

   m_psystem->display_host_full_screen();

   EXPECT_EQ(pwindowHost->m_straCall, (std::vector < std::string >{ "display 8", "redraw whole", "post with ascendants" }));
   EXPECT_TRUE(pwindowHost->m_bLayoutPending);
   EXPECT_TRUE(pwindowParent->m_bLayoutPending) << "its ancestors too";
   EXPECT_TRUE(pwindowParent->m_straCall.empty());

}


TEST_F(AuraUserSession, TheSessionRoutesToTheSystemsWindowingAndActsOnAnyItems)
{

   auto pwindowing = ::pointer < routing_windowing >::adopt(new routing_windowing());

   auto psystemProcess = dynamic_cast < ::platform::system * >(::process_platform);

   ASSERT_NE(psystemProcess, nullptr);

   auto pwindowingBefore = psystemProcess->m_pwindowing;

   psystemProcess->m_pwindowing = pwindowing;

   m_psession->route_to_windowing(m_papplication);

   psystemProcess->m_pwindowing = pwindowingBefore;

   EXPECT_EQ(pwindowing->m_particleaRouted, (std::vector < ::particle * >{ m_papplication.m_p }));

   ::pointer_array < ::particle > particleaItem;

   EXPECT_FALSE(m_psession->can_act_on_items(particleaItem));

   particleaItem.add(m_papplication.m_p);

   EXPECT_TRUE(m_psession->can_act_on_items(particleaItem));

}


TEST_F(AuraUserSession, ANewWindowsContainerIsTheRequestsPropertyWindowElseTheParentItNames)
{

   auto pwindowContainer = new_window(m_papplication, false);

   auto pwindowParent = new_window(m_papplication, false);

   auto prequest = ::pointer < ::request >::adopt(new ::request());

   EXPECT_EQ(m_psession->ui_container(nullptr, prequest).m_p, nullptr) << "neither";

   EXPECT_NE(prequest->properties().find_property("uicontainer"), nullptr) << "the property is added when absent";

   prequest->m_pparticleParent = m_papplication.m_p;

   EXPECT_EQ(m_psession->ui_container(nullptr, prequest).m_p, nullptr) << "a parent that is no window";

   prequest->m_pparticleParent = static_cast < ::particle * >(pwindowParent);

   EXPECT_EQ(m_psession->ui_container(pwindowContainer, prequest).m_p, pwindowParent) << "the parent named";

   prequest->properties().set_property("uicontainer", ::payload(static_cast < ::particle * >(m_papplication.m_p)));

   EXPECT_EQ(m_psession->ui_container(nullptr, prequest).m_p, pwindowParent) << "a property that holds no window";

   prequest->properties().set_property("uicontainer", ::payload(static_cast < ::particle * >(pwindowContainer)));

   EXPECT_EQ(m_psession->ui_container(nullptr, prequest).m_p, pwindowContainer) << "the property's window first";

   prequest->properties().clear();

   prequest->m_pparticleParent.release();

}
