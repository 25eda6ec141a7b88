#include "veru/object/object.h"
#include "veru/collection/pointer_array.h"
#include "veru/exception/exception.h"
#include "veru/exception/exit_exception.h"
#include "veru/platform/system.h"
#include "veru/function/callable_procedure.h"
#include "veru/task/task.h"
#include "../message_box/recording_reificator.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>
#include <string>
#include <thread>




namespace
{


   // Records the formats of its information traces.
   class traced_object :
      public ::object
   {
   public:

      std::vector < std::string > m_straTrace;

      void trace_format_va(int iLevel, const char * pszFormat, va_list) override
      {
         m_straTrace.push_back(pszFormat);
      }

   };


   // Leaves its parent as soon as it is asked to finish.
   class leaving_child :
      public ::object
   {
   public:

      void set_flag_0x1000() override
      {
         ::object::set_flag_0x1000();
         if (m_pobjectParent)
         {
            m_pobjectParent->erase_child(this, nullptr);
         }
      }

   };


   // Notes whether its parent was marked as finishing its children when it was asked to finish.
   class watching_child :
      public ::object
   {
   public:

      bool m_bParentFinishingChildren = false;

      void set_flag_0x1000() override
      {
         ::object::set_flag_0x1000();
         m_bParentFinishingChildren = m_pobjectParent && m_pobjectParent->has_flag(::e_flag_finishing_children);
      }

   };


   // A particle that is not an object: children of this kind stay with their owner.
   class plain_particle :
      public ::particle
   {
   };


   // Counts the going-away notices it gets.
   class listener :
      public ::particle
   {
   public:

      std::vector < std::pair < ::particle *, long long > > m_notifya;

      void on_notify(::particle * pparticle, long long iCode) override
      {
         m_notifya.emplace_back(pparticle, iCode);
      }

   };


   // A procedure that appends its mark to a shared log.
   class object_marking_procedure :
      public ::subparticle
   {
   public:

      std::string * m_pstrLog;
      char m_chMark;

      object_marking_procedure(std::string * pstrLog, char chMark) : m_pstrLog(pstrLog), m_chMark(chMark) {}

      void call(long long, long long, long long) override
      {
         *m_pstrLog += m_chMark;
      }

   };


   ::pointer < traced_object > new_object()
   {
      return ::pointer < traced_object >::adopt(new traced_object());
   }


   // Children hold their parents: breaking the links lets both go.
   void detach_children(::object * pobject)
   {
      while (pobject->m_pparticleaChildren && pobject->m_pparticleaChildren->get_count() > 0)
      {
         auto pchild = dynamic_cast < ::object * >((*pobject->m_pparticleaChildren)[0].m_p);
         if (!pchild)
         {
            pobject->m_pparticleaChildren->erase(0, 1);
            continue;
         }
         pobject->erase_child(pchild, nullptr);
      }
   }


   ::collection::count object_entries_of(::object * pobject, ::particle * pparticle)
   {
      ::collection::count c = 0;
      if (!pobject->m_pparticleaChildren)
      {
         return 0;
      }
      for (auto & p : *pobject->m_pparticleaChildren)
      {
         if (p.m_p == pparticle)
         {
            c++;
         }
      }
      return c;
   }


} // namespace


// Named like the user-interface thread (which the layer defines itself): its new children are traced.
namespace object_test_names::user
{


   class thread :
      public traced_object
   {
   };


} // namespace object_test_names::user


TEST(object, adding_a_child_twice_leaves_one_entry)
{
   auto pparent = new_object();
   auto pchild = new_object();

   pparent->add_child(pchild.m_p);
   pparent->add_child(pchild.m_p);

   EXPECT_EQ(1, pparent->child_count());
   EXPECT_EQ(1, object_entries_of(pparent.m_p, pchild.m_p));
   EXPECT_EQ(pparent.m_p, pchild->m_pobjectParent.m_p);
   EXPECT_TRUE(pparent->has_child(pchild.m_p));

   detach_children(pparent.m_p);
}


