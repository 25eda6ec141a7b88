#include "interaction_test_support.h"

#include "veru/function/callable_procedure.h"
#include "veru/message/dispatcher.h"
#include "veru/message/geometry_message.h"
#include "veru/platform/application.h"
#include "veru/property/property_set.h"
#include "veru/windowing/graphics_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>


using ::interaction_test::give_window;
using ::interaction_test::new_element;
using ::interaction_test::release_tree;
using ::interaction_test::status_of;
using ::interaction_test::test_element;


namespace
{


   // An element that counts its display requests, the destroy messages that reach it and its
   // initial redraws.
   class life_element :
      public test_element
   {
   public:


      int m_iDisplayRequest = 0;
      int m_iDestroy = 0;


      void display(::enum_display & edisplay, const ::user::activation & activation) override
      {

         m_iDisplayRequest++;

         test_element::display(edisplay, activation);

      }

      using test_element::display;

      void install_message_routing(::channel * pchannel) override
      {

         test_element::install_message_routing(pchannel);

         pchannel->add_message_handler(::e_message_destroy, ::message::dispatcher(this, &life_element::on_message_destroy_counted));

      }

      void on_message_destroy_counted(::message::message *) { m_iDestroy++; }


   };


   // A window whose native part cannot be made: the platform fails with its own exception type.
   class failing_window :
      public ::interaction_test::fake_window
   {
   public:


      bool m_bFrameworkException = false;


      void create_window(::user::interaction *) override
      {

         if (m_bFrameworkException)
         {

            throw ::exception(::e_status(-7), "the platform refused");

         }

         throw std::runtime_error("not a framework exception");

      }


   };


   // A window that records how it was asked to make an element.
   class creation_recording_window :
      public ::interaction_test::fake_window
   {
   public:


      std::vector < std::string > m_straCreation;


      void create_window(::user::interaction *) override { m_straCreation.push_back("window"); }

      void create_child_window(::user::interaction *, const ::string & strCreationText) override { m_straCreation.push_back(std::string("child ") + strCreationText.c_str()); }


   };


   // A window that counts the redraws it is handed.
   class counting_window :
      public ::interaction_test::fake_window
   {
   public:


      int m_iRedraw = 0;


      void add_redraw(const std::vector < ::rectangle_i32 > &, const ::function < void() > &, bool) override { m_iRedraw++; }

      void post_redraw() override {}


   };


   // An element that tells whether it still lived when its window's creation reached it.
   class late_element :
      public test_element
   {
   public:


      static inline std::atomic < int > s_iCreatedAlive{ 0 };

      bool m_bAlive = true;


      ~late_element() override { m_bAlive = false; }


      void create_child(::user::element *) override
      {

         if (m_bAlive)
         {

            s_iCreatedAlive++;

         }

      }


   };


   template < typename ELEMENT = life_element >
   ::pointer < ELEMENT > created_child_of(::user::interaction * pparent, const char * pszId)
   {

      auto pchild = new_element < ELEMENT >(pszId);

      pchild->create_window_ex(pparent);

      return pchild;

   }


   ::pointer < life_element > created_parent()
   {

      auto pparent = new_element < life_element >("parent");

      pparent->m_eflag |= ::user::e_flag_created;

      return pparent;

   }


} // namespace


TEST(InteractionCreate, RecreatingACreatedChildDestroysItFirst)
{

   auto pparent = created_parent();

   auto pchild = created_child_of(pparent, "child");

   ASSERT_TRUE(pchild->m_eflag & ::user::e_flag_created);
   EXPECT_EQ(0, pchild->traced("interaction_child::create_window_ex (DestroyWindow)"));

   pchild->create_window_ex(pparent);

   EXPECT_EQ(1, pchild->traced("interaction_child::create_window_ex (DestroyWindow)"));
   EXPECT_EQ(1, pchild->traced(std::string(67, '-')));
   EXPECT_EQ(1, pchild->m_iDestroy);
   EXPECT_TRUE(pchild->m_eflag & ::user::e_flag_created);
   EXPECT_TRUE(pchild->m_eflag & ::user::e_flag_creation_finished);
   EXPECT_EQ(pparent.m_p, pchild->get_parent());
   EXPECT_EQ(1u, pparent->child_interactions().size());

   pchild->destroy_window();

   EXPECT_EQ(2, pchild->m_iDestroy) << "the new life may be destroyed again";

   release_tree(pparent);

}


