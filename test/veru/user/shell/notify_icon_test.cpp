#include "../interaction/interaction_test_support.h"

#include "veru/exception/interface_only.h"
#include "veru/handler/topic.h"
#include "veru/message/command.h"
#include "veru/message/message.h"
#include "veru/user/shell/notify_icon.h"
#include "veru/windowing/icon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


void veru_factory(::factory::factory * pfactory);


using ::interaction_test::new_element;
using ::interaction_test::test_element;


namespace
{


   std::vector < std::string > g_straHeard;


   // The icon's target: it logs the topics it hears and the elements shown again, and
   // handles the command "open".
   class target_element :
      public test_element
   {
   public:


      std::vector < ::atom > m_atomaTopic;
      std::vector < ::pointer < ::particle > > m_particleaTopicElement;
      std::vector < ::pointer < ::particle > > m_particleaTopicMessage;
      std::vector < ::pointer < ::particle > > m_particleaCommandContext;
      bool m_bThrowOnDisplay = false;


      void install_message_routing(::channel * pchannel) override
      {

         test_element::install_message_routing(pchannel);

         pchannel->add_command_handler("open", ::message::dispatcher(this, &target_element::on_command_open));

         pchannel->add_message_handler((::enum_message) 0x0401, ::message::dispatcher(this, &target_element::on_message_0401));

      }


      void on_command_open(::message::message * pmessage)
      {

         m_particleaCommandContext.push_back(pmessage->m_actioncontext.m_pparticleCarried);

         pmessage->m_bHandled = true;

      }


      void on_message_0401(::message::message * pmessage)
      {

         g_straHeard.push_back("message 0x401");

         pmessage->m_bHandled = true;

      }


      void handle_topic(::topic * ptopic, ::handler_context *) override
      {

         g_straHeard.push_back("topic " + std::string(ptopic->m_atom.as_string().c_str()));

         m_atomaTopic.push_back(ptopic->m_atom);

         m_particleaTopicElement.push_back(ptopic->m_pparticleElement);

         m_particleaTopicMessage.push_back(ptopic->m_actioncontext.m_pparticleCarried);

      }


      void display(::enum_display edisplay, ::user::activation_token * pactivationtoken) override
      {

         g_straHeard.push_back("display " + id_text() + " " + std::to_string((int) edisplay));

         if (m_bThrowOnDisplay)
         {

            throw ::exception(::error_failed, "not now");

         }

         test_element::display(edisplay, pactivationtoken);

      }


   };


   // What a platform registers before the user layer does.
   class platform_icon :
      public ::user::notify_icon
   {
   };


   class NotifyIcon :
      public ::testing::Test
   {
   public:


      ::pointer < ::user::notify_icon > m_picon = ::pointer < ::user::notify_icon >::adopt(new ::user::notify_icon());
      ::pointer < target_element > m_ptarget = new_element < target_element >("target");


      NotifyIcon()
      {

         g_straHeard.clear();

         m_ptarget->install_message_routing(m_ptarget);

      }


      ~NotifyIcon() override
      {

         m_picon->finalize();

         m_ptarget->finalize();

      }


   };


} // namespace


TEST_F(NotifyIcon, AnInteractionIsListedOnce)
{

   auto pelement = new_element < target_element >("a");

   EXPECT_TRUE(m_picon->add_hidden_interaction(pelement));

   EXPECT_FALSE(m_picon->add_hidden_interaction(pelement));

   EXPECT_EQ(m_picon->m_interactionaHidden.get_count(), 1);

   // The end lets go of what the icon holds, so that no element keeps it alive.
   m_picon->m_picon = ::pointer < ::windowing::icon >::adopt(new ::windowing::icon());

   m_picon->m_strId = "zv8--notify_icon_tray";

   m_picon->finalize();

   EXPECT_TRUE(m_picon->m_interactionaHidden.is_empty());

   EXPECT_FALSE(m_picon->m_picon);

   EXPECT_TRUE(m_picon->m_strId.is_empty());

}


TEST_F(NotifyIcon, ALeftPressShowsTheHiddenInOrderThenRaisesItsTopic)
{

   m_picon->m_pinteractionNotify = m_ptarget;

   auto pelementA = new_element < target_element >("a");

   auto pelementB = new_element < target_element >("b");

   auto pelementC = new_element < target_element >("c");

   // One that fails to show is dropped all the same and does not stop the others.
   pelementB->m_bThrowOnDisplay = true;

   for (auto p : { pelementA, pelementB, pelementC })
   {

      m_picon->add_hidden_interaction(p);

   }

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) 0x8836));

   m_picon->on_notify_icon_mouse(0x201, pmessage);

   EXPECT_EQ(g_straHeard, (std::vector < std::string > { "display a 1", "display b 1", "display c 1", "topic 1073741826" }));

   EXPECT_TRUE(m_picon->m_interactionaHidden.is_empty());

   EXPECT_EQ(pelementA->get_state_display(::user::e_layout_sketch), ::e_display_normal);

   ASSERT_EQ(m_ptarget->m_atomaTopic.size(), 1u);

   EXPECT_EQ(m_ptarget->m_atomaTopic[0].m_etype, 1);

   EXPECT_EQ(m_ptarget->m_particleaTopicElement[0].m_p, (::particle *) m_picon.m_p);

   EXPECT_EQ(m_ptarget->m_particleaTopicMessage[0].m_p, (::particle *) pmessage.m_p);

}


