#include "../property/linked_callbacks.h"
#include "veru/message/action_context.h"
#include "veru/message/check.h"
#include "veru/message/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   using check_text_log = std::vector < std::string >;


   // An element that is both a check and a text, as interface elements are.
   class check_text_probe :
      public ::user::check,
      public ::user::text
   {
   public:


      check_text_log m_log;
      bool m_bAllowCheck = true;
      bool m_bAllowText = true;


      bool on_before_check_change(::data::check_change &) override { m_log.push_back("before check"); return m_bAllowCheck; }
      void on_check_change(::data::check_change &) override { m_log.push_back("check changed"); }
      bool on_before_text_change(::data::text_change &) override { m_log.push_back("before text"); return m_bAllowText; }
      void on_text_change(::data::text_change &) override { m_log.push_back("text changed"); }


   };


   ::pointer < check_text_probe > new_check_text_probe()
   {

      return ::pointer < check_text_probe >::adopt(new check_text_probe());

   }


   ::atom check_text_id(long long i)
   {

      return ::atom(::data::e_atom_identifier, i);

   }


   void log_check_property(check_text_probe * pprobe, bool bAnswer)
   {

      pprobe->m_checkproperty.m_callbacksShould.add(linked_should < ::data::check_change >([pprobe, bAnswer](::data::check_change &)
      {
         pprobe->m_log.push_back("property should");
         return bAnswer;
      }));

      pprobe->m_checkproperty.m_callbacksChanged.add(linked_changed < ::data::check_change >([pprobe](::data::check_change &) { pprobe->m_log.push_back("property changed"); }));

   }


} // namespace


TEST(CheckControl, NewCheckIsUnsetUntilAStateIsStored)
{

   auto pprobe = new_check_text_probe();

   EXPECT_EQ(pprobe->echeck(), ::user::e_check_undefined);

   EXPECT_TRUE(pprobe->is_check_unset());

   EXPECT_TRUE(pprobe->set_check(::user::e_check_unchecked, {}));

   EXPECT_EQ(pprobe->echeck(), ::user::e_check_unchecked);

   EXPECT_FALSE(pprobe->is_check_unset());

   EXPECT_EQ(pprobe->m_log, (check_text_log{ "before check", "check changed" }));

}


TEST(CheckControl, PropertyCallbacksComeBeforeTheControlNotifications)
{

   auto pprobe = new_check_text_probe();

   log_check_property(pprobe.m_p, true);

   EXPECT_TRUE(pprobe->set_check(::user::e_check_checked, {}));

   EXPECT_EQ(pprobe->m_log, (check_text_log{ "property should", "before check", "property changed", "check changed" }));

}


TEST(CheckControl, RefusedChangeKeepsTheStateAndTellsNobody)
{

   struct refusal_case { const char * m_pszName; bool m_bPropertyAnswer; bool m_bControlAnswer; check_text_log m_logExpected; };

   const refusal_case cases[] =
   {
      { "by a will-change callback", false, true, { "property should" } },
      { "by the control", true, false, { "property should", "before check" } },
   };

   for (const auto & c : cases)
   {

      auto pprobe = new_check_text_probe();

      EXPECT_TRUE(pprobe->set_check(::user::e_check_checked, {})) << c.m_pszName;

      log_check_property(pprobe.m_p, c.m_bPropertyAnswer);

      pprobe->m_bAllowCheck = c.m_bControlAnswer;

      pprobe->m_log.clear();

      EXPECT_FALSE(pprobe->set_check(::user::e_check_unchecked, {})) << c.m_pszName;

      EXPECT_EQ(pprobe->echeck(), ::user::e_check_checked) << c.m_pszName;

      EXPECT_EQ(pprobe->m_log, c.m_logExpected) << c.m_pszName;

   }

}


TEST(CheckControl, ChangesOfOtherPropertiesReachOnlyTheirOwnControl)
{

   struct other_case { const char * m_pszName; ::data::property_path m_path; check_text_log m_logExpected; };

   const other_case cases[] =
   {
      { "another property", { check_text_id(24) }, {} },
      { "the text", { check_text_id(25), check_text_id(25) }, { "before text", "text changed" } },
      { "the check", { check_text_id(23) }, { "before check", "check changed" } },
   };

   auto pprobe = new_check_text_probe();

   for (const auto & c : cases)
   {

      pprobe->m_log.clear();

      EXPECT_TRUE(pprobe->set_property(c.m_path, ::payload(::atom(14, 2)), nullptr)) << c.m_pszName;

      EXPECT_EQ(pprobe->m_log, c.m_logExpected) << c.m_pszName;

   }

}


