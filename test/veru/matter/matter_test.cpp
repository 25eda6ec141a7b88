#include "veru/matter/matter.h"

#include "veru/exception/exception.h"
#include "veru/function/add_particle_timeout.h"
#include "veru/function/function.h"
#include "veru/payload/payload.h"
#include "veru/payload/thread_last_status.h"
#include "../trace/trace_test_support.h"

#include <gtest/gtest.h>

#include <thread>


namespace
{


   class sample_matter :
      virtual public ::matter
   {
   public:


      ::trace_test::recording_tracer m_tracer;


      ::tracer * tracer() override
      {

         return &m_tracer;

      }



      int m_iSetFinish = 0;
      bool m_bThrowOnSetFinish = false;


      void on_set_finish() override
      {

         m_iSetFinish++;

         if (m_bThrowOnSetFinish)
         {

            throw ::exception(::error_failed);

         }

      }


   };


   // A procedure that fails with a chosen status, or with something that is not an exception.
   class failing_procedure :
      public ::subparticle
   {
   public:


      ::e_status m_estatusThrow;
      bool m_bThrowInteger = false;
      bool m_bThrowDefault = false;
      int m_iRun = 0;


      explicit failing_procedure(::e_status estatusThrow) : m_estatusThrow(estatusThrow) {}


      bool run() override
      {

         m_iRun++;

         if (m_bThrowInteger)
         {

            throw 7;

         }

         if (m_bThrowDefault)
         {

            throw ::exception();

         }

         if (m_estatusThrow.failed())
         {

            throw ::exception(m_estatusThrow);

         }

         return false;

      }


   };


   // Delivers the procedure to a fresh thread and waits for that thread at the end.
   class thread_poster :
      public ::function_base_4 < const ::function < void() > & >
   {
   public:


      ::std::thread m_thread;


      ~thread_poster() override
      {

         join();

      }


      void operator()(const ::function < void() > & procedure) override
      {

         join();

         m_thread = ::std::thread([procedure]() { procedure(); });

      }


      void join()
      {

         if (m_thread.joinable())
         {

            m_thread.join();

         }

      }


   };


   // Keeps the procedure to run it later, after the caller has given up.
   class holding_poster :
      public ::function_base_4 < const ::function < void() > & >
   {
   public:


      ::function < void() > m_procedure;


      void operator()(const ::function < void() > & procedure) override
      {

         m_procedure = procedure;

      }


   };


   // A target that never runs what it is given: the procedure is dropped at once.
   class dropping_poster :
      public ::function_base_4 < const ::function < void() > & >
   {
   public:


      int m_iPosted = 0;


      void operator()(const ::function < void() > &) override
      {

         m_iPosted++;

      }


   };


   class text_getter :
      public ::add_particle_timeout < ::function_base_2 < ::payload > >
   {
   public:


      int m_iRun = 0;
      bool m_bThrow = false;


      ::payload operator()() override
      {

         m_iRun++;

         if (m_bThrow)
         {

            throw ::exception(::error_failed);

         }

         return ::payload("computed");

      }


   };


   template < typename TYPE >
   ::pointer < TYPE > make_counted(TYPE * p)
   {

      return ::pointer < TYPE >::adopt(p);

   }


   ::function < void() > as_procedure(::subparticle * psubparticle)
   {

      return ::function < void() >(::pointer < ::subparticle >(psubparticle));

   }


} // namespace


