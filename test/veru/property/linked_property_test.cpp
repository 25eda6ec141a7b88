#include "linked_callbacks.h"
#include "veru/exception/exception.h"
#include "veru/message/action_context.h"
#include "veru/message/enum_check.h"
#include "veru/property/check_property.h"
#include "veru/property/text_property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>


namespace
{


   using linked_log = std::vector < std::string >;


   ::atom linked_id(long long i)
   {

      return ::atom(::data::e_atom_identifier, i);

   }


   ::pointer < ::data::property_container > new_linked_container()
   {

      return ::pointer < ::data::property_container >::adopt(new ::data::property_container());

   }


   // A check property (id 23) and a text property (id 25) linked from one container.
   class LinkedPropertyTest :
      public ::testing::Test
   {
   public:


      linked_log m_log;
      ::pointer < ::data::property_container > m_pcontainer = new_linked_container();
      // Declared before the properties: a property must not outlive the container it is bound to.
      ::pointer < ::data::property_container > m_pcontainerSecond = new_linked_container();
      ::data::check_property m_checkproperty{ m_pcontainer.m_p, linked_id(23) };
      ::data::text_property m_textproperty{ m_pcontainer.m_p, linked_id(25) };


      void SetUp() override
      {

         m_checkproperty.hook_callbacks();

         m_textproperty.hook_callbacks();

      }


      void add_check_should(const std::string & strName, bool bAnswer = true)
      {

         m_checkproperty.m_callbacksShould.add(linked_should < ::data::check_change >([this, strName, bAnswer](::data::check_change &)
         {
            m_log.push_back(strName);
            return bAnswer;
         }));

      }


      void add_check_changed(const std::string & strName)
      {

         m_checkproperty.m_callbacksChanged.add(linked_changed < ::data::check_change >([this, strName](::data::check_change &) { m_log.push_back(strName); }));

      }


      void log_both_properties()
      {

         add_check_should("check?");

         add_check_changed("check!");

         m_textproperty.m_callbacksShould.add(linked_should < ::data::text_change >([this](::data::text_change &) { m_log.push_back("text?"); return true; }));

         m_textproperty.m_callbacksChanged.add(linked_changed < ::data::text_change >([this](::data::text_change &) { m_log.push_back("text!"); }));

      }


      bool set(const ::data::property_path & path, const ::payload & payload)
      {

         ::action_context actioncontext;

         return m_pcontainer->set_property(path, payload, &actioncontext);

      }


   };


} // namespace


TEST_F(LinkedPropertyTest, FirstPathAtomDecidesWhichPropertyIsTold)
{

   log_both_properties();

   struct path_case { const char * m_pszName; ::data::property_path m_path; linked_log m_logExpected; };

   const path_case cases[] =
   {
      { "the check's id", { linked_id(23) }, { "check?", "check!" } },
      { "below the check's id", { linked_id(23), linked_id(5) }, { "check?", "check!" } },
      { "the text", { linked_id(25), linked_id(25) }, { "text?", "text!" } },
      { "the selection end", { linked_id(25), linked_id(27) }, { "text?", "text!" } },
      { "another id", { linked_id(24) }, {} },
      { "23 as a plain number", { ::atom(0, 23) }, {} },
      { "23 as a text", { ::atom("23") }, {} },
   };

   for (const auto & c : cases)
   {

      m_log.clear();

      EXPECT_TRUE(set(c.m_path, ::payload(1))) << c.m_pszName;

      EXPECT_EQ(m_log, c.m_logExpected) << c.m_pszName;

   }

   // A change of another container, as a list copied before a rebinding may still hand it on.
   m_log.clear();

   const ::data::property_path pathElsewhere{ linked_id(23) };

   const ::payload payloadElsewhere(1);

   ::data::property_change changeElsewhere{ m_pcontainerSecond.m_p, &pathElsewhere, &payloadElsewhere, nullptr };

   EXPECT_TRUE(m_checkproperty.m_functionShould(changeElsewhere));

   m_checkproperty.m_functionChanged(changeElsewhere);

   EXPECT_TRUE(m_log.empty()) << "another container's change";

}


TEST_F(LinkedPropertyTest, EmptyPathReachesNoCallback)
{

   log_both_properties();

   EXPECT_THROW(set({}, ::payload(1)), ::exception);

   EXPECT_TRUE(m_log.empty());

}


