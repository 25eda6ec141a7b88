#include "veru/atom/atom.h"
#include "veru/exception/exception.h"
#include "veru/payload/payload.h"
#include "veru/property/property_container.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>


namespace
{


   using container_call_log = std::vector < std::string >;


   class check_callable :
      public ::function_base_3 < bool, ::data::property_change & >
   {
   public:


      container_call_log * m_plog;
      std::string m_strName;
      bool m_bAnswer;


      check_callable(container_call_log * plog, const std::string & strName, bool bAnswer) : m_plog(plog), m_strName(strName), m_bAnswer(bAnswer) {}


      bool operator()(::data::property_change & change) override
      {

         m_plog->push_back(m_strName);

         return m_bAnswer;

      }


   };


   class change_callable :
      public ::function_base_4 < ::data::property_change & >
   {
   public:


      container_call_log * m_plog;


      explicit change_callable(container_call_log * plog) : m_plog(plog) {}


      void operator()(::data::property_change & change) override
      {

         m_plog->push_back("change function");

      }


   };


   class property_recording_listener :
      public ::data::property_listener
   {
   public:


      container_call_log * m_plog;
      bool m_bAnswer = true;


      explicit property_recording_listener(container_call_log * plog) : m_plog(plog) {}


      bool can_property_change(::data::property_change & change) override
      {

         m_plog->push_back("listener asked");

         return m_bAnswer;

      }


      void on_property_change(::data::property_change & change) override
      {

         m_plog->push_back("listener told");

      }


   };


   enum enum_hooking
   {
      e_hooking_add_checks,
      e_hooking_add_change_functions,
      e_hooking_finalize,
   };


   // Moves the container's hook arrays (enough hooks to grow them) or finalizes it while a pass walks them.
   struct rehooking
   {

      container_call_log * m_plog;
      enum_hooking m_ehooking;


      void rehook(::data::property_change & change, const char * pszName) const
      {

         m_plog->push_back(pszName);

         auto pcontainer = change.m_pcontainer;

         if (m_ehooking == e_hooking_finalize)
         {

            pcontainer->finalize();

            return;

         }

         for (int i = 0; i < 64; i++)
         {

            if (m_ehooking == e_hooking_add_checks)
            {

               pcontainer->m_functionaCheck.add(::function < bool(::data::property_change &) >(::pointer < ::subparticle >::adopt(new check_callable(m_plog, "added check", true))));

            }
            else
            {

               pcontainer->m_functionaChange.add(::function < void(::data::property_change &) >(::pointer < ::subparticle >::adopt(new change_callable(m_plog))));

            }

         }

      }


   };


   class rehooking_check :
      public ::function_base_3 < bool, ::data::property_change & >
   {
   public:


      rehooking m_rehooking;


      explicit rehooking_check(const rehooking & rehooking) : m_rehooking(rehooking) {}


      bool operator()(::data::property_change & change) override { m_rehooking.rehook(change, "rehooking check"); return true; }


   };


   class rehooking_change :
      public ::function_base_4 < ::data::property_change & >
   {
   public:


      rehooking m_rehooking;


      explicit rehooking_change(const rehooking & rehooking) : m_rehooking(rehooking) {}


      void operator()(::data::property_change & change) override { m_rehooking.rehook(change, "rehooking change function"); }


   };


   class PropertyContainerTest :
      public ::testing::Test
   {
   public:


      container_call_log m_log;
      ::pointer < ::data::property_container > m_pcontainer = ::pointer < ::data::property_container >::adopt(new ::data::property_container());


      void add_check(const std::string & strName, bool bAnswer)
      {

         m_pcontainer->m_functionaCheck.add(::function < bool(::data::property_change &) >(::pointer < ::subparticle >::adopt(new check_callable(&m_log, strName, bAnswer))));

      }


      void add_change_function()
      {

         m_pcontainer->m_functionaChange.add(::function < void(::data::property_change &) >(::pointer < ::subparticle >::adopt(new change_callable(&m_log))));

      }


      property_recording_listener * add_listener()
      {

         auto plistener = new property_recording_listener(&m_log);

         m_pcontainer->m_listenera.add(plistener);

         plistener->release();

         return plistener;

      }


      ::payload value(const ::data::property_path & path)
      {

         ::payload payload;

         return m_pcontainer->get_property(payload, path);

      }


   };


   ::data::property_path path_of(std::initializer_list < const char * > list)
   {

      ::data::property_path path;

      for (auto psz : list)
      {

         path.add(::atom(psz));

      }

      return path;

   }


} // namespace


TEST_F(PropertyContainerTest, WithoutChecksOrListenersTheValueIsStored)
{

   EXPECT_TRUE(m_pcontainer->set_property(path_of({ "width" }), ::payload(7), nullptr));

   EXPECT_EQ(value(path_of({ "width" })).as_int(), 7);

   // A listener that overrides nothing lets every change through.
   auto plistener = ::pointer < ::data::property_listener >::adopt(new ::data::property_listener);

   m_pcontainer->m_listenera.add(plistener);

   EXPECT_TRUE(m_pcontainer->set_property(path_of({ "width" }), ::payload(8), nullptr));

   EXPECT_EQ(value(path_of({ "width" })).as_int(), 8);

}


