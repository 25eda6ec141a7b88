#include "../apex/system/apex_system_fixture.h"

#include "aura/session/session.h"
#include "aura/system/system.h"
#include "aura/user/user.h"
#include "aura/user/user_layer_hook.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/property/property_set.h"
#include "veru/user/control/button.h"
#include "veru/user/control/check_box.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/shell/notify_icon.h"
#include "veru/user/plain_edit/plain_edit.h"
#include "veru/user/control/progress.h"
#include "veru/user/shell/shell.h"
#include "veru/user/control/still.h"
#include "veru/user/control/style.h"
#include "veru/user/thread/thread.h"
#include "veru/synchronization/mutex.h"
#include "veru/user/interaction/user_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   using user_call_list = std::vector < std::string >;


   // The department calls in their order, for every user layer this test makes.
   user_call_list g_straUserCall;


   class recording_user :
      public ::user::user
   {
   public:

      bool m_bThrowOnTerm = false;

      void initialize(::particle * pparticle) override
      {
         g_straUserCall.push_back("initialize");
         ::user::user::initialize(pparticle);
      }
      void start_department() override
      {
         g_straUserCall.push_back("start");
         ::user::user::start_department();
      }
      void post_start_department() override
      {
         g_straUserCall.push_back("post_start");
      }
      void initialize_department() override
      {
         g_straUserCall.push_back("initialize_department");
         ::user::user::initialize_department();
      }
      void term_department() override
      {
         g_straUserCall.push_back("term");
         ::user::user::term_department();
         if (m_bThrowOnTerm)
         {
            throw ::exception(::e_status(-1LL), "term");
         }
      }
      long long finalize() override
      {
         g_straUserCall.push_back("finalize");
         return ::user::user::finalize();
      }

   };


   // An aura system whose session 0 belongs to an application that may ask for a user interface.
   class AuraUser :
      public ::testing::Test
   {
   public:

      ::trace_test::recording_tracer & m_tracer = ::apex_test::apex_system_fixture::process_tracer();
      ::trace_test::system_tracer_scope m_tracerscope{ &m_tracer };
      ::pointer < ::aura::system > m_psystem = ::pointer < ::aura::system >::adopt(new ::aura::system());
      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
      ::pointer < ::aura::session > m_psession = ::pointer < ::aura::session >::adopt(new ::aura::session());

      AuraUser()
      {
         m_psystem->set_application(::pointer < ::platform::application >(m_papplication));
         m_psystem->initialize(m_psystem);
         m_psession->initialize(m_psystem);
         m_psession->m_pcontext = m_papplication;
         m_psystem->m_pfactoryProcess->add_factory_item < recording_user, ::user::user >();
         g_straUserCall.clear();
         std::lock_guard lock(m_tracer.m_mutexLines);
         m_tracer.m_linea.clear();
      }

      ~AuraUser() override
      {
         if (m_psession->m_puser)
         {
            m_psession->m_puser->finalize();
            m_psession->m_puser.release();
         }
         m_psession->m_pcontext = nullptr;
         m_psession.release();
         m_psystem.release();
      }

      bool registered(const ::atom & atom)
      {
         return m_psystem->m_pfactoryProcess->has_factory_item(atom);
      }

   };


} // namespace


TEST_F(AuraUser, WithoutTheUserSwitchThereIsNoUserLayerAndOnlyTheFirstStepIsTraced)
{

   struct case_t { bool m_bSet; bool m_bValue; };

   for (auto c : { case_t{ false, false }, case_t{ true, false } })
   {

      if (c.m_bSet)
      {
         m_papplication->set_optional_flag(::aura::session::e_byte_user, c.m_bValue);
      }

      EXPECT_FALSE(m_psession->user());
      EXPECT_FALSE(m_psession->get_user());

   }

   EXPECT_EQ(m_tracer.count_containing("aura::session .2"), 4) << "once per request";
   EXPECT_EQ(m_tracer.count_containing("aura::session m_bUser"), 0);
   EXPECT_TRUE(g_straUserCall.empty());

}