TEST(CheckControl, RelinkedCheckKeepsItsValueInTheOtherContainer)
{

   // First: the probe's property must not outlive the container it is bound to.
   auto pcontainer = ::pointer < ::data::property_container >::adopt(new ::data::property_container());

   auto pprobe = new_check_text_probe();

   log_check_property(pprobe.m_p, true);

   pprobe->m_checkproperty = ::data::check_property(pcontainer.m_p, check_text_id(23));

   EXPECT_TRUE(pprobe->set_check(::user::e_check_checked, {}));

   ::payload payload;

   EXPECT_EQ(pcontainer->get_property(payload, { check_text_id(23) }).as_check(), ::user::e_check_checked);

   EXPECT_EQ(pprobe->echeck(), ::user::e_check_checked);

   EXPECT_EQ(pprobe->m_log, (check_text_log{ "property should", "property changed" })) << "the control's own functions stay with its own container";

}


TEST(TextControl, MissingTextReadsEmptyAndAStoredTextReadsBack)
{

   auto pprobe = new_check_text_probe();

   ::string str("stale");

   pprobe->get_text(str);

   EXPECT_TRUE(str.is_empty());

   EXPECT_TRUE(pprobe->set_text("Cabinet", {}));

   pprobe->get_text(str);

   EXPECT_EQ(str, ::string("Cabinet"));

   EXPECT_EQ(pprobe->get_text(), ::string("Cabinet"));

   EXPECT_EQ(pprobe->m_log, (check_text_log{ "before text", "text changed" }));

   pprobe->m_bAllowText = false;

   EXPECT_FALSE(pprobe->set_text("Panel", {}));

   EXPECT_EQ(pprobe->get_text(), ::string("Cabinet"));

}


TEST(TextControl, SelectedTextOrdersAndClampsThePositions)
{

   struct selection_case { long long m_iFirst; long long m_iSecond; const char * m_pszSelected; };

   const selection_case cases[] = { { 5, 2, "cde" }, { 2, 40, "cdef" }, { 3, 3, "" }, { 0, 6, "abcdef" } };

   auto pprobe = new_check_text_probe();

   pprobe->set_text("abcdef", {});

   for (const auto & c : cases)
   {

      pprobe->set_selection(c.m_iFirst, c.m_iSecond, {});

      long long iFirst = -1;

      long long iSecond = -1;

      pprobe->get_selection(iFirst, iSecond);

      EXPECT_EQ(iFirst, c.m_iFirst);

      EXPECT_EQ(iSecond, c.m_iSecond);

      ::string str("stale");

      pprobe->get_selected_text(str);

      EXPECT_EQ(str, ::string(c.m_pszSelected)) << c.m_iFirst << ", " << c.m_iSecond;

   }

}


TEST(TextControl, RefusedFirstPositionStillStoresTheSecond)
{

   auto pprobe = new_check_text_probe();

   pprobe->m_textproperty.m_callbacksShould.add(linked_should < ::data::text_change >([](::data::text_change & change)
   {
      return !((*change.m_pchange->m_ppath)[1] == check_text_id(26));
   }));

   pprobe->set_selection(1, 4, {});

   long long iFirst = -1;

   long long iSecond = -1;

   pprobe->get_selection(iFirst, iSecond);

   EXPECT_EQ(iFirst, 0);

   EXPECT_EQ(iSecond, 4);

   EXPECT_EQ(pprobe->m_log, (check_text_log{ "before text", "text changed" }));

}


TEST(TextControl, ReadsTheFurtherNumberAndTheTextAtTwoPositions)
{

   auto pprobe = new_check_text_probe();

   EXPECT_EQ(pprobe->get_text_extra(), 0);

   EXPECT_TRUE(pprobe->set_property({ check_text_id(25), check_text_id(30) }, ::payload(7LL), nullptr));

   EXPECT_TRUE(pprobe->set_property({ check_text_id(25), check_text_id(25), check_text_id(2), check_text_id(5) }, ::payload("cell"), nullptr));

   EXPECT_EQ(pprobe->get_text_extra(), 7);

   ::string str;

   pprobe->get_text_at(str, 2, 5);

   EXPECT_EQ(str, ::string("cell"));

}