TEST(object, a_user_thread_traces_each_added_child)
{
   auto pthread = ::pointer < ::object_test_names::user::thread >::adopt(new ::object_test_names::user::thread());
   auto pchild = new_object();

   pthread->add_child(pchild.m_p);

   ASSERT_EQ(1u, pthread->m_straTrace.size());
   EXPECT_EQ("task added to user::thread\n", pthread->m_straTrace[0]);
   EXPECT_TRUE(pchild->m_straTrace.empty());

   detach_children(pthread.m_p);
}


TEST(object, adding_null_self_or_an_ancestor_throws)
{
   auto pgrandparent = new_object();
   auto pparent = new_object();
   auto pchild = new_object();
   pgrandparent->add_child(pparent.m_p);
   pparent->add_child(pchild.m_p);

   EXPECT_THROW(pchild->add_child(pgrandparent.m_p), ::exception) << "grandparent under its grandchild";
   EXPECT_THROW(pchild->add_child(pparent.m_p), ::exception) << "parent under its child";
   EXPECT_THROW(pchild->add_child(pchild.m_p), ::exception) << "self";
   EXPECT_THROW(pchild->add_child(nullptr), ::exception) << "null";
   EXPECT_EQ(0, pchild->child_count());
   EXPECT_TRUE(pparent->is_ancestor(pgrandparent.m_p));
   EXPECT_FALSE(pgrandparent->is_ancestor(pparent.m_p));

   detach_children(pparent.m_p);
   detach_children(pgrandparent.m_p);
}


TEST(object, moving_a_child_removes_it_from_the_first_parent)
{
   auto pfirst = new_object();
   auto psecond = new_object();
   auto pchild = new_object();

   pfirst->add_child(pchild.m_p);
   psecond->add_child(pchild.m_p);

   EXPECT_EQ(0, pfirst->child_count());
   EXPECT_EQ(1, psecond->child_count());
   EXPECT_EQ(psecond.m_p, pchild->m_pobjectParent.m_p);
   EXPECT_FALSE(pfirst->has_child(pchild.m_p));

   detach_children(psecond.m_p);
}


// Each thread moves its own child across the two parents the other way round, and both move a
// shared one: none waits for the other for ever, and every child ends in its parent's list only.
TEST(object, children_moved_both_ways_between_two_parents_at_once_end_in_one_list_each)
{
   auto pfirst = new_object();
   auto psecond = new_object();
   auto pchildOfFirst = new_object();
   auto pchildOfSecond = new_object();
   auto pchildShared = new_object();
   pfirst->add_child(pchildOfFirst.m_p);
   psecond->add_child(pchildOfSecond.m_p);
   pfirst->add_child(pchildShared.m_p);

   constexpr int ROUNDS = 2'000;
   auto move_both_ways = [&](::object * pobjectFrom, ::object * pobjectTo, ::object * pchild)
   {
      for (int i = 0; i < ROUNDS; i++)
      {
         pobjectTo->add_child(pchild);
         pobjectTo->add_child(pchildShared.m_p);
         pobjectFrom->add_child(pchild);
      }
   };
   std::thread thread([&] { move_both_ways(pfirst.m_p, psecond.m_p, pchildOfFirst.m_p); });
   move_both_ways(psecond.m_p, pfirst.m_p, pchildOfSecond.m_p);
   thread.join();

   EXPECT_EQ(pfirst.m_p, pchildOfFirst->m_pobjectParent.m_p);
   EXPECT_EQ(psecond.m_p, pchildOfSecond->m_pobjectParent.m_p);
   auto pparentShared = pchildShared->m_pobjectParent.m_p;
   auto pparentOther = pparentShared == pfirst.m_p ? psecond.m_p : pfirst.m_p;
   EXPECT_EQ(1, object_entries_of(pparentShared, pchildShared.m_p));
   EXPECT_EQ(0, object_entries_of(pparentOther, pchildShared.m_p));
   EXPECT_EQ(3, pfirst->child_count() + psecond->child_count());

   detach_children(pfirst.m_p);
   detach_children(psecond.m_p);
}