TEST(InteractionCreate, MouseInteractionDragsTheClientFromBehindAndTheGripFromTheFront)
{

   auto pparent = created_parent();

   auto pchild = new_element < life_element >("child");

   pchild->m_bMouseInteraction = true;

   pchild->m_bEnableDragResize = true;

   pchild->create_window_ex(pparent);

   auto pitemClient = pchild->find_or_create_item(::e_element_client);

   auto pitemResize = pchild->find_or_create_item(::e_element_resize);

   ASSERT_NE(pchild->find_drag(pitemClient), nullptr);
   ASSERT_NE(pchild->find_drag(pitemResize), nullptr);
   EXPECT_EQ(pchild->get_item_base(pitemClient)->m_puseritem->m_iKind, 2) << "behind";
   EXPECT_EQ(pchild->get_item_base(pitemResize)->m_puseritem->m_iKind, 1) << "in front";
   EXPECT_EQ(pchild->traced("user::interaction::on_message_create enable drag resize"), 1);

   release_tree(pparent);

}


TEST(InteractionCreate, ASystemElementIsMadeAsTheWindowsChildWithItsCreationText)
{

   for (bool bSystem : { false, true })
   {

      auto pelement = new_element("element");

      auto pwindow = ::pointer < creation_recording_window >::adopt(new creation_recording_window());

      pwindow->m_pinteractionHost = pelement;

      pelement->m_pwindow = pwindow;

      pelement->m_strChildCreationText = "made here";

      if (bSystem)
      {

         pelement->m_uFlags |= 2;

      }

      pelement->create_child(nullptr);

      EXPECT_EQ(pwindow->m_straCreation, (std::vector < std::string > { bSystem ? "child made here" : "window" }));

      release_tree(pelement);

   }

}


TEST(InteractionCreate, BeforeTheTopLevelHookThereIsNoDisplayRequestButAPlacement)
{

   auto pparent = created_parent();

   auto pchild = new_element < life_element >("child");

   pchild->m_eflag |= ::user::e_flag_before_top_level_hook;

   pchild->create_window_ex(pparent);

   EXPECT_EQ(0, pchild->m_iDisplayRequest);
   EXPECT_EQ(1, pchild->traced("interaction_child::create_window_ex (rectangle)"));

   // Made as a child: the parent's context becomes its own, and its create callback runs.
   ::platform::application application;

   pparent->m_pcontext = &application;

   auto pchildPlain = new_element < life_element >("plain");

   int iCreateCallbacks = 0;

   pchildPlain->m_callbackOnCreateMessage = ::procedure_of([&iCreateCallbacks]() { iCreateCallbacks++; });

   pchildPlain->create_as_child(pparent);

   EXPECT_EQ(1, pchildPlain->m_iDisplayRequest);
   EXPECT_EQ(0, pchildPlain->traced("interaction_child::create_window_ex (rectangle)"));
   EXPECT_EQ(1, iCreateCallbacks);
   EXPECT_EQ(pchildPlain->m_pcontext, &application);
   EXPECT_TRUE(pchildPlain->m_eflag & ::user::e_flag_created);

   for (auto p : { pparent.m_p, pchildPlain.m_p, pchild.m_p })
   {

      p->m_pcontext = nullptr;

   }

   pchildPlain->m_callbackOnCreateMessage = {};

   release_tree(pparent);

}