TEST_F(LinkedPropertyTest, CallbackRecordNamesThePropertyAndTheChange)
{

   ::data::check_change changeSeen{};

   m_checkproperty.m_callbacksChanged.add(linked_changed < ::data::check_change >([&changeSeen](::data::check_change & change) { changeSeen = change; }));

   ::action_context actioncontext;

   actioncontext.m_uFlags = 0x8;

   ::data::property_change * pchangeSeen = nullptr;

   m_checkproperty.m_callbacksShould.add(linked_should < ::data::check_change >([&pchangeSeen](::data::check_change & change)
   {
      pchangeSeen = change.m_pchange;
      EXPECT_EQ(change.m_pchange->m_ppayload->as_check(), ::user::e_check_checked);
      EXPECT_EQ(change.m_pchange->m_pactioncontext->m_uFlags, 0x8u);
      return true;
   }));

   EXPECT_TRUE(m_checkproperty.set_linked_property_payload(::payload(::atom(14, 2)), actioncontext));

   EXPECT_EQ(changeSeen.m_pproperty, &m_checkproperty);

   EXPECT_EQ(changeSeen.m_pchange, pchangeSeen) << "one record for both passes";

   EXPECT_EQ(m_checkproperty.get_linked_property_payload({}).as_check(), ::user::e_check_checked);

}


TEST_F(LinkedPropertyTest, FirstRefusingShouldCallbackEndsTheWalkAndTheChange)
{

   add_check_should("first");
   add_check_should("second", false);
   add_check_should("third");
   add_check_changed("changed");

   EXPECT_FALSE(m_checkproperty.set_linked_property_payload(::payload(::atom(14, 2)), {}));

   EXPECT_EQ(m_log, (linked_log{ "first", "second" }));

   EXPECT_TRUE(m_checkproperty.get_linked_property_payload({}).is_empty());

}


TEST_F(LinkedPropertyTest, ThrowingCallbackPassesThroughTheSetter)
{

   m_checkproperty.m_callbacksShould.add(linked_should < ::data::check_change >([](::data::check_change &) -> bool { throw std::runtime_error("should"); }));

   EXPECT_THROW(m_checkproperty.toggle({}), std::runtime_error);

   EXPECT_TRUE(m_checkproperty.get_linked_property_payload({}).is_empty()) << "thrown before storing";

   m_checkproperty.m_callbacksShould.clear();

   m_checkproperty.m_callbacksChanged.add(linked_changed < ::data::check_change >([](::data::check_change &) { throw std::runtime_error("changed"); }));

   add_check_changed("after the thrower");

   EXPECT_THROW(m_checkproperty.toggle({}), std::runtime_error);

   EXPECT_TRUE(m_checkproperty.is_checked()) << "thrown after storing";

   EXPECT_TRUE(m_log.empty());

}


TEST_F(LinkedPropertyTest, ToggleFlipsTheStoredState)
{

   struct toggle_case { const char * m_pszName; ::payload m_payloadBefore; ::user::enum_check m_echeckAfter; };

   const toggle_case cases[] =
   {
      { "never set", ::payload(), ::user::e_check_checked },
      { "checked", ::payload(::atom(14, 2)), ::user::e_check_unchecked },
      { "unchecked", ::payload(::atom(14, 1)), ::user::e_check_checked },
   };

   for (const auto & c : cases)
   {

      if (!c.m_payloadBefore.is_new())
      {

         m_checkproperty.set_linked_property_payload(c.m_payloadBefore, {});

      }

      EXPECT_TRUE(m_checkproperty.toggle({})) << c.m_pszName;

      auto payload = m_checkproperty.get_linked_property_payload({});

      EXPECT_EQ(payload.as_atom().m_etype, 14) << c.m_pszName;

      EXPECT_EQ(payload.as_check(), c.m_echeckAfter) << c.m_pszName;

      EXPECT_EQ(m_checkproperty.is_checked(), c.m_echeckAfter == ::user::e_check_checked) << c.m_pszName;

   }

}


TEST(LinkedPayload, AsCheckReadsOnlyAtomsOfKind14)
{

   struct check_case { const char * m_pszName; ::payload m_payload; ::user::enum_check m_echeck; };

   const check_case cases[] =
   {
      { "checked", ::payload(::atom(14, 2)), ::user::e_check_checked },
      { "unchecked", ::payload(::atom(14, 1)), ::user::e_check_unchecked },
      { "a text", ::payload("2"), ::user::e_check_undefined },
      { "an element kind", ::payload(::atom(13, 2)), ::user::e_check_undefined },
      { "a number", ::payload(2LL), ::user::e_check_undefined },
      { "empty", ::payload(), ::user::e_check_undefined },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(c.m_payload.as_check(), c.m_echeck) << c.m_pszName;

   }

}