TEST(object, a_reference_is_held_each_way_until_the_child_is_erased)
{
   auto pparent = new_object();
   auto pchild = new_object();

   pparent->add_child(pchild.m_p);
   EXPECT_EQ(2, pparent->m_countReference);
   EXPECT_EQ(2, pchild->m_countReference);

   pparent->erase_child(pchild.m_p, nullptr);
   EXPECT_EQ(1, pparent->m_countReference);
   EXPECT_EQ(1, pchild->m_countReference);
   EXPECT_EQ(nullptr, pchild->m_pobjectParent.m_p);
}


TEST(object, erase_child_missing_from_the_list_traces_not_a_child_and_still_sets_the_parent)
{
   auto pparent = new_object();
   auto pother = new_object();
   auto pchild = new_object();
   auto pstray = new_object();
   pparent->add_child(pchild.m_p);
   pstray->m_pobjectParent = pparent.m_p;

   pparent->erase_child(pstray.m_p, pother.m_p);

   EXPECT_EQ(pother.m_p, pstray->m_pobjectParent.m_p);
   ASSERT_EQ(1u, pparent->m_straTrace.size());
   EXPECT_EQ("not a child", pparent->m_straTrace[0]);
   EXPECT_EQ(1, pparent->child_count());

   pstray->m_pobjectParent.release();
   detach_children(pparent.m_p);
}


TEST(object, erase_child_of_another_parent_throws_and_without_children_does_nothing)
{
   auto pparent = new_object();
   auto pother = new_object();
   auto pchild = new_object();
   pother->add_child(pchild.m_p);

   EXPECT_NO_THROW(pparent->erase_child(pchild.m_p, nullptr)) << "no children";
   EXPECT_EQ(pother.m_p, pchild->m_pobjectParent.m_p);

   auto pown = new_object();
   pparent->add_child(pown.m_p);
   EXPECT_THROW(pparent->erase_child(pchild.m_p, nullptr), ::exception) << "child of another parent";
   EXPECT_EQ(pother.m_p, pchild->m_pobjectParent.m_p);

   detach_children(pparent.m_p);
   detach_children(pother.m_p);
}


TEST(object, set_finish_is_true_without_children_and_false_while_children_remain)
{
   auto pparent = new_object();
   EXPECT_TRUE(pparent->set_finish());

   auto pchild = ::pointer < watching_child >::adopt(new watching_child);
   pparent->add_child(pchild.m_p);
   EXPECT_FALSE(pparent->set_finish());
   EXPECT_TRUE(pchild->has_flag(::e_flag_finishing)) << "the child is asked to finish";
   EXPECT_TRUE(pchild->m_bParentFinishingChildren) << "while the parent is marked as finishing its children";
   EXPECT_FALSE(pparent->has_flag(::e_flag_finishing_children)) << "the guard flag is cleared again";

   pparent->erase_child(pchild.m_p, nullptr);
   EXPECT_TRUE(pparent->set_finish());
}


TEST(object, finalize_waits_until_the_children_have_left)
{
   auto pparent = new_object();
   auto pfirst = ::pointer < leaving_child >::adopt(new leaving_child());
   auto psecond = ::pointer < leaving_child >::adopt(new leaving_child());
   pparent->add_child(pfirst.m_p);
   pparent->add_child(psecond.m_p);

   pparent->finalize();

   EXPECT_EQ(0, pparent->child_count());
   EXPECT_TRUE(pfirst->has_flag(::e_flag_finishing));
   EXPECT_TRUE(psecond->has_flag(::e_flag_finishing));
   EXPECT_EQ(nullptr, pfirst->m_pobjectParent.m_p);
   EXPECT_TRUE(pparent->has_flag(::e_flag_finalized));
}