TEST(InteractionCreate, DestroyingOrFinishingTwiceDestroysOnce)
{

   auto pparent = created_parent();

   auto pwindow = give_window(pparent);

   auto pchild = created_child_of(pparent, "child");

   pchild->destroy_window();

   pchild->destroy_window();

   EXPECT_EQ(1, pchild->m_iDestroy);
   EXPECT_EQ(0, pchild->traced("main_frame on_message_destroy")) << "only a main frame traces its destroy";
   EXPECT_FALSE(pchild->m_eflag & ::user::e_flag_created);
   EXPECT_TRUE(pchild->m_eflag & ::user::e_flag_destroying) << "the destroy message was handled";
   EXPECT_TRUE(pchild->m_eflag & ::user::e_flag_os_window_destroyed) << "the non-client destroy message was handled";
   EXPECT_TRUE(pparent->child_interactions().is_empty());

   auto pchildFinished = created_child_of(pparent, "finished");

   pchildFinished->on_set_finish();

   pchildFinished->on_set_finish();

   EXPECT_EQ(1, pchildFinished->m_iDestroy);

   release_tree(pparent);

   // A top level's own window sends the destroy messages whatever the element's state.
   auto ptop = new_element < life_element >("top");

   auto pwindowTop = give_window(ptop);

   ptop->install_message_routing(ptop);

   ptop->m_eflag |= ::user::e_flag_created;

   ptop->destroy_window();

   ptop->destroy_window();

   EXPECT_EQ(1, ptop->m_iDestroy);
   EXPECT_EQ(nullptr, pwindowTop->m_pinteractionHost);

   release_tree(ptop);

   auto pother = new_element < life_element >("other");

   auto pwindowOther = give_window(pother);

   pother->destroy_host_window();

   EXPECT_FALSE(pother->m_pwindow) << "the element lets go of the window it asked to end";

   release_tree(pother);

}


// Two threads destroy one child at once, its parent without a native window (so no window's
// lock stands between them): the first destroys it, the second finds its destruction begun.
TEST(InteractionCreate, TwoThreadsDestroyingOneChildAtOnceDestroyItOnce)
{

   auto pparent = created_parent();

   constexpr int ROUNDS = 3000;

   std::atomic < int > iRound{ 0 };

   std::atomic < int > iDone{ 0 };

   std::atomic < life_element * > pchildRound{ nullptr };

   auto destroy = [&]()
   {
      for (int iRoundOwn = 1; iRoundOwn <= ROUNDS; iRoundOwn++)
      {
         // Both threads spin at the gate, so that they call as nearly together as they can.
         while (iRound.load() < iRoundOwn)
         {
         }
         pchildRound.load()->destroy_window();
         iDone++;
      }
   };

   std::thread threadA(destroy);

   std::thread threadB(destroy);

   int iTwice = 0;

   for (int i = 1; i <= ROUNDS; i++)
   {

      auto pchild = created_child_of(pparent, "child");

      pchildRound = pchild.m_p;

      iDone = 0;

      iRound = i;

      while (iDone.load() < 2)
      {

         std::this_thread::yield();

      }

      if (pchild->m_iDestroy != 1)
      {

         iTwice++;

      }

   }

   threadA.join();

   threadB.join();

   EXPECT_EQ(iTwice, 0) << "rounds whose child did not hear exactly one destroy, of " << ROUNDS;

   EXPECT_TRUE(pparent->child_interactions().is_empty());

   release_tree(pparent);

}


TEST(InteractionCreate, ADestroyedChildOrOneInsideItIsNoLongerTheWindowsFocus)
{

   struct case_t { const char * m_pszFocus; bool m_bFocusKept; };

   // The child "a" is destroyed; "a1" lies inside it, "b" beside it.
   const case_t cases[] = { { "a", false }, { "a1", false }, { "b", true } };

   for (auto & c : cases)
   {

      auto pparent = created_parent();

      auto pwindow = give_window(pparent);

      auto pchildA = created_child_of(pparent, "a");

      auto pchildB = created_child_of(pparent, "b");

      auto pgrandchild = created_child_of(pchildA, "a1");

      ::user::interaction * pfocus = std::string(c.m_pszFocus) == "a" ? pchildA.m_p : std::string(c.m_pszFocus) == "a1" ? pgrandchild.m_p : pchildB.m_p;

      pfocus->set_keyboard_focus();

      ASSERT_EQ(pwindow->get_keyboard_focus(), pfocus) << c.m_pszFocus;

      pchildA->destroy_window();

      EXPECT_EQ(pwindow->get_keyboard_focus(), c.m_bFocusKept ? pfocus : nullptr) << c.m_pszFocus;

      pwindow->set_keyboard_focus(nullptr);

      release_tree(pparent);

   }

}