TEST_F(LinkedPropertyTest, RebindingMovesTheHooksAndKeepsTheCallbacks)
{

   log_both_properties();

   m_checkproperty = ::data::check_property(m_pcontainerSecond.m_p, linked_id(23));

   m_checkproperty = m_checkproperty;

   EXPECT_EQ(m_pcontainer->m_functionaCheck.get_count(), 1) << "only the text's hook is left";
   EXPECT_EQ(m_pcontainer->m_functionaChange.get_count(), 1);
   EXPECT_EQ(m_pcontainerSecond->m_functionaCheck.get_count(), 1) << "one copy after assigning to itself";
   EXPECT_EQ(m_pcontainerSecond->m_functionaChange.get_count(), 1);

   EXPECT_TRUE(set({ linked_id(23) }, ::payload(::atom(14, 2))));

   EXPECT_TRUE(m_log.empty()) << "the first container no longer reaches the check";

   EXPECT_TRUE(m_checkproperty.toggle({}));

   EXPECT_EQ(m_log, (linked_log{ "check?", "check!" }));

   EXPECT_EQ(m_checkproperty.get_linked_property_payload({}).as_check(), ::user::e_check_checked) << "toggled in the second container";

}


TEST_F(LinkedPropertyTest, DestructionRemovesTheHooks)
{

   {

      ::data::text_property textproperty(m_pcontainer.m_p, linked_id(40));

      textproperty.hook_callbacks();

      textproperty.hook_callbacks();

      EXPECT_EQ(m_pcontainer->m_functionaCheck.get_count(), 3) << "hooking again replaces the hooks";

   }

   EXPECT_EQ(m_pcontainer->m_functionaCheck.get_count(), 2);
   EXPECT_EQ(m_pcontainer->m_functionaChange.get_count(), 2);

}


TEST_F(LinkedPropertyTest, TextPropertyKeepsTextSelectionAndNumberAsSubValues)
{

   ::string strUnset = m_textproperty.get_text();

   long long iStart = -1;

   long long iEnd = -1;

   m_textproperty.get_selection(iStart, iEnd);

   EXPECT_TRUE(strUnset.is_empty());
   EXPECT_EQ(iStart, 0);
   EXPECT_EQ(iEnd, 0);
   EXPECT_EQ(m_textproperty.get_text_number(), 0);

   log_both_properties();

   EXPECT_TRUE(m_textproperty.set_text("wall", {}));

   m_textproperty.set_selection_end(3, {});

   EXPECT_TRUE(set({ linked_id(25), linked_id(30) }, ::payload(9LL)));

   EXPECT_EQ(m_log, (linked_log{ "text?", "text!", "text?", "text!", "text?", "text!" }));

   m_textproperty.get_selection(iStart, iEnd);

   EXPECT_EQ(m_textproperty.get_text(), ::string("wall"));
   EXPECT_EQ(iStart, 0);
   EXPECT_EQ(iEnd, 3);
   EXPECT_EQ(m_textproperty.get_text_number(), 9);

}



// As the container walks its own lists: a callback may add callbacks while it is called; the
// added ones hear from the next change on.
TEST_F(LinkedPropertyTest, ACallbackMayAddCallbacksWhileItIsCalled)
{

   m_checkproperty.m_callbacksShould.add(linked_should < ::data::check_change >([this](::data::check_change &)
   {

      m_log.push_back("should");

      for (int i = 0; i < 64; i++)
      {

         add_check_should("added should");

      }

      return true;

   }));

   m_checkproperty.m_callbacksChanged.add(linked_changed < ::data::check_change >([this](::data::check_change &)
   {

      m_log.push_back("changed");

      for (int i = 0; i < 64; i++)
      {

         add_check_changed("added changed");

      }

   }));

   EXPECT_TRUE(set({ linked_id(23) }, ::payload(1)));

   EXPECT_EQ(m_log, (linked_log{ "should", "changed" }));

   m_log.clear();

   EXPECT_TRUE(set({ linked_id(23) }, ::payload(2)));

   EXPECT_EQ(m_log.size(), 2u + 64u + 64u);

   EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "added should"), 64);

   EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "added changed"), 64);

}