TEST_F(PropertyContainerTest, RefusingCheckStopsEverything)
{

   add_check("first check", true);
   add_check("refusing check", false);
   add_check("third check", true);
   add_change_function();
   add_listener();

   EXPECT_FALSE(m_pcontainer->set_property(path_of({ "width" }), ::payload(7), nullptr));

   EXPECT_EQ(m_log, (container_call_log{ "first check", "refusing check" }));
   EXPECT_EQ(m_pcontainer->m_propertyset.find_property(::atom("width")), nullptr);

}


TEST_F(PropertyContainerTest, RefusingListenerStopsTheChangeAfterTheChecks)
{

   add_check("check", true);
   add_listener()->m_bAnswer = false;
   add_listener();

   EXPECT_FALSE(m_pcontainer->set_property(path_of({ "width" }), ::payload(7), nullptr));

   EXPECT_EQ(m_log, (container_call_log{ "check", "listener asked" }));

}


TEST_F(PropertyContainerTest, ChangeFunctionsAreToldBeforeListeners)
{

   add_listener();
   add_change_function();

   EXPECT_TRUE(m_pcontainer->set_property(path_of({ "width" }), ::payload(7), nullptr));

   EXPECT_EQ(m_log, (container_call_log{ "listener asked", "change function", "listener told" }));

}


TEST_F(PropertyContainerTest, TwoAtomPathStoresInsideANestedSet)
{

   EXPECT_TRUE(m_pcontainer->set_property(path_of({ "font", "size" }), ::payload(12), nullptr));

   auto pproperty = m_pcontainer->m_propertyset.find_property(::atom("font"));

   ASSERT_NE(pproperty, nullptr);

   auto pnested = pproperty->as_property_set().find_property(::atom("size"));

   ASSERT_NE(pnested, nullptr);
   EXPECT_EQ(pnested->as_int(), 12);
   EXPECT_EQ(value(path_of({ "font", "size" })).as_int(), 12);

}


TEST_F(PropertyContainerTest, ReadingANeverSetPropertyAddsItUnset)
{

   EXPECT_EQ(value(path_of({ "height" })).m_etype, ::e_payload_new);

   EXPECT_NE(m_pcontainer->m_propertyset.find_property(::atom("height")), nullptr);

}


TEST_F(PropertyContainerTest, EmptyPathThrows)
{

   EXPECT_THROW(m_pcontainer->set_property(::data::property_path(), ::payload(1), nullptr), ::exception);

}


TEST_F(PropertyContainerTest, AfterFinalizeTheValueIsStoredAndNobodyIsTold)
{

   add_check("check", true);
   add_change_function();
   add_listener();

   m_pcontainer->set_property(path_of({ "width" }), ::payload(1), nullptr);

   EXPECT_EQ(m_pcontainer->finalize(), (long long) ::e_flag_finalized);

   EXPECT_TRUE(m_pcontainer->has_flag(::e_flag_finalized));

   m_log.clear();

   EXPECT_TRUE(m_pcontainer->set_property(path_of({ "width" }), ::payload(7), nullptr));

   EXPECT_TRUE(m_log.empty());
   EXPECT_TRUE(m_pcontainer->m_listenera.is_empty());
   EXPECT_EQ(value(path_of({ "width" })).as_int(), 7);

}



TEST_F(PropertyContainerTest, HooksAddedOrDroppedDuringAPassLeaveThatPassAsItBegan)
{

   // A finalize clears the values too: the width reads unset after it.
   struct case_t { const char * pszCase; enum_hooking ehooking; bool bFromCheck; container_call_log logExpected; int iWidthAfter; };

   const case_t cases[] =
   {
      { "a check adds checks", e_hooking_add_checks, true, { "rehooking check", "check", "change function" }, 7 },
      { "a change function adds change functions", e_hooking_add_change_functions, false, { "check", "rehooking change function", "change function" }, 7 },
      { "a change function finalizes the container", e_hooking_finalize, false, { "check", "rehooking change function", "change function" }, 0 },
   };

   for (const auto & c : cases)
   {

      m_log.clear();

      m_pcontainer = ::pointer < ::data::property_container >::adopt(new ::data::property_container());

      if (c.bFromCheck)
      {

         m_pcontainer->m_functionaCheck.add(::function < bool(::data::property_change &) >(::pointer < ::subparticle >::adopt(new rehooking_check({ &m_log, c.ehooking }))));

      }

      add_check("check", true);

      if (!c.bFromCheck)
      {

         m_pcontainer->m_functionaChange.add(::function < void(::data::property_change &) >(::pointer < ::subparticle >::adopt(new rehooking_change({ &m_log, c.ehooking }))));

      }

      add_change_function();

      EXPECT_TRUE(m_pcontainer->set_property(path_of({ "width" }), ::payload(7), nullptr)) << c.pszCase;

      EXPECT_EQ(m_log, c.logExpected) << c.pszCase;

      EXPECT_EQ(value(path_of({ "width" })).as_int(), c.iWidthAfter) << c.pszCase;

   }

}
