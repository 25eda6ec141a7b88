#include "object_test_types.h"

#include "veru/exception/exit_exception.h"
#include "veru/exception/interface_only.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif


namespace
{


   // Records which topic handler a call reached.
   class topic_recorder :
      public widget
   {
   public:


      std::string m_strHandled;
      int m_iCategory = 0;


      void handle_topic(::topic *, ::handler_context *) override { m_strHandled += "a"; }

      void handle_topic_b(::topic *, ::handler_context *) override { m_strHandled += "b"; }

      void handle_topic_c(::topic *, ::handler_context *) override { m_strHandled += "c"; }

      int trace_category() override { return m_iCategory; }


   };


   // Its context queries answer a mark, so a forward to it shows.
   class answering_application :
      public test_application
   {
   public:


      long long context_query(long long, long long, long long) override { return 42; }


   };


   // What reached the stream's file while the call ran: the stream is sent to a file of its
   // own and read back before anyone but the call could flush it.
   std::string written_before_any_other_flush(FILE * pfileStream, const std::function < void() > & call)
   {

      ::fflush(pfileStream);

      auto pfile = ::tmpfile();

      auto iStream = ::fileno(pfileStream);

      auto iSaved = ::dup(iStream);

      ::dup2(::fileno(pfile), iStream);

      call();

      std::string str;

      char sz[256];

      ::rewind(pfile);

      while (auto iRead = ::fread(sz, 1, sizeof(sz), pfile))
      {

         str.append(sz, iRead);

      }

      ::fflush(pfileStream);

      ::dup2(iSaved, iStream);

      ::close(iSaved);

      ::fclose(pfile);

      return str;

   }


} // namespace


TEST(Particle, ReferenceCount_NewObjectStartsAtOneAndLastReleaseDestroys)
{

   bool bDestroyed = false;

   auto pwidget = new widget(&bDestroyed);

   EXPECT_EQ(pwidget->m_countReference, 1);

   EXPECT_EQ(pwidget->increment_reference_count(), 2);

   EXPECT_EQ(pwidget->release(), 1);

   EXPECT_FALSE(bDestroyed);

   EXPECT_EQ(pwidget->release(), 0);

   EXPECT_TRUE(bDestroyed);

}


TEST(Particle, Destroy_FlagDoNotFreeKeepsObjectAtCountZero)
{

   bool bDestroyed = false;

   auto pwidget = new widget(&bDestroyed);

   pwidget->set_flag(e_flag_do_not_free);

   EXPECT_EQ(pwidget->release(), 0);

   EXPECT_FALSE(bDestroyed);

   // Whoever set the bit ends the object's life.
   delete pwidget;

   EXPECT_TRUE(bDestroyed);

}


TEST(Particle, Initialize_RunsOnInitializeOnceAndOnlyWithContext)
{

   test_application application;

   widget widgetNoContext;

   widget widgetOwnerWithoutContext;

   widgetNoContext.initialize(&widgetOwnerWithoutContext);

   EXPECT_FALSE(widgetNoContext.has_flag(e_flag_initialized));

   EXPECT_EQ(widgetNoContext.m_iOnInitialize, 0);

   widgetNoContext.initialize(&application);

   widgetNoContext.initialize(&application);

   EXPECT_TRUE(widgetNoContext.has_flag(e_flag_initialized));

   EXPECT_EQ(widgetNoContext.m_iOnInitialize, 1);

   EXPECT_EQ(widgetNoContext.get_context(), static_cast < ::particle * >(&application));

}


TEST(Particle, Initialize_NullOwnerWithoutContextDoesNothing)
{

   widget widget;

   widget.initialize(nullptr);

   EXPECT_EQ(widget.m_eflag, 0u);

   EXPECT_EQ(widget.m_iOnInitialize, 0);

}


TEST(Particle, Finalize_SetsBit50AndAnswersIt)
{

   widget widget;

   EXPECT_EQ(widget.finalize(), 0x4000000000000LL);

   EXPECT_EQ(widget.m_eflag, 0x4000000000000ull);

}