TEST_F(AuraUser, WithTheSwitchTheUserLayerIsMadeThroughTheFactoryStartedInOrderAndMadeOnce)
{

   m_papplication->set_optional_flag(::aura::session::e_byte_user, true);

   auto puser = m_psession->user();

   ASSERT_TRUE(dynamic_cast < recording_user * >(puser));
   EXPECT_EQ(g_straUserCall, (user_call_list{ "initialize", "start", "post_start", "initialize_department" }));
   EXPECT_EQ(m_tracer.count_containing("aura::session user type : "), 1);
   EXPECT_EQ(m_tracer.count_containing("aura::session m_bUser end"), 1);

   m_psession->create_user();

   EXPECT_EQ(m_psession->user(), puser);
   EXPECT_EQ(m_tracer.count_containing("aura::session .2"), 1) << "a second request traces nothing";
   EXPECT_EQ(g_straUserCall.size(), 4u);

}


TEST_F(AuraUser, WithoutAFactoryItemTheCreationThrowsAndLeavesNoUserLayer)
{

   m_papplication->set_optional_flag(::aura::session::e_byte_user, true);
   m_psystem->m_pfactoryProcess->get_factory_item(::factory::key_of < ::user::user >()).release();

   std::string strMessage;

   try
   {
      m_psession->user();
   }
   catch (const ::exception & exception)
   {
      strMessage = exception.m_strMessage.c_str();
   }

   EXPECT_EQ(strMessage, "No factory for type : 'class user::user'");
   EXPECT_FALSE(m_psession->m_puser);

}


TEST_F(AuraUser, TheSessionsLastStepsInitialiseThenTerminateFinaliseAndLetTheUserLayerGo)
{

   m_psession->init3();

   EXPECT_TRUE(g_straUserCall.empty()) << "no user layer is made by the step";

   m_papplication->set_optional_flag(::aura::session::e_byte_user, true);

   auto puser = ::pointer < recording_user >(dynamic_cast < recording_user * >(m_psession->user()));
   ASSERT_TRUE(puser);
   puser->m_bThrowOnTerm = true;
   g_straUserCall.clear();

   m_psession->init3();
   m_psession->term3();

   EXPECT_EQ(g_straUserCall, (user_call_list{ "initialize_department", "term", "finalize" })) << "the throw is dropped";
   EXPECT_TRUE(puser->has_flag(::user::user::e_flag_department_terminated));
   EXPECT_FALSE(m_psession->m_puser);
   EXPECT_EQ((long long) puser->m_countReference, 1) << "only this test holds it";

}