TEST(object, transfer_children_appends_the_givers_object_children_and_keeps_the_own)
{
   auto preceiver = new_object();
   auto pgiver = new_object();
   auto pown = new_object();
   auto pfirst = new_object();
   auto psecond = new_object();
   preceiver->add_child(pown.m_p);
   pgiver->add_child(pfirst.m_p);
   pgiver->add_child(psecond.m_p);
   auto pplain = ::pointer < plain_particle >::adopt(new plain_particle());
   pgiver->m_pparticleaChildren->add(pplain.m_p);

   preceiver->transfer_children(pgiver.m_p);

   ASSERT_EQ(3, preceiver->child_count());
   EXPECT_EQ(pown.m_p, (*preceiver->m_pparticleaChildren)[0].m_p);
   EXPECT_EQ(pfirst.m_p, (*preceiver->m_pparticleaChildren)[1].m_p);
   EXPECT_EQ(psecond.m_p, (*preceiver->m_pparticleaChildren)[2].m_p);
   EXPECT_EQ(preceiver.m_p, pfirst->m_pobjectParent.m_p);
   EXPECT_EQ(preceiver.m_p, psecond->m_pobjectParent.m_p);
   EXPECT_EQ(preceiver.m_p, pown->m_pobjectParent.m_p);
   ASSERT_EQ(1, pgiver->child_count()) << "the non-object child stays with the giver";
   EXPECT_EQ(pplain.m_p, (*pgiver->m_pparticleaChildren)[0].m_p);

   detach_children(preceiver.m_p);
   detach_children(pgiver.m_p);

   // Pending procedures move only between two tasks: a task giving to a plain object keeps its own.
   auto ptaskGiver = ::pointer < ::task >::adopt(new ::task);
   auto pchildOfTask = new_object();
   ptaskGiver->add_child(pchildOfTask.m_p);
   ptaskGiver->m_procedurea.add_tail(::procedure_of([]() {}));
   preceiver->transfer_children(ptaskGiver.m_p);
   EXPECT_EQ(preceiver.m_p, pchildOfTask->m_pobjectParent.m_p);
   EXPECT_EQ(ptaskGiver->m_procedurea.get_count(), 1);
   detach_children(preceiver.m_p);
}


TEST(object, transfer_children_refuses_null_self_and_an_ancestor)
{
   auto pparent = new_object();
   auto pchild = new_object();
   pparent->add_child(pchild.m_p);

   EXPECT_THROW(pchild->transfer_children(nullptr), ::exception);
   EXPECT_THROW(pchild->transfer_children(pchild.m_p), ::exception);
   EXPECT_THROW(pchild->transfer_children(pparent.m_p), ::exception);
   EXPECT_EQ(1, pparent->child_count());

   detach_children(pparent.m_p);
}


TEST(object, type_text_shows_the_class_name_and_the_address_in_lower_case_hex)
{
   auto pobject = new_object();

   char szAddress[32];
   std::snprintf(szAddress, sizeof(szAddress), "%llx", (unsigned long long) (std::uintptr_t) pobject.m_p);
   std::string strExpected = std::string(pobject->type_name()) + " (0x" + szAddress + ")";

   ::string str = pobject->type_text();
   std::string strText(str.c_str());

   EXPECT_EQ(strExpected, strText);
   EXPECT_NE(std::string::npos, strText.find("traced_object")) << strText;
   auto strHex = strText.substr(strText.find(" (0x") + 4);
   for (char ch : strHex)
   {
      EXPECT_FALSE(ch >= 'A' && ch <= 'F') << strText;
   }
}