TEST(Particle, TypeName_IsTheDemangledNameWithNamespaces)
{

   widget widget;

   point point;

   test_area::gadget gadget;

   EXPECT_STREQ(widget.type_name(), "widget");

   EXPECT_STREQ(point.type_name(), "point");

   EXPECT_STREQ(gadget.type_name(), "test_area::gadget");

   ::particle * pparticle = &gadget;

   EXPECT_STREQ(pparticle->type_name(), "test_area::gadget") << "most derived class through a base pointer";

   EXPECT_STREQ(gadget.type_text().c_str(), "test_area::gadget");

}


TEST(Particle, CopyTypeName_IsBoundedAndFillsTheRestWithNul)
{

   widget widget;

   char sz[10];

   std::memset(sz, 'x', sizeof(sz));

   widget.copy_type_name(sz, sizeof(sz));

   EXPECT_EQ(std::memcmp(sz, "widget\0\0\0\0", 10), 0);

   char szShort[3];

   widget.copy_type_name(szShort, sizeof(szShort));

   EXPECT_EQ(std::memcmp(szShort, "wid", 3), 0) << "no terminator when the name fills the buffer";

}


namespace
{


   class runner :
      virtual public ::particle
   {
   public:


      int m_iStep = 0;
      int m_iThrow = 0;
      int m_iCompletion = 0;


      bool step() override
      {

         m_iStep++;

         if (m_iThrow == 1)
         {

            throw std::runtime_error("ordinary");

         }

         if (m_iThrow == 2)
         {

            throw ::exit_exception(::failure_status(0x3A));

         }

         return false;

      }


      void on_completion(::subparticle *, long long, long long) override { m_iCompletion++; }


   };


} // namespace


TEST(Particle, Run_StepFalseIsCalledOnce)
{

   runner runner;

   EXPECT_FALSE(runner.run());

   EXPECT_EQ(runner.m_iStep, 1);

}


TEST(Particle, ProtectedRun_SwallowsOrdinaryExceptionsButNotExit)
{

   runner runnerOrdinary;

   runnerOrdinary.m_iThrow = 1;

   EXPECT_NO_THROW(runnerOrdinary.protected_run());

   runner runnerExit;

   runnerExit.m_iThrow = 2;

   EXPECT_THROW(runnerExit.protected_run(), ::exit_exception);

}


TEST(Particle, ProtectedRun_WithBit48NotifiesTheCompletionTarget)
{

   auto prunnerNotified = ::pointer < runner >::adopt(new runner);

   runner runner;

   runner.m_pnotify = prunnerNotified.m_p;

   runner.protected_run();

   EXPECT_EQ(prunnerNotified->m_iCompletion, 0) << "bit 48 clear";

   runner.set_flag(e_flag_notify_completion);

   runner.protected_run();

   EXPECT_EQ(prunnerNotified->m_iCompletion, 1);

}


TEST(Particle, RootDefaults_AnswerTheirConstantsAndFlagBits)
{

   // A bare root object: every default below is the root's own.
   auto psubparticle = ::pointer < ::subparticle >::adopt(new ::subparticle);

   int iPrevious = -1;

   const struct { const char * pszOperation; bool bAnswer; bool bExpected; } cases[] =
   {
      { "is_flag_49_set", psubparticle->is_flag_49_set(), false },
      { "query_false", psubparticle->query_false(), false },
      { "query_false_b", psubparticle->query_false_b(), false },
      { "step", psubparticle->step(), false },
      { "is_ok", psubparticle->is_ok(), true },
      { "is_flag_0_set", psubparticle->is_flag_0_set(), true },
      { "lock_for", psubparticle->lock_for({ 0, 0 }), true },
      { "_lock_for", psubparticle->_lock_for({ 0, 0 }), true },
      { "_lock", psubparticle->_lock(), true },
      { "unlock (count)", psubparticle->unlock(1, &iPrevious), true },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(c.bAnswer, c.bExpected) << c.pszOperation;

   }

   EXPECT_EQ(iPrevious, -1) << "no holds: no previous count written";

   EXPECT_EQ(psubparticle->size_hint(), 8192);

   EXPECT_EQ(psubparticle->get_zero_b(), 0);

   psubparticle->set_flag(1ull << 49);

   EXPECT_TRUE(psubparticle->is_flag_49_set());

   psubparticle->set_flag_0x4000000();

   EXPECT_EQ(psubparticle->m_eflag, (1ull << 49) | 0x4000000ull);

   psubparticle->clear_flag_0x4000000();

   EXPECT_EQ(psubparticle->m_eflag, 1ull << 49);

}