TEST_F(AuraUser, StartRegistersTheStandardThreadsAndControlsReplacingWhatWasThere)
{

   ::user::user user;
   user.initialize(m_psystem);

   m_psystem->m_pfactoryProcess->add_factory_item < ::user::progress, ::user::progress >();
   auto pitemOld = m_psystem->m_pfactoryProcess->get_item(::factory::key_of < ::user::progress >());
   auto countOld = (long long) pitemOld->m_countReference;

   ASSERT_FALSE(registered(::factory::key_of < ::user::notify_icon >()));

   user.start_department();

   EXPECT_TRUE(registered(::factory::key_of < ::user::thread >()));
   EXPECT_TRUE(registered(::factory::key_of < ::user::graphics_thread >()));
   EXPECT_TRUE(m_psystem->m_pfactoryProcess->create < ::user::button >(nullptr));
   EXPECT_TRUE(m_psystem->m_pfactoryProcess->create < ::user::check_box >(nullptr));
   EXPECT_TRUE(m_psystem->m_pfactoryProcess->create < ::user::still >(nullptr));
   EXPECT_TRUE(m_psystem->m_pfactoryProcess->create < ::user::notify_icon >(nullptr)) << "none was there";
   EXPECT_NE(m_psystem->m_pfactoryProcess->get_item(::factory::key_of < ::user::progress >()), pitemOld) << "replaced";
   EXPECT_EQ((long long) pitemOld->m_countReference, countOld - 1) << "the replaced item let go";
   EXPECT_FALSE(registered(::factory::key_of < ::user::plain_edit >())) << "the plain edit comes with the department's initialisation";

   user.initialize_department();

   EXPECT_TRUE(registered(::factory::key_of < ::user::plain_edit >()));
   EXPECT_EQ(m_tracer.count_containing("user::initialize bHasInstall 0"), 1);
   EXPECT_EQ(m_tracer.count_containing("user::initialize bHasUninstall 0"), 1);

   m_psystem->system_properties().set_property("install", false);
   user.initialize_department();

   EXPECT_EQ(m_tracer.count_containing("user::initialize bHasInstall 1"), 1);
   EXPECT_EQ(m_tracer.count_containing("user::initialize bHasUninstall 0"), 2);

   auto pcreated = m_psystem->m_pfactoryProcess->create < ::user::progress >(nullptr);
   EXPECT_TRUE(pcreated) << "the item makes a progress";

   // A notification icon item already there (a back-end's) stays; the others are made anew.
   auto pitemIcon = m_psystem->m_pfactoryProcess->get_item(::factory::key_of < ::user::notify_icon >());
   auto pitemButton = m_psystem->m_pfactoryProcess->get_item(::factory::key_of < ::user::button >());
   user.start_department();
   EXPECT_EQ(m_psystem->m_pfactoryProcess->get_item(::factory::key_of < ::user::notify_icon >()), pitemIcon);
   EXPECT_NE(m_psystem->m_pfactoryProcess->get_item(::factory::key_of < ::user::button >()), pitemButton);

   // A plain edit made directly, whatever the factory holds for it.
   m_psystem->m_pfactoryProcess->get_factory_item(::factory::key_of < ::user::plain_edit >()).release();
   auto pplainedit = user.create_plain_edit();
   ASSERT_TRUE(pplainedit);
   EXPECT_EQ((long long) pplainedit->m_countReference, 1);

   user.finalize();

}


TEST_F(AuraUser, ConstructionAndInitialisationAnnounceThemselvesOnStandardOutput)
{

   ::testing::internal::CaptureStdout();

   {

      auto puser = ::pointer < ::user::user >::adopt(new ::user::user());

      puser->initialize(m_psystem);

      puser->finalize();

   }

   EXPECT_EQ(::testing::internal::GetCapturedStdout(), "user::user::initialize (aura)\n::user::user::initialize (aura)\nuser::user::initialize (2) (aura)\n");

}


namespace
{


   // Only the first creation asks again for the default style.
   class reentrant_style_user :
      public ::user::user
   {
   public:

      int m_iCreations = 0;

      void create_default_style(::user::element * pelement) override
      {
         m_iCreations++;
         defer_create_default_style(pelement);
         ::user::user::create_default_style(pelement);
      }

   };


} // namespace


TEST_F(AuraUser, OnlyTheStoredKeyboardFocusIsClearedAndTheDefaultStyleIsMadeOnce)
{

   auto puser = ::pointer < reentrant_style_user >::adopt(new reentrant_style_user());
   puser->initialize(m_psystem);

   auto pelementStored = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
   auto pelementOther = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   puser->set_keyboard_focus_element(pelementStored);
   puser->clear_keyboard_focus_element(pelementOther);
   puser->clear_keyboard_focus_element(nullptr);

   EXPECT_EQ(puser->keyboard_focus_element(), pelementStored.m_p) << "another element or none leaves it";

   puser->clear_keyboard_focus_element(pelementStored);

   EXPECT_FALSE(puser->keyboard_focus_element());

   puser->defer_create_default_style(nullptr);

   EXPECT_EQ(puser->m_iCreations, 1) << "the call from inside creation does nothing";
   ASSERT_TRUE(puser->default_style());
   auto pstyle = puser->default_style();
   puser->defer_create_default_style(nullptr);
   EXPECT_EQ(puser->default_style(), pstyle) << "one style";

   puser->finalize();

}