// A second thread gives the focus to a child while the child is destroyed, asking the child or
// its window (whose check walks the parent links the destroy lets go): the destroyed child never
// stays the window's focus.
TEST(InteractionCreate, AFocusGivenWhileTheChildIsDestroyedNeverStaysWithTheDestroyedChild)
{

   // Its window is the one it was made in: the parent link the destroy lets go is read by no
   // other thread.
   class focused_child :
      public life_element
   {
   public:

      ::windowing::window * m_pwindowMadeIn = nullptr;

      ::windowing::window * windowing_window() override { return m_pwindowMadeIn; }

   };

   auto pparent = created_parent();

   auto pwindow = give_window(pparent);

   constexpr int ROUNDS = 300;

   std::atomic < int > iRound{ 0 };

   std::atomic < bool > bFocusGiven{ false };

   std::atomic < focused_child * > pchildRound{ nullptr };

   std::thread threadFocus([&]()
   {
      for (int iRoundOwn = 1; iRoundOwn <= ROUNDS; iRoundOwn++)
      {
         while (iRound.load() < iRoundOwn)
         {
         }
         if (iRoundOwn % 2)
         {
            pchildRound.load()->set_keyboard_focus();
         }
         else
         {
            pwindow->set_keyboard_focus(pchildRound.load());
         }
         bFocusGiven = true;
      }
   });

   int iKept = 0;

   // Odd rounds ask the child, even ones its window; in every fourth the child holds the focus
   // already, and the window's check then runs no hook.
   for (int i = 1; i <= ROUNDS; i++)
   {

      auto pchild = created_child_of < focused_child >(pparent, "child");

      pchild->m_pwindowMadeIn = pwindow;

      if (i % 4 == 0)
      {

         pchild->set_keyboard_focus();

      }

      pchildRound = pchild.m_p;

      bFocusGiven = false;

      iRound = i;

      pchild->destroy_window();

      while (!bFocusGiven)
      {

         std::this_thread::yield();

      }

      iKept += pwindow->get_keyboard_focus() == pchild.m_p;

      pwindow->set_keyboard_focus(nullptr);

   }

   threadFocus.join();

   EXPECT_EQ(iKept, 0) << "rounds whose destroyed child stayed the window's focus, of " << ROUNDS;

   release_tree(pparent);

}


// Once a destroy has begun its element is refused the focus, before the destroy has reached the
// window's thread: an element on its way out hears no focus hook.
TEST(InteractionCreate, AnElementWhoseDestroyHasBegunIsRefusedTheFocusAndHearsNoFocusHook)
{

   class hook_counting_child :
      public life_element
   {
   public:

      int m_iSetFocus = 0;

      void on_set_keyboard_focus() override { m_iSetFocus++; life_element::on_set_keyboard_focus(); }

   };

   auto pparent = created_parent();

   auto pwindow = give_window(pparent);

   auto pchild = created_child_of < hook_counting_child >(pparent, "child");

   ::interaction_test::user_thread_scope userthread(pwindow);

   std::atomic < bool > bBusy{ false };

   ::user::interaction * pfocus = nullptr;

   // The window's thread is busy as the destroy begins, and gives the focus once it is marked.
   pwindow->call_by_kind(::windowing::e_window_route_post, ::procedure_of([&]()
   {

      bBusy = true;

      while (!pchild->has_flag(::e_flag_finalize_if_flagged))
      {

         std::this_thread::yield();

      }

      pchild->set_keyboard_focus();

      pfocus = pwindow->get_keyboard_focus();

   }));

   while (!bBusy)
   {

      std::this_thread::yield();

   }

   std::thread threadDestroy([&]() { pchild->destroy_window(); });

   threadDestroy.join();

   EXPECT_EQ(pfocus, nullptr);

   EXPECT_EQ(pchild->m_iSetFocus, 0);

   EXPECT_EQ(pchild->m_iDestroy, 1);

   release_tree(pparent);

}