TEST(Particle, Defaults_AnswerTheirConstantsAndRouteTopicsToTheirHandlers)
{

   topic_recorder recorder;

   recorder(nullptr, nullptr);

   recorder.route_topic(nullptr, nullptr);

   recorder.route_topic_b(nullptr, nullptr);

   recorder.route_topic_c(nullptr, nullptr);

   EXPECT_EQ(recorder.m_strHandled, "aabc") << "the call operator and the three routes";

   widget widget;

   long long iResult = 0;

   EXPECT_EQ(widget.default_result(iResult), 1);

   EXPECT_FALSE(widget.query_false_c());

   EXPECT_FALSE(widget.query_false_d());

   EXPECT_TRUE(widget.query_true_p());

   EXPECT_EQ(widget.get_zero_p(), 0);

   EXPECT_FALSE(widget.find_named_text(0, "name", 0));

   EXPECT_FALSE(widget.find_named_item(&iResult, "name", 0, 0));

   EXPECT_EQ(widget.system_query(1, 2, 3), 0);

   EXPECT_EQ(widget.trace_category(), 0);

   recorder.m_iCategory = 7;

   EXPECT_EQ(widget.trace_category_of(&recorder), 7);

   EXPECT_EQ(widget.trace_category_of(nullptr), 0);

   // The success bit is a particle's first validity answer.
   EXPECT_FALSE(widget.is_flag_0_set());

   widget.set_flag(1);

   EXPECT_TRUE(widget.is_flag_0_set());

   // A context query goes to the context while the context has one of its own.
   EXPECT_EQ(widget.context_query(1, 2, 3), 0) << "no context";

   answering_application application;

   widget.m_pcontext = &application;

   EXPECT_EQ(widget.context_query(1, 2, 3), 42);

   widget.m_pcontext = nullptr;

}


TEST(Particle, InterfaceOnlyDefaults_Throw)
{

   widget widget;

   EXPECT_THROW(widget.clone(), ::interface_only);

   EXPECT_THROW(widget.set_timeout({ 1, 0 }), ::interface_only);

   EXPECT_THROW(widget.interface_only_p(), ::interface_only);

}


TEST(Particle, RaiseDefault_ThrowsTheBareText)
{

   widget widget;

   try
   {

      widget.raise(1, 2, 3);

      FAIL() << "raise returned";

   }
   catch (const char * psz)
   {

      EXPECT_STREQ(psz, "what?!?!?!");

   }

}


TEST(Particle, Console_EveryFormFlushesItsStreamBeforeReturning)
{

   widget widget;

   struct case_t { const char * pszForm; FILE * pfile; std::function < void() > call; const char * pszWritten; };

   const case_t cases[] =
   {
      { "print_line_out", stdout, [&] { widget.print_line_out("a"); }, "a\n" },
      { "print_out", stdout, [&] { widget.print_out("b"); }, "b" },
      { "printf_line_out", stdout, [&] { widget.printf_line_out("%d", 1); }, "1\n" },
      { "printf_out", stdout, [&] { widget.printf_out("%d", 2); }, "2" },
      { "print_line", stdout, [&] { widget.print_line("c"); }, "c\n" },
      { "print", stdout, [&] { widget.print("d"); }, "d" },
      { "printf_line_err", stderr, [&] { widget.printf_line_err("%d", 3); }, "3\n" },
      { "printf_err", stderr, [&] { widget.printf_err("%d", 4); }, "4" },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(written_before_any_other_flush(c.pfile, c.call), c.pszWritten) << c.pszForm;

   }

}


TEST(Particle, PrintfLineOut_WritesTheNumberAndANewline)
{

   widget widget;

   testing::internal::CaptureStdout();

   widget.printf_line_out("%d", 42);

   widget.print_line("text");

   widget.print("no newline");

   widget.print_line_out(" line");

   widget.printf_out("%d", 7);

   EXPECT_EQ(testing::internal::GetCapturedStdout(), "42\ntext\nno newline line\n7");

   testing::internal::CaptureStderr();

   widget.printf_line_err("%d", 8);

   widget.printf_err("%d", 9);

   EXPECT_EQ(testing::internal::GetCapturedStderr(), "8\n9");

}