namespace
{


   // The messages posted to it.
   class posting_recording_interaction :
      public ::user::interaction
   {
   public:

      std::vector < long long > m_iaPosted;

      void post_message(::enum_message emessage, unsigned long long wparam, long long lparam) override
      {
         m_iaPosted.insert(m_iaPosted.end(), { (long long) emessage, (long long) wparam, lparam });
      }

   };


} // namespace


TEST_F(AuraUser, AButtonPressSendsTheFocusLossToTheOtherFocusTakingPopupsOnly)
{

   ::user::user user;
   user.initialize(m_psystem);

   auto pinteractionA = ::pointer < posting_recording_interaction >::adopt(new posting_recording_interaction());
   auto pinteractionB = ::pointer < posting_recording_interaction >::adopt(new posting_recording_interaction());
   auto pinteractionC = ::pointer < posting_recording_interaction >::adopt(new posting_recording_interaction());
   pinteractionA->m_eflag |= ::user::e_flag_focus;
   pinteractionB->m_eflag |= ::user::e_flag_focus;
   pinteractionC->m_eflag &= ~(unsigned long long) ::user::e_flag_focus;
   user.m_interactionaPopup.add(pinteractionA.m_p);
   user.m_interactionaPopup.add(pinteractionB.m_p);
   user.m_interactionaPopup.add(pinteractionC.m_p);

   auto pmessage = ::pointer < ::user::message >::adopt(new ::user::message());
   pmessage->m_pinteraction = pinteractionA;

   pmessage->m_emessage = ::e_message_mouse_move;
   EXPECT_TRUE(user.pre_translate_message(pmessage));
   EXPECT_TRUE(pinteractionB->m_iaPosted.empty()) << "a move closes nothing";

   for (auto emessage : { ::e_message_left_button_down, ::e_message_right_button_down, ::e_message_middle_button_down })
   {
      pinteractionB->m_iaPosted.clear();
      pmessage->m_emessage = emessage;
      EXPECT_TRUE(user.pre_translate_message(pmessage));
      EXPECT_EQ(pinteractionB->m_iaPosted, (std::vector < long long >{ 8, 0, 0 })) << (int) emessage;
   }

   EXPECT_TRUE(pinteractionA->m_iaPosted.empty()) << "the one pressed";
   EXPECT_TRUE(pinteractionC->m_iaPosted.empty()) << "not taking the focus";

   auto countA = (long long) pinteractionA->m_countReference;

   user.finalize();

   EXPECT_EQ((long long) pinteractionA->m_countReference, countA - 1) << "the pop-ups let go";

}


namespace
{


   user_call_list g_straRun;


   class throwing_procedure :
      public ::subparticle
   {
   public:
      bool run() override
      {
         g_straRun.push_back("p1");
         throw ::exception(::e_status(-1LL), "p1");
      }
   };


   class named_procedure :
      public ::subparticle
   {
   public:
      const char * m_pszName = "";
      ::user::user * m_puserQueue = nullptr;
      ::pointer < ::subparticle > m_pprocedureNext;
      bool run() override
      {
         g_straRun.push_back(m_pszName);
         if (m_pprocedureNext)
         {
            m_puserQueue->add_pending(m_pprocedureNext);
         }
         return true;
      }
   };


} // namespace