TEST(object, handle_exception_rethrows_the_exit_statuses_and_drops_the_others)
{
   auto pobject = new_object();
   struct case_t { long long iStatus; bool bRethrown; };
   const case_t casea[] =
   {
      { -2147483590LL, true },
      { -2147483589LL, true },
      { -2147483588LL, true },
      { -2147483587LL, true },
      { -2147483586LL, false },
      { -2147483591LL, false },
      { (long long) ::error_bad_argument, false },
   };
   for (auto & c : casea)
   {
      ::exception exception(::e_status(c.iStatus));
      bool bThrown = false;
      try
      {
         pobject->handle_exception(exception);
      }
      catch (const ::exception & exceptionThrown)
      {
         bThrown = true;
         EXPECT_EQ(c.iStatus, exceptionThrown.m_estatus.as_i64()) << c.iStatus;
      }
      EXPECT_EQ(c.bRethrown, bThrown) << c.iStatus;
   }
}


TEST(object, handle_exception_and_rethrow_if_pending_throw_an_exit_exception_as_one)
{
   auto pobject = new_object();
   ::exit_exception exitexception(::failure_status(0x3D), nullptr, "another instance");
   ::exception & exception = exitexception;
   EXPECT_THROW(pobject->handle_exception(exception), ::exit_exception);
   exception.m_bPending = true;
   exception.m_bHandled = false;
   EXPECT_THROW(pobject->rethrow_if_pending(&exception), ::exit_exception);
}


TEST(object, rethrow_if_pending_throws_only_when_pending_and_not_handled)
{
   auto pobject = new_object();
   struct case_t { bool bPending; bool bHandled; bool bThrows; };
   const case_t casea[] = { { false, false, false }, { true, false, true }, { true, true, false }, { false, true, false } };
   for (auto & c : casea)
   {
      ::exception exception(::error_bad_argument);
      exception.m_bPending = c.bPending;
      exception.m_bHandled = c.bHandled;
      bool bThrown = false;
      try
      {
         pobject->rethrow_if_pending(&exception);
      }
      catch (const ::exception &)
      {
         bThrown = true;
      }
      EXPECT_EQ(c.bThrows, bThrown) << "pending " << c.bPending << " handled " << c.bHandled;
   }
}


TEST(object, finalize_runs_the_procedures_in_order_tells_linked_particles_and_marks_finalized)
{
   auto pobject = new_object();
   std::string strLog;
   pobject->m_procedureaFinalization.add(::function < void() >(::pointer < ::subparticle >::adopt(new object_marking_procedure(&strLog, 'a'))));
   pobject->m_procedureaFinalization.add(::function < void() >());
   pobject->m_procedureaFinalization.add(::function < void() >(::pointer < ::subparticle >::adopt(new object_marking_procedure(&strLog, 'b'))));
   listener listenerA;
   listener listenerB;
   pobject->m_particleaLinked.add(&listenerA);
   pobject->m_particleaLinked.add(&listenerB);

   pobject->finalize();

   EXPECT_EQ("ab", strLog);
   ASSERT_EQ(1u, listenerA.m_notifya.size());
   EXPECT_EQ(pobject.m_p, listenerA.m_notifya[0].first);
   EXPECT_EQ(18, listenerA.m_notifya[0].second);
   EXPECT_EQ(1u, listenerB.m_notifya.size());
   EXPECT_TRUE(pobject->has_flag(::e_flag_finalized));

   pobject->m_particleaLinked.erase_all(&listenerA);
   pobject->m_particleaLinked.erase_all(&listenerB);
}


TEST(object, going_away_notice_removes_a_linked_particle_and_other_codes_are_ignored)
{
   auto pobject = new_object();
   listener listenerA;
   pobject->m_particleaLinked.add(&listenerA);
   pobject->m_particleaLinked.add(&listenerA);

   pobject->on_notify(&listenerA, 17);
   EXPECT_EQ(2, pobject->m_particleaLinked.get_count());

   pobject->on_notify(&listenerA, 18);
   EXPECT_EQ(0, pobject->m_particleaLinked.get_count());
}