TEST(Matter, ShortClassNameIsTheTextAfterTheLastColon)
{

   struct name_case { const char * pszName; const char * pszShort; };

   const name_case cases[] =
   {
      { "user::thread", "thread" },
      { "topic", "topic" },
      { "a::b::c", "c" },
      { "name:", "name:" },
      { "a::b:", "b:" },
      { "", "" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(::short_class_name(c.pszName).c_str(), c.pszShort) << "name: " << c.pszName;

   }

}


TEST(Matter, ClassShortNameOfAnObjectDropsItsNamespaces)
{

   auto p = make_counted(new sample_matter());

   EXPECT_STREQ(p->class_short_name().c_str(), "sample_matter");

}


TEST(Matter, DefaultsOfTheVirtualTable)
{

   auto p = make_counted(new sample_matter());

   EXPECT_TRUE(p->is_not_running());
   EXPECT_FALSE(p->matter_query_false());
   EXPECT_TRUE(p->matter_query_true());
   EXPECT_EQ(p->as_channel(), nullptr);
   EXPECT_EQ(p->task_name_c_str(), nullptr);
   EXPECT_EQ(p->context_word(), nullptr);
   EXPECT_EQ(p->m_pWord, nullptr);
   EXPECT_EQ(p->m_id.m_etype, (int) e_atom_null);
   EXPECT_FALSE(p->find_named_text(0, "name", 0));
   EXPECT_FALSE(p->find_named_item(nullptr, "application", 0, 0));

}


TEST(Matter, SetFinishingSetsTheFinishingFlagOnly)
{

   auto p = make_counted(new sample_matter());

   p->set_finishing();

   EXPECT_TRUE(p->has_flag(e_flag_finishing));
   EXPECT_EQ(p->m_iSetFinish, 0);

}


TEST(Matter, SetFlag0x1000NotifiesAndSwallowsWhatTheNoticeThrows)
{

   for (bool bThrow : { false, true })
   {

      auto p = make_counted(new sample_matter());

      p->m_bThrowOnSetFinish = bThrow;

      EXPECT_NO_THROW(p->set_flag_0x1000()) << "throwing notice: " << bThrow;

      EXPECT_TRUE(p->has_flag(e_flag_finishing)) << "throwing notice: " << bThrow;

      EXPECT_EQ(p->m_iSetFinish, 1) << "throwing notice: " << bThrow;

   }

}


TEST(Matter, TextIdentifierIsReleasedWithTheObject)
{

   auto p = make_counted(new sample_matter());

   p->m_id = ::atom("window_main");

   EXPECT_TRUE(p->m_id.owns_text());

   p->m_id = ::atom(1, 42);

   EXPECT_TRUE(p->m_id.is_integer());

}


TEST(Matter, SendProcedureRunsElsewhereAndAnswersTheStoredStatus)
{

   struct send_case { ::e_status estatusThrow; bool bThrowInteger; bool bThrowDefault; long long iExpected; };

   const send_case cases[] =
   {
      { ::e_status(::success), false, false, 1 },
      { ::e_status(::error_file_not_found), false, false, (long long) ::error_file_not_found },
      { ::e_status(::success), true, false, -2147481648LL },
      // A default-constructed exception carries status 0: the sender still reads a failure.
      { ::e_status(::success), false, true, (long long) ::error_exception },
   };

   for (const auto & c : cases)
   {

      auto pmatter = make_counted(new sample_matter());

      auto pposter = make_counted(new thread_poster());

      auto pprocedure = make_counted(new failing_procedure(c.estatusThrow));

      pprocedure->m_bThrowInteger = c.bThrowInteger;

      pprocedure->m_bThrowDefault = c.bThrowDefault;

      ::matter_poster poster(::pointer < ::subparticle >(pposter.m_p));

      ::e_status estatus;

      EXPECT_NO_THROW(estatus = pmatter->__send_procedure(poster, as_procedure(pprocedure.m_p))) << "expected: " << c.iExpected;

      EXPECT_EQ(estatus.as_i64(), c.iExpected);

      pposter->join();

      EXPECT_EQ(pprocedure->m_iRun, 1) << "expected: " << c.iExpected;

   }

}


TEST(Matter, PostedPayloadArrivesWhenTheGetterRunsInTime)
{

   auto pmatter = make_counted(new sample_matter());

   auto pposter = make_counted(new thread_poster());

   auto pgetter = make_counted(new text_getter());

   ::matter_poster poster(::pointer < ::subparticle >(pposter.m_p));

   ::matter_getter getter(::pointer < ::subparticle >(pgetter.m_p));

   ::payload payload("before");

   EXPECT_TRUE(pmatter->__get_posted_payload_synchronously(poster, getter, payload));

   EXPECT_STREQ(payload.as_string().c_str(), "computed");

   // A getter that throws gives no value: answered at once, false, the result untouched.
   pgetter->m_bThrow = true;

   ::payload payloadAfterThrow("before");

   EXPECT_FALSE(pmatter->__get_posted_payload_synchronously(poster, getter, payloadAfterThrow));

   EXPECT_STREQ(payloadAfterThrow.as_string().c_str(), "before");

}


TEST(Matter, PostedPayloadTimesOutAndALateGetterLeavesTheResult)
{

   auto pmatter = make_counted(new sample_matter());

   auto pposter = make_counted(new holding_poster());

   auto pgetter = make_counted(new text_getter());

   pgetter->set_timeout(::veru::time(0, 200'000'000));

   ::matter_poster poster(::pointer < ::subparticle >(pposter.m_p));

   ::matter_getter getter(::pointer < ::subparticle >(pgetter.m_p));

   ::payload payload("before");

   EXPECT_FALSE(pmatter->__get_posted_payload_synchronously(poster, getter, payload));

   EXPECT_EQ(pgetter->m_iRun, 0);

   pposter->m_procedure();

   EXPECT_EQ(pgetter->m_iRun, 1);

   EXPECT_STREQ(payload.as_string().c_str(), "before");

}


TEST(Matter, PostedPayloadOfACallTheTargetNeverRunsTimesOutWithTheResultUntouched)
{

   auto pmatter = make_counted(new sample_matter());

   auto pposter = make_counted(new dropping_poster());

   auto pgetter = make_counted(new text_getter());

   pgetter->set_timeout(::veru::time(0, 200'000'000));

   ::matter_poster poster(::pointer < ::subparticle >(pposter.m_p));

   ::matter_getter getter(::pointer < ::subparticle >(pgetter.m_p));

   ::payload payload("before");

   EXPECT_FALSE(pmatter->__get_posted_payload_synchronously(poster, getter, payload));

   EXPECT_EQ(pposter->m_iPosted, 1);

   EXPECT_EQ(pgetter->m_iRun, 0);

   EXPECT_STREQ(payload.as_string().c_str(), "before");

}


TEST(Matter, TraceStatusMessageWritesTheStatusUnlessItFailed)
{

   auto p = make_counted(new sample_matter());

   ::set_thread_last_status(::error_failed);

   p->trace_status_message();

   EXPECT_TRUE(p->m_tracer.m_linea.empty());

   ::set_thread_last_status(::success);

   p->trace_status_message();

   ::set_thread_last_status(::e_status(0LL));

   ASSERT_EQ(p->m_tracer.m_linea.size(), 1u);

   EXPECT_EQ(p->m_tracer.m_linea[0].m_iLevel, (int) e_trace_level_warning);

   EXPECT_EQ(p->m_tracer.m_linea[0].m_strText.rfind("Status Message :\n", 0), 0u) << p->m_tracer.m_linea[0].m_strText;

}