TEST_F(AuraUser, PendingProceduresRunInOrderAThrowDroppedAndOneMayQueueAnother)
{

   ::user::user user;
   user.initialize(m_psystem);
   g_straRun.clear();

   EXPECT_FALSE(user.run_pending()) << "nothing to run";

   auto p3 = ::pointer < named_procedure >::adopt(new named_procedure());
   p3->m_pszName = "p3";
   auto p2 = ::pointer < named_procedure >::adopt(new named_procedure());
   p2->m_pszName = "p2";
   p2->m_puserQueue = &user;
   p2->m_pprocedureNext = p3;

   user.add_pending(::pointer < throwing_procedure >::adopt(new throwing_procedure()));
   user.add_pending(p2);

   EXPECT_TRUE(user.run_pending());
   EXPECT_EQ(g_straRun, (user_call_list{ "p1", "p2", "p3" }));
   EXPECT_TRUE(user.m_listPending.empty());

   user.finalize();

}


TEST_F(AuraUser, FinalizeLetsTheFocusElementsStylesAndPendingProceduresGo)
{

   ::user::user user;
   user.initialize(m_psystem);

   auto pelementKeyboard = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
   auto pelementMouse = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
   auto pstyleNamed = ::pointer < ::user::style >::adopt(new ::user::style());
   auto pprocedure = ::pointer < named_procedure >::adopt(new named_procedure());
   auto countKeyboard = (long long) pelementKeyboard->m_countReference;
   auto countMouse = (long long) pelementMouse->m_countReference;
   auto countStyle = (long long) pstyleNamed->m_countReference;
   auto countProcedure = (long long) pprocedure->m_countReference;

   user.set_keyboard_focus_element(pelementKeyboard);
   user.set_mouse_focus_element(pelementMouse);
   user.m_mapStyle["named"] = pstyleNamed;
   user.add_pending(pprocedure);
   user.create_default_style(nullptr);

   user.finalize();

   EXPECT_EQ((long long) pelementKeyboard->m_countReference, countKeyboard);
   EXPECT_EQ((long long) pelementMouse->m_countReference, countMouse);
   EXPECT_EQ((long long) pstyleNamed->m_countReference, countStyle);
   EXPECT_EQ((long long) pprocedure->m_countReference, countProcedure);
   EXPECT_FALSE(user.default_style());
   EXPECT_EQ(user.m_mapStyle.get_count(), 0);

}


TEST_F(AuraUser, TheSessionsKeyboardFocusIsTheUserLayersAndItsEndLetsItsApplicationsGo)
{

   auto pelement = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   m_psession->set_session_keyboard_focus(pelement);

   EXPECT_FALSE(m_psession->m_puser) << "no user layer without the switch, nothing stored";

   m_papplication->set_optional_flag(::aura::session::e_byte_user, true);

   m_psession->set_session_keyboard_focus(pelement);

   ASSERT_TRUE(m_psession->m_puser);
   EXPECT_EQ(m_psession->m_puser->keyboard_focus_element(), pelement.m_p);

   m_psession->set_session_keyboard_focus(nullptr);

   EXPECT_FALSE(m_psession->m_puser->keyboard_focus_element()) << "empty clears it";

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
   m_psession->add_application(papplication);
   auto countApplication = (long long) papplication->m_countReference;

   m_psession->finalize();

   EXPECT_EQ(m_psession->m_applicationa.get_count(), 0);
   EXPECT_EQ((long long) papplication->m_countReference, countApplication - 1);

}


namespace
{


   // Saves the process factory's entry of a type and puts it back at the end of the case.
   class factory_entry_scope
   {
   public:

      ::factory::factory * m_pfactory;
      ::atom m_atom;
      ::factory::factory::item_pointer m_pitemSaved;

      factory_entry_scope(::factory::factory * pfactory, const ::atom & atom) :
         m_pfactory(pfactory),
         m_atom(atom),
         m_pitemSaved(entry())
      {
      }

      ~factory_entry_scope()
      {
         entry() = m_pitemSaved;
      }

      ::factory::factory::item_pointer & entry()
      {
         return m_pfactory->get_factory_item(m_atom);
      }

   };


   // The hook the system keeps for the end of user layers.
   class recording_user_layer_hook :
      public ::aura::user_layer_hook
   {
   public:

      std::vector < ::platform::system * > m_systema;

      void on_user_layer_finalize(::platform::system * psystem) override
      {
         m_systema.push_back(psystem);
      }

   };


} // namespace