TEST(object, destruction_tells_linked_particles)
{
   listener listenerA;
   // Taken while alive: converting a dead object's address to its virtual base would read it.
   ::particle * pparticleRaw = nullptr;
   {
      auto pobject = new_object();
      pparticleRaw = pobject.m_p;
      pobject->m_particleaLinked.add(&listenerA);
   }
   ASSERT_EQ(1u, listenerA.m_notifya.size());
   EXPECT_EQ(pparticleRaw, listenerA.m_notifya[0].first);
   EXPECT_EQ(18, listenerA.m_notifya[0].second);
}


TEST(object, destroy_if_finishing_finalizes_only_a_finishing_object)
{
   auto pobject = new_object();
   listener listenerA;

   pobject->destroy_if_finishing(&listenerA);
   EXPECT_FALSE(pobject->has_flag(::e_flag_finalized));

   pobject->set_flag_0x1000();
   EXPECT_TRUE(pobject->has_flag(::e_flag_finishing));
   pobject->destroy_if_finishing(&listenerA);
   EXPECT_TRUE(pobject->has_flag(::e_flag_finalized));

   EXPECT_THROW(pobject->destroy_if_finishing(nullptr), ::exception);
}


TEST(object, ensure_id_fills_an_empty_identifier_with_the_class_name)
{
   auto pobject = new_object();

   pobject->ensure_id();

   EXPECT_STREQ(pobject->type_name(), pobject->m_id.as_string().c_str());

   pobject->m_id = ::atom("kept");
   pobject->ensure_id();
   EXPECT_STREQ("kept", pobject->m_id.as_string().c_str());
}


TEST(object, property_parent_is_the_parent_and_null_for_a_root)
{
   auto pparent = new_object();
   auto pchild = new_object();
   pparent->add_child(pchild.m_p);

   EXPECT_EQ(static_cast < ::property_object * >(pparent.m_p), pchild->property_parent());
   EXPECT_EQ(nullptr, pparent->property_parent());

   detach_children(pparent.m_p);
}


TEST(object, release_keeps_an_object_flagged_never_delete)
{
   auto pobject = new traced_object();
   pobject->set_flag(::e_flag_do_not_free);

   EXPECT_EQ(0, pobject->release());
   EXPECT_TRUE(pobject->has_flag(::e_flag_do_not_free)) << "still alive";

   delete pobject;
}


TEST(object, reference_count_operations_count_up_and_down)
{
   auto pobject = new_object();
   EXPECT_EQ(pobject->increment_reference_count(), 2);
   EXPECT_EQ(pobject->decrement_reference_count(), 1);
   EXPECT_EQ(pobject->increment_reference_count(), 2);
   EXPECT_EQ(pobject->release(), 1);
}


TEST(object, handle_exception_shows_a_missing_library_in_a_message_box_of_the_context)
{
   auto papplication = ::pointer < ::message_box_test::recording_application >::adopt(new ::message_box_test::recording_application());
   auto pobject = new_object();
   pobject->m_pcontext = papplication;
   ::exception exception(::error_library_not_found, "draw2d_gdiplus");
   pobject->handle_exception(exception);
   ASSERT_EQ(papplication->m_realizationa.size(), 1u);
   auto pmessagebox = papplication->box(0);
   ASSERT_NE(pmessagebox, nullptr);
   EXPECT_STREQ(pmessagebox->m_strMessage.c_str(), "draw2d_gdiplus");
   ::exception exceptionOther(::error_bad_argument, "other");
   pobject->handle_exception(exceptionOther);
   EXPECT_EQ(papplication->m_realizationa.size(), 1u);
}


TEST(object, on_exit_status_asks_the_system_to_finish_only_for_the_last_exit_status)
{
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   auto pobject = new_object();
   ::exception exceptionOther(::e_status(-2147483588LL));
   pobject->on_exit_status(&exceptionOther, 0, 0);
   pobject->on_exit_status(nullptr, 0, 0);
   EXPECT_FALSE(psystem->has_flag(::e_flag_finishing));
   ::exception exception(::e_status(-2147483587LL));
   pobject->on_exit_status(&exception, 0, 0);
   EXPECT_TRUE(psystem->has_flag(::e_flag_finishing));
}