// The focus hooks take element locks, which a frame takes before the window's lock: they run
// with the window's lock free, or a frame laying out and a click moving the focus wait for each
// other for ever.
TEST(InteractionCreate, TheFocusHooksRunWithTheWindowsLockFree)
{

   class lock_probing_child :
      public life_element
   {
   public:

      ::windowing::window * m_pwindowProbed = nullptr;

      std::vector < bool > m_baFree;

      // Another thread's try: the window's lock is recursive, so this thread's own would pass.
      bool window_lock_free()
      {

         bool bFree = false;

         std::thread([&]()
         {
            if (m_pwindowProbed->m_mutexWindow.try_lock())
            {
               bFree = true;
               m_pwindowProbed->m_mutexWindow.unlock();
            }
         }).join();

         return bFree;

      }

      void on_set_keyboard_focus() override { m_baFree.push_back(window_lock_free()); life_element::on_set_keyboard_focus(); }

      void on_kill_keyboard_focus() override { m_baFree.push_back(window_lock_free()); life_element::on_kill_keyboard_focus(); }

   };

   auto pparent = created_parent();

   auto pwindow = give_window(pparent);

   auto pchildA = created_child_of < lock_probing_child >(pparent, "a");

   auto pchildB = created_child_of < lock_probing_child >(pparent, "b");

   pchildA->m_pwindowProbed = pwindow;

   pchildB->m_pwindowProbed = pwindow;

   pchildA->set_keyboard_focus();

   pchildB->set_keyboard_focus();

   EXPECT_EQ(pwindow->get_keyboard_focus(), pchildB.m_p);

   EXPECT_EQ(pchildA->m_baFree, (std::vector < bool > { true, true })) << "its set and its kill";

   EXPECT_EQ(pchildB->m_baFree, (std::vector < bool > { true }));

   // Destroyed, the focus element hears it lost the focus before the destroy holds the lock.
   pchildB->destroy_window();

   EXPECT_EQ(pwindow->get_keyboard_focus(), nullptr);

   EXPECT_EQ(pchildB->m_baFree, (std::vector < bool > { true, true })) << "its set and its kill";

   release_tree(pparent);

}


TEST(InteractionCreate, AMinimizedSizeIsTracedAndStillStored)
{

   auto pelement = new_element("top");

   auto psize = ::pointer < ::message::size >::adopt(new ::message::size());

   psize->m_nType = 1;

   psize->m_size = { 320, 240 };

   pelement->on_message_size(psize);

   EXPECT_EQ(1, pelement->traced("::user::interaction::on_message_size SIZE_MINIMIZED - ignoring happening"));
   EXPECT_EQ((::size_i32 { 320, 240 }), pelement->m_layout.state(::user::e_layout_previous_design).m_size);

   psize->m_nType = 0;

   psize->m_size = { 640, 480 };

   pelement->on_message_size(psize);

   EXPECT_EQ(1, pelement->traced("::user::interaction::on_message_size SIZE_MINIMIZED - ignoring happening"));
   EXPECT_EQ((::size_i32 { 640, 480 }), pelement->m_layout.state(::user::e_layout_previous_design).m_size);

   // With the size-to-design flag the children take the element's new size; without it they
   // keep theirs.
   pelement->m_eflag |= ::user::e_flag_created;

   auto pchild = created_child_of(pelement, "child");

   pchild->m_layout.sketch().m_size = { 10, 10 };

   pelement->on_message_size(psize);

   EXPECT_EQ((::size_i32 { 10, 10 }), pchild->m_layout.sketch().m_size);

   pelement->m_eflag |= ::user::e_flag_size_to_design;

   psize->m_size = { 320, 200 };

   pelement->on_message_size(psize);

   EXPECT_EQ((::size_i32 { 320, 200 }), pchild->m_layout.sketch().m_size);

   release_tree(pelement);

}