TEST_F(AuraUser, AnElementWithItsOwnStyleGetsNoDefaultStyleAndAnyOtherElementMakesIt)
{

   ::user::user user;
   user.initialize(m_psystem);

   auto pelementOwnStyle = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
   pelementOwnStyle->m_uStyleData = ::user::element::e_style_data_own_style | 1u;

   user.create_default_style(pelementOwnStyle);

   EXPECT_FALSE(user.default_style()) << "the element brings its own";

   auto pelement = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
   pelement->m_uStyleData = 1u | 4u;

   user.defer_create_default_style(pelement);

   EXPECT_TRUE(user.default_style()) << "the other bits do not count";

   user.finalize();

}


TEST_F(AuraUser, TheShellIsMadeThroughTheFactoryOnceAndLetGoAtTheEnd)
{

   factory_entry_scope scope(m_psystem->m_pfactoryProcess, ::factory::key_of < ::user::shell >());

   ::user::user user;
   user.initialize(m_psystem);

   scope.entry().release();

   std::string strMessage;

   try
   {
      user.shell();
   }
   catch (const ::exception & exception)
   {
      strMessage = exception.m_strMessage.c_str();
   }

   EXPECT_EQ(strMessage, "No factory for type : 'class user::shell'");
   EXPECT_FALSE(user.m_pshell);

   m_psystem->m_pfactoryProcess->add_factory_item < ::user::shell, ::user::shell >();

   auto pshell = user.shell();

   ASSERT_TRUE(pshell);
   EXPECT_EQ(user.shell(), pshell) << "made once";
   user.create_shell();
   EXPECT_EQ(user.m_pshell.m_p, pshell) << "a second making keeps the first";

   ::pointer < ::user::shell > pshellHeld(pshell);

   user.finalize();

   // The shell is a task whose thread holds it while it ends, so its count tells nothing here.
   EXPECT_FALSE(user.m_pshell) << "the layer let its reference go";
   EXPECT_TRUE(pshell->is_finishing()) << "the layer finalised it";

}


TEST_F(AuraUser, TheNodeGivesTheLayerItsMutexAndTheSystemsHookHearsTheEnd)
{

   factory_entry_scope scope(m_psystem->m_pfactoryProcess, ::factory::key_of < ::mutex >());

   auto pnode = ::pointer < ::platform::node >::adopt(new ::platform::node());
   m_psystem->m_pnode = pnode;

   scope.entry().release();

   {
      ::user::user user;
      user.initialize(m_psystem);
      EXPECT_FALSE(user.m_pmutexNode) << "a node without a mutex item makes none";
      user.finalize();
   }

   m_psystem->m_pfactoryProcess->add_factory_item < ::mutex, ::mutex >();

   auto phook = ::pointer < recording_user_layer_hook >::adopt(new recording_user_layer_hook());
   m_psystem->m_puserlayerhook = phook;

   ::user::user user;
   user.initialize(m_psystem);

   ASSERT_TRUE(user.m_pmutexNode);
   ::pointer < ::mutex > pmutex(user.m_pmutexNode);
   auto countHeld = (long long) pmutex->m_countReference;
   EXPECT_TRUE(phook->m_systema.empty());

   user.finalize();

   EXPECT_FALSE(user.m_pmutexNode);
   EXPECT_EQ((long long) pmutex->m_countReference, countHeld - 1);
   ASSERT_EQ(phook->m_systema.size(), 1u);
   EXPECT_EQ(phook->m_systema[0], static_cast < ::platform::system * >(m_psystem.m_p));

   m_psystem->m_puserlayerhook.release();
   m_psystem->m_pnode.release();

}


TEST_F(AuraUser, ActivatingTheWindowOfNoElementDoesNothing)
{

   ::user::user user;
   user.initialize(m_psystem);

   user.set_active_window(nullptr);

   user.finalize();

}