TEST_F(NotifyIcon, EachMouseCodeRaisesItsTopic)
{

   m_picon->m_pinteractionNotify = m_ptarget;

   m_picon->add_hidden_interaction(new_element < target_element >("hidden"));

   struct { unsigned int uMouse; int iKind; long long iId; } casea[] =
   {
      { 0x203, 1, 0x40000003 },
      { 0x204, 1, 0x40000007 },
      { 0x200, 5, 0x200 },
      { 0x206, 5, 0x206 },
      { 0x201, 1, 0x40000002 },
   };

   for (auto & c : casea)
   {

      m_picon->on_notify_icon_mouse(c.uMouse, nullptr);

      ASSERT_FALSE(m_ptarget->m_atomaTopic.empty());

      EXPECT_EQ(m_ptarget->m_atomaTopic.back().m_etype, c.iKind) << c.uMouse;

      EXPECT_EQ(m_ptarget->m_atomaTopic.back().m_iId, c.iId) << c.uMouse;

      // Only the left press brings the hidden element back.
      EXPECT_EQ(m_picon->m_interactionaHidden.is_empty(), c.uMouse == 0x201) << c.uMouse;

   }

}


TEST_F(NotifyIcon, WithoutATargetNothingIsDeliveredOrRouted)
{

   m_picon->add_hidden_interaction(new_element < target_element >("hidden"));

   m_picon->on_notify_icon_mouse(0x201, nullptr);

   EXPECT_EQ(g_straHeard, (std::vector < std::string > { "display hidden 1" }));

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) 0x8836));

   m_picon->route_message(pmessage);

   EXPECT_FALSE(pmessage->m_bHandled);

   EXPECT_FALSE(m_picon->handle_command("open", nullptr));

}


TEST_F(NotifyIcon, CommandsGoToTheTargetWithTheirContext)
{

   m_picon->m_pinteractionNotify = m_ptarget;

   auto pcontext = new_element < target_element >("context");

   EXPECT_TRUE(m_picon->handle_command("open", pcontext));

   EXPECT_FALSE(m_picon->handle_command("close", pcontext));

   ASSERT_EQ(m_ptarget->m_particleaCommandContext.size(), 1u);

   EXPECT_EQ(m_ptarget->m_particleaCommandContext[0].m_p, (::particle *) pcontext.m_p);

   // A plain message is routed by the target as well.
   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) 0x0401));

   m_picon->route_message(pmessage);

   EXPECT_TRUE(pmessage->m_bHandled);

   EXPECT_EQ(g_straHeard, (std::vector < std::string > { "message 0x401" }));

}


TEST_F(NotifyIcon, ABareListenerHandlesNothingAndKeepsOneMenu)
{

   auto plistener = ::pointer < ::user::notify_icon_listener >::adopt(new ::user::notify_icon_listener());

   EXPECT_FALSE(plistener->handle_command("open", nullptr));

   auto pmenu = plistener->application_menu();

   ASSERT_NE(pmenu, nullptr);

   EXPECT_EQ(plistener->application_menu(), pmenu);

}


TEST_F(NotifyIcon, ThisLayerCannotShowOrChangeAnIcon)
{

   EXPECT_NO_THROW(m_picon->create_notify_icon("tray", m_ptarget, nullptr));

   EXPECT_FALSE(m_picon->m_bCreated);

   try
   {

      m_picon->modify_icon(nullptr);

      ADD_FAILURE() << "no icon was created";

   }
   catch (const ::interface_only &)
   {

      ADD_FAILURE() << "before creation the plain failure, not the missing implementation";

   }
   catch (const ::exception &)
   {

   }

   m_picon->m_bCreated = true;

   EXPECT_THROW(m_picon->modify_icon(nullptr), ::interface_only);

   EXPECT_TRUE(m_picon->is_notify_icon_supported());

}


TEST_F(NotifyIcon, TheUserLayerRegistersItsIconOnlyWhenNoneIsThere)
{

   auto pfactoryEmpty = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   veru_factory(pfactoryEmpty);

   auto piconPlain = pfactoryEmpty->create < ::user::notify_icon >(m_ptarget);

   ASSERT_NE(piconPlain, nullptr);

   EXPECT_EQ(dynamic_cast < platform_icon * >(piconPlain.m_p), nullptr);

   auto pfactoryPlatform = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   pfactoryPlatform->add_factory_item < platform_icon, ::user::notify_icon >();

   veru_factory(pfactoryPlatform);

   auto piconPlatform = pfactoryPlatform->create < ::user::notify_icon >(m_ptarget);

   EXPECT_NE(dynamic_cast < platform_icon * >(piconPlatform.m_p), nullptr);

   piconPlain->finalize();

   piconPlatform->finalize();

}