TEST(InteractionCreate, HidingAnOwnerHidesOwnedElementsThatDoNotAskToStay)
{

   ::platform::application application;

   auto powner = new_element("owner");

   powner->m_pcontext = &application;

   auto pstaying = new_element("staying");

   auto phiding = new_element("hiding");

   for (auto & powned : { pstaying, phiding })
   {

      powned->set_owner(powner);

      powner->add_owned(powned);

      powned->m_layout.sketch().m_edisplay = ::e_display_normal;

   }

   pstaying->properties().set_property(::atom("dont_hide_on_owner_hiding"), true);

   powner->user_interaction_on_hide();

   EXPECT_EQ(::e_display_normal, pstaying->m_layout.sketch().m_edisplay);
   EXPECT_EQ(::e_display_hide, phiding->m_layout.sketch().m_edisplay);

   auto pproperty = phiding->properties().find_property(::atom("dont_hide_on_owner_hiding"));

   ASSERT_NE(nullptr, pproperty);
   EXPECT_FALSE(pproperty->holds_value());

   powner->m_pcontext = nullptr;

   powner->m_puserinteractionaOwned.release();

   for (auto & p : { pstaying, phiding, powner })
   {

      p->set_owner(nullptr);

      release_tree(p);

   }

}


TEST(InteractionCreate, APlatformFailureSurfacesAsAFrameworkExceptionAndOneOfOursKeepsItsStatus)
{

   auto powner = new_element("owner");

   auto pwindowOwner = give_window(powner);

   ::interaction_test::user_thread_scope userthread(pwindowOwner);

   for (bool bFrameworkException : { false, true })
   {

      auto pelement = new_element("top");

      pelement->set_owner(powner);

      pelement->m_eflag |= ::user::e_flag_owner_thread;

      pelement->m_eflag &= ~::user::e_flag_pending_os_window;

      auto pwindow = ::pointer < failing_window >::adopt(new failing_window());

      pwindow->m_bFrameworkException = bFrameworkException;

      pelement->m_pwindow = pwindow;

      ::string strMessage;

      long long iStatus = 0;

      try
      {

         pelement->create_window();

      }
      catch (const ::exception & exception)
      {

         iStatus = exception.m_estatus.as_i64();

         strMessage = exception.m_strMessage;

      }

      EXPECT_EQ(bFrameworkException ? -7 : -2, iStatus);
      EXPECT_STREQ(bFrameworkException ? "the platform refused" : "Failed to create window", strMessage.c_str());

      pelement->set_owner(nullptr);

      pwindow->m_puserthread.release();

      release_tree(pelement);

   }

   release_tree(powner);

}


// The window's thread stalls past the callers' waits: both give up, their frames and the test's
// references go, and the late runs must still find their elements.
TEST(InteractionCreate, ACreationAndADestructionThatOutliveTheirCallersWaitsRunLateOnLiveElements)
{

   auto powner = new_element("owner");

   auto pwindowOwner = give_window(powner);

   ::interaction_test::user_thread_scope userthread(pwindowOwner);

   std::atomic < bool > bGate{ false };

   userthread.m_ptask->post_procedure(::task_test::make_procedure([&bGate]()
   {

      while (!bGate)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(1));

      }

   }));

   late_element::s_iCreatedAlive = 0;

   auto pcreated = new_element < late_element >("created");

   pcreated->set_owner(powner);

   pcreated->m_eflag |= ::user::e_flag_owner_thread;

   pcreated->m_eflag &= ~::user::e_flag_pending_os_window;

   pcreated->m_pwindow = ::pointer < ::interaction_test::fake_window >::adopt(new ::interaction_test::fake_window());

   auto pdestroyed = new_element < late_element >("destroyed");

   give_window(pdestroyed)->m_puserthread = userthread.m_ptask;

   pdestroyed->m_eflag |= ::user::e_flag_created;

   auto status_of_call = [](auto callable)
   {
      try
      {
         callable();
      }
      catch (const ::exception & exception)
      {
         return exception.m_estatus.as_i64();
      }
      return 0LL;
   };

   long long iStatusCreate = 0;

   long long iStatusDestroy = 0;

   std::thread threadCreate([&]() { iStatusCreate = status_of_call([&]() { pcreated->create_window(); }); });

   std::thread threadDestroy([&]() { iStatusDestroy = status_of_call([&]() { pdestroyed->destroy_window(); }); });

   threadCreate.join();

   threadDestroy.join();

   EXPECT_EQ(iStatusCreate, ::e_status(::error_wait_timeout).as_i64());
   EXPECT_EQ(iStatusDestroy, ::e_status(::error_wait_timeout).as_i64());

   pcreated->set_owner(nullptr);

   pcreated.release();

   pdestroyed.release();

   bGate = true;

   userthread.run([]() {});

   EXPECT_EQ(late_element::s_iCreatedAlive, 1);

   release_tree(powner);

}


