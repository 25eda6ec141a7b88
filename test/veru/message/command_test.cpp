#include "message_test_types.h"
#include "veru/message/simple_command.h"

#include <gtest/gtest.h>


namespace
{


   // A target that shows only the enable state (not an interface element).
   class enable_only_target :
      public ::user::command_update_target
   {
   };


} // namespace


TEST(MessageObject, Construction_SetsTheIdAndEmptyRoutingState)
{

   auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message(::e_message_size));

   EXPECT_EQ(pmessage->m_emessage, ::e_message_size);

   EXPECT_EQ(pmessage->m_wparam, 0u);

   EXPECT_EQ(pmessage->m_lparam, 0);

   EXPECT_EQ(pmessage->m_lresult, 0);

   EXPECT_FALSE(pmessage->m_bHandled);

   EXPECT_EQ(pmessage->m_pdispatchera, nullptr);

   EXPECT_EQ(pmessage->m_pchannelRouting, nullptr);

   EXPECT_EQ(pmessage->m_iDispatcherIndex, -1);

   EXPECT_FALSE(pmessage->m_bUpdateQuery);

   EXPECT_FALSE(pmessage->call_current_handler()) << "no array: nothing to call";

   pmessage->set_result(42);

   EXPECT_EQ(pmessage->m_lresult, 42);

}


TEST(MessageObject, SimpleCommand_AlwaysHasId0x880F)
{

   auto psimplecommand = ::pointer < ::message::simple_command >::adopt(new ::message::simple_command());

   EXPECT_EQ((unsigned int) psimplecommand->m_emessage, 0x880Fu);

   EXPECT_EQ(psimplecommand->m_wparam, 0u);

}


TEST(MessageCommand, Construction_NamesTheCommandAndItsSource)
{

   auto psource = ::pointer < ::particle >::adopt(new ::particle());

   auto pcommand = new_command("edit_copy", psource.m_p);

   EXPECT_EQ((unsigned int) pcommand->m_emessage, 0xFFFFFFFFu);

   EXPECT_TRUE(pcommand->m_atomCommand == ::atom("edit_copy"));

   EXPECT_EQ(pcommand->get_source(), psource.m_p);

   EXPECT_EQ(pcommand->echeck(), ::user::e_check_undefined);

   EXPECT_FALSE(pcommand->is_update_answered());

}


TEST(MessageCommand, EnableWithoutTarget_OnlyRecordsTheState)
{

   auto pcommand = new_command("edit_copy");

   pcommand->enable(true, {});

   EXPECT_TRUE(pcommand->m_bEnabled);

   EXPECT_TRUE(pcommand->m_bEnableWasSet);

   EXPECT_TRUE(pcommand->is_update_answered());

}


TEST(MessageCommand, SetCheck_StoresKind14AtomsAndPassesThemToTheTargetElement)
{

   auto ptarget = ::pointer < test_element >::adopt(new test_element());

   auto pcommand = new_command("view_grid");

   pcommand->m_ptarget = ptarget.m_p;

   ::action_context actioncontext;

   actioncontext.m_uFlags = 0x1;

   pcommand->set_check(true, actioncontext);

   EXPECT_EQ(pcommand->m_checkproperty.get_linked_property_payload({}).as_atom().m_etype, 14);

   EXPECT_EQ(pcommand->echeck(), ::user::e_check_checked);

   EXPECT_EQ(ptarget->echeck(), ::user::e_check_checked);

   EXPECT_EQ(ptarget->m_uCheckFlags, 0x401u) << "the passed-on change is marked";

   pcommand->set_check(false, actioncontext);

   EXPECT_EQ(ptarget->echeck(), ::user::e_check_unchecked);

}


TEST(MessageCommand, CheckAtomOfAnotherKind_ReadsAsNoCheckState)
{

   auto pcommand = new_command("view_grid");

   const ::atom atoma[] = { ::atom(13, 2), ::atom(15, 2), ::atom("checked"), ::atom() };

   for (const auto & atom : atoma)
   {

      EXPECT_TRUE(pcommand->m_checkproperty.set_linked_property_payload(::payload(atom), {}));

      EXPECT_EQ(pcommand->echeck(), ::user::e_check_undefined) << "atom kind " << atom.m_etype;

   }

}


TEST(MessageCommand, SetText_SetsTheTargetElementAndTheCommandText)
{

   auto ptarget = ::pointer < test_element >::adopt(new test_element());

   auto pcommand = new_command("file_open");

   pcommand->m_ptarget = ptarget.m_p;

   EXPECT_TRUE(pcommand->set_text("Open...", {}));

   EXPECT_EQ(pcommand->get_text(), ::string("Open..."));

   EXPECT_EQ(ptarget->get_text(), ::string("Open..."));

   EXPECT_EQ(ptarget->m_uTextFlags, 0x400u);

   // A change of the command's own text, by whatever road, follows to the target.
   pcommand->::user::text::set_text("Close", {});

   EXPECT_EQ(ptarget->get_text(), ::string("Close")) << "passed on by the command's listener";

}


TEST(MessageCommand, TargetThatIsNoElement_GetsTheEnableStateOnly)
{

   auto ptarget = ::pointer < enable_only_target >::adopt(new enable_only_target());

   auto pcommand = new_command("file_open");

   pcommand->m_ptarget = ptarget.m_p;

   pcommand->enable(false, {});

   pcommand->set_check(true, {});

   EXPECT_TRUE(pcommand->set_text("Open", {}));

   EXPECT_EQ(pcommand->get_text(), ::string("Open"));

   EXPECT_EQ(pcommand->echeck(), ::user::e_check_checked);

}


TEST(MessageCommand, Finalize_ReleasesTheTarget)
{

   auto ptarget = ::pointer < test_element >::adopt(new test_element());

   auto pcommand = new_command("file_open");

   pcommand->m_ptarget = ptarget.m_p;

   EXPECT_EQ(ptarget->m_countReference, 2);

   pcommand->finalize();

   EXPECT_TRUE(pcommand->m_ptarget.is_null());

   EXPECT_EQ(ptarget->m_countReference, 1);

   EXPECT_TRUE(pcommand->has_flag(::e_flag_finalized));

}