TEST(InteractionCreate, ATopLevelCreatedIconicGetsNoInitialRedraw)
{

   for (auto edisplay : { ::e_display_iconic, ::e_display_normal })
   {

      auto ptop = new_element("top");

      auto pwindow = ::pointer < counting_window >::adopt(new counting_window());

      pwindow->m_pinteractionHost = ptop;

      ptop->m_pwindow = pwindow;

      ptop->m_layout.design().m_size = { 200, 100 };

      // Asked for while the window was being made and not yet shown.
      ptop->m_layout.sketch().m_edisplay = ::e_display_hide;

      ptop->set_need_redraw({}, nullptr, {}, false);

      ASSERT_EQ(1u, ptop->m_rectangleaNeedRedraw.size());

      ptop->m_layout.sketch().m_edisplay = edisplay;

      ptop->on_finished_window_creation();

      EXPECT_EQ(edisplay == ::e_display_iconic ? 0 : 1, pwindow->m_iRedraw) << (int) edisplay;
      EXPECT_TRUE(ptop->m_rectangleaNeedRedraw.empty());
      EXPECT_TRUE(ptop->m_eflag & ::user::e_flag_creation_finished);
      EXPECT_EQ(1, ptop->traced("on_finished_window_creation of Top Level Window"));

      release_tree(ptop);

   }

}


TEST(InteractionCreate, DestroyingATopLevelNestsThroughItsChildrenUnderTheLocksItHolds)
{

   auto ptop = new_element < life_element >("top");

   auto pwindow = give_window(ptop);

   ptop->install_message_routing(ptop);

   ptop->m_eflag |= ::user::e_flag_created;

   auto pchildA = created_child_of(ptop, "a");

   auto pchildB = created_child_of(ptop, "b");

   auto pgrandchild = created_child_of(pchildA, "a1");

   {

      // A redraw asked for with the element's and both of the window's locks held.
      ::user::interaction_lock lock(ptop);

      std::lock_guard lockWindow(pwindow->m_mutexWindow);

      std::lock_guard lockDraw(pwindow->m_mutexDraw);

      pgrandchild->set_need_redraw({}, nullptr, {}, false);

      ptop->destroy_window();

   }

   for (auto p : { ptop.m_p, pchildA.m_p, pchildB.m_p, pgrandchild.m_p })
   {

      EXPECT_EQ(1, p->m_iDestroy) << p->id_text();
      EXPECT_FALSE(p->m_eflag & ::user::e_flag_created) << p->id_text();

   }

   release_tree(ptop);

}


// A frame holds the window's drawing mutex and then takes the window's own, as the drawing pass
// does. An element destroyed or unlinked meanwhile from another thread (the application ending
// its windows) must not hold the window's mutex while it waits for the drawing one.
TEST(InteractionCreate, AnElementDestroyedOrUnlinkedFromAnotherThreadWhileAFrameIsDrawnLetsTheFrameEnd)
{

   for (const bool bUnlink : { false, true })
   {

      auto ptop = new_element < life_element >("top");

      auto pwindow = give_window(ptop);

      ptop->install_message_routing(ptop);

      ptop->m_eflag |= ::user::e_flag_created;

      auto pchild = created_child_of(ptop, "child");

      std::unique_lock lockDraw(pwindow->m_mutexDraw);

      // Moved under another element, which unlinks it from this window's tree.
      auto pother = created_parent();

      std::thread threadChange([ptop, pchild, pother, bUnlink]() { if (bUnlink) { pchild->set_parent(pother); } else { ptop->destroy_window(); } });

      // The changing thread is given the time to reach the window's mutex; a slow start only
      // makes the check weaker.
      const auto watch = [](auto predicate)
      {

         const auto start = std::chrono::steady_clock::now();

         do
         {

            if (predicate())
            {

               return true;

            }

            std::this_thread::yield();

         } while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2));

         return false;

      };

      watch([&]() { if (pwindow->m_mutexWindow.try_lock()) { pwindow->m_mutexWindow.unlock(); return false; } return true; });

      const bool bFrameGotTheWindow = watch([&]() { return pwindow->m_mutexWindow.try_lock(); });

      if (bFrameGotTheWindow)
      {

         pwindow->m_mutexWindow.unlock();

      }

      lockDraw.unlock();

      threadChange.join();

      EXPECT_TRUE(bFrameGotTheWindow) << (bUnlink ? "the unlink" : "the destroy") << " held the window's mutex while it waited for the drawing one";

      if (bUnlink)
      {

         EXPECT_EQ(pother.m_p, pchild->get_parent());

      }
      else
      {

         EXPECT_EQ(1, ptop->m_iDestroy);

      }

      release_tree(ptop);

      release_tree(pother);

   }

}


// Each frame of a window's drawing thread takes the window's mutex (to read its output purposes,
// to draw). A destroy that held that mutex while it waited for the thread to end waited for ever
// on a frame begun meanwhile: the program never ended after its quit was answered.
TEST(InteractionCreate, DestroyingAWindowWhoseDrawingThreadIsInAFrameEndsTheThreadAndTheWindow)
{

   auto ptop = new_element < life_element >("top");

   auto pwindow = give_window(ptop);

   ptop->install_message_routing(ptop);

   ptop->m_eflag |= ::user::e_flag_created;

   std::atomic < bool > bInFrame{ false };

   // Lets a frame that never gets the mutex give up, so that a failing test still ends.
   std::atomic < bool > bGiveUp{ false };

   std::atomic < bool > bGaveUp{ false };

   pwindow->m_pgraphicsthread = std::make_unique < ::windowing::graphics_thread >(::procedure_of([&]()
   {

      bInFrame = true;

      // Into the frame before the destroy, at the mutex after it has begun.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));

      while (!pwindow->m_mutexWindow.try_lock())
      {

         if (bGiveUp)
         {

            bGaveUp = true;

            return;

         }

         std::this_thread::sleep_for(std::chrono::milliseconds(1));

      }

      pwindow->m_mutexWindow.unlock();

   }));

   pwindow->m_pgraphicsthread->set_continuous(true);

   pwindow->m_pgraphicsthread->post_redraw();

   while (!bInFrame)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(1));

   }

   std::atomic < bool > bDestroyed{ false };

   std::thread threadDestroy([&]() { ptop->destroy_window(); bDestroyed = true; });

   const auto start = std::chrono::steady_clock::now();

   while (!bDestroyed && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(5));

   }

   bGiveUp = true;

   threadDestroy.join();

   EXPECT_FALSE(bGaveUp) << "the destroy held the window's mutex while it waited for the drawing thread's frame";

   EXPECT_EQ(1, ptop->m_iDestroy);

   EXPECT_FALSE(pwindow->m_pgraphicsthread);

   release_tree(ptop);

}


// An identifier given at creation is kept when it is set: an integer, or a text with something in it.
TEST(InteractionCreate, OnlyASetIdentifierGivenAtCreationIsKept)
{

   struct case_t { ::atom atom; ::atom atomExpected; };

   const case_t cases[] = { { ::atom(0, 7ll), ::atom(0, 7ll) }, { ::atom("named"), ::atom("named") }, { ::atom(""), ::atom("kept") }, { ::atom(), ::atom("kept") } };

   for (const auto & c : cases)
   {

      auto pparent = created_parent();

      auto pchild = new_element < life_element >("kept");

      pchild->create_with_id(pparent, c.atom);

      EXPECT_TRUE(pchild->m_id == c.atomExpected) << (&c - cases);

      release_tree(pparent);

   }

}
