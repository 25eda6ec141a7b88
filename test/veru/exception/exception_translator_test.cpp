#if defined(_WIN32)

#include "fault_frames.h"

#include "veru/exception/hresult_exception.h"
#include "veru/platform/node.h"
#include "veru/task/task.h"
#include "veru_windows_common/exception/exception_translator.h"
#include "veru_windows_common/exception/standard_exception.h"

#include "../task/task_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>


namespace
{


   // What a catch on the faulting thread saw, read while the handler still runs.
   struct caught_fault
   {

      bool m_bCaught = false;
      bool m_bDivideClass = false;
      bool m_bAccessClass = false;
      bool m_bStandardClass = false;
      std::string m_strMessage;
      std::string m_strDetails;
      std::string m_strKind;
      bool m_bCallStack = false;
      std::string m_strCallStack;
      long long m_iCodeKind = -1;
      long long m_iCodeValue = -1;
      int m_iCodeCount = 0;
      unsigned int m_uRecordCode = 0;
      unsigned long long m_uAccessKind = 99;
      unsigned long long m_uAccessAddress = 99;

   };


   void record_fault(caught_fault & fault, ::exception & exception)
   {

      fault.m_bCaught = true;

      fault.m_bDivideClass = dynamic_cast < ::veru_windows_common::standard_int_divide_by_zero * >(&exception) != nullptr;

      fault.m_bAccessClass = dynamic_cast < ::veru_windows_common::standard_access_violation * >(&exception) != nullptr;

      auto pstandard = dynamic_cast < ::veru_windows_common::standard_exception * >(&exception);

      fault.m_bStandardClass = pstandard != nullptr;

      fault.m_strMessage = exception.m_strMessage.c_str();

      fault.m_strDetails = exception.m_strDetails.c_str();

      fault.m_strKind = exception.kind_name().c_str();

      fault.m_bCallStack = !exception.call_stack().is_empty();

      fault.m_strCallStack = exception.call_stack().c_str();

      fault.m_iCodeCount = (int) exception.m_errorcodea.size();

      if (fault.m_iCodeCount > 0)
      {

         fault.m_iCodeKind = exception.m_errorcodea[0].m_iKind;

         fault.m_iCodeValue = exception.m_errorcodea[0].m_iValue;

      }

      if (pstandard && pstandard->m_pexceptionpointers)
      {

         auto precord = pstandard->m_pexceptionpointers->ExceptionRecord;

         fault.m_uRecordCode = (unsigned int) precord->ExceptionCode;

         if (precord->NumberParameters >= 2)
         {

            fault.m_uAccessKind = precord->ExceptionInformation[0];

            fault.m_uAccessAddress = precord->ExceptionInformation[1];

         }

      }

   }


   // Runs the body on a thread of its own with a translator attached there.
   template < typename BODY >
   void on_attached_thread(BODY body)
   {

      std::thread thread([&body]()
      {

         ::veru_windows_common::exception_translator translator;

         translator.attach();

         body();

         translator.detach();

      });

      thread.join();

   }


   constexpr DWORD UNTRANSLATED_CODE = 0xE0004321u;

   std::atomic < int > g_iUntranslatedSeen{ 0 };

   // Last in line: takes the test's code back to the raising call.
   LONG CALLBACK continue_untranslated_code(EXCEPTION_POINTERS * pexceptionpointers)
   {

      if (pexceptionpointers->ExceptionRecord->ExceptionCode != UNTRANSLATED_CODE)
      {

         return EXCEPTION_CONTINUE_SEARCH;

      }

      g_iUntranslatedSeen++;

      return EXCEPTION_CONTINUE_EXECUTION;

   }


} // namespace


TEST(ExceptionTranslator, IntegerDivisionByZeroOnATaskThreadIsCaughtAsAnException)
{

   caught_fault fault;

   // Call stacks are taken through the system node; it outlives a thread that is slow to end.
   static ::platform::node s_node;

   ::platform::set_system_node(&s_node);

   auto ptask = ::pointer < task_test::worker >::adopt(new task_test::worker);

   ptask->m_pexceptiontranslator = ::pointer < ::exception_translator >::adopt(new ::veru_windows_common::exception_translator);

   ptask->m_procedure = task_test::make_procedure([&fault]()
   {

      try
      {

         ::fault_frames::divide(1, 0);

      }
      catch (::exception & exception)
      {

         record_fault(fault, exception);

      }

   });

   ptask->create_thread(false, {});

   // The first call stack of the process loads the symbols, which can take many seconds.
   bool bEnded = false;

   for (int i = 0; i < 60 && !bEnded; i++)
   {

      bEnded = task_test::wait_thread_end(ptask.m_p);

   }

   ::platform::set_system_node(nullptr);

   ASSERT_TRUE(bEnded);

   ASSERT_TRUE(fault.m_bCaught);
   EXPECT_TRUE(fault.m_bDivideClass);
   EXPECT_NE(fault.m_strCallStack.find("divide"), std::string::npos) << fault.m_strCallStack;
   EXPECT_EQ(fault.m_strMessage, "");
   EXPECT_EQ(fault.m_strDetails, "");
   EXPECT_TRUE(fault.m_bCallStack);
   EXPECT_EQ(fault.m_iCodeCount, 1);
   EXPECT_EQ(fault.m_iCodeKind, 1);
   EXPECT_EQ(fault.m_iCodeValue, 0);
   EXPECT_EQ(fault.m_strKind, "Exception");
   EXPECT_EQ(fault.m_uRecordCode, 0xC0000094u);

}


TEST(ExceptionTranslator, NullReadIsAnAccessViolationWithItsRecord)
{

   caught_fault fault;

   int iDestroyed = 0;

   bool bDivideAfterCleanup = false;

   on_attached_thread([&]()
   {

      try
      {

         ::fault_frames::read_through(nullptr);

      }
      catch (::veru_windows_common::standard_exception & exception)
      {

         record_fault(fault, exception);

      }

      try
      {

         ::fault_frames::divide_holding(5, 0, &iDestroyed);

      }
      catch (::veru_windows_common::standard_int_divide_by_zero &)
      {

         bDivideAfterCleanup = true;

      }

   });

   ASSERT_TRUE(fault.m_bCaught);
   EXPECT_TRUE(fault.m_bAccessClass);
   EXPECT_EQ(fault.m_uRecordCode, 0xC0000005u);
   EXPECT_EQ(fault.m_uAccessKind, 0u);
   EXPECT_EQ(fault.m_uAccessAddress, 0u);
   EXPECT_TRUE(bDivideAfterCleanup);
   EXPECT_EQ(iDestroyed, 1);

}


TEST(ExceptionTranslator, RaisedCodeOutsideTheTableIsAStandardExceptionAndOthersPassUntouched)
{

   caught_fault fault;

   std::string strCpp;

   bool bDebugOutputReturned = false;

   on_attached_thread([&]()
   {

      try
      {

         ::RaiseException(0xE0001234u, 0, 0, nullptr);

      }
      catch (::exception & exception)
      {

         record_fault(fault, exception);

      }

      try
      {

         throw std::string("plain");

      }
      catch (const std::string & str)
      {

         strCpp = str;

      }

      ::OutputDebugStringW(L"translator test output\n");

      bDebugOutputReturned = true;

   });

   ASSERT_TRUE(fault.m_bCaught);
   EXPECT_TRUE(fault.m_bStandardClass);
   EXPECT_FALSE(fault.m_bDivideClass);
   EXPECT_FALSE(fault.m_bAccessClass);
   EXPECT_EQ(fault.m_uRecordCode, 0xE0001234u);
   EXPECT_EQ(strCpp, "plain");
   EXPECT_TRUE(bDebugOutputReturned);

}


// A thread whose translator was detached, or that never had one, leaves a raised code to the
// handlers after the translation, even while another thread translates.
TEST(ExceptionTranslator, AThreadWithoutTranslationPassesARaisedCodeOn)
{

   auto phandler = ::AddVectoredExceptionHandler(0, &continue_untranslated_code);

   ASSERT_TRUE(phandler);

   g_iUntranslatedSeen = 0;

   bool bReturned = false;

   bool bThrew = false;

   std::thread thread([&]()
   {

      ::veru_windows_common::exception_translator translator;

      translator.attach();

      translator.detach();

      try
      {

         ::RaiseException(UNTRANSLATED_CODE, 0, 0, nullptr);

         bReturned = true;

      }
      catch (...)
      {

         bThrew = true;

      }

   });

   thread.join();

   ::RemoveVectoredExceptionHandler(phandler);

   EXPECT_TRUE(bReturned);

   EXPECT_FALSE(bThrew);

   EXPECT_EQ(g_iUntranslatedSeen.load(), 1);

   EXPECT_EQ(::veru_windows_common::standard_exception("", "", nullptr).record_code(), 0u) << "no record to read";

}


TEST(ExceptionTranslator, AttachAndDetachAnswerTheirStateAndRestoreThePreviousFunction)
{

   std::thread thread([]()
   {

      auto pfnBefore = ::veru_windows_common::set_se_translator(nullptr);

      ::veru_windows_common::exception_translator translator;

      EXPECT_TRUE(translator.attach());
      EXPECT_FALSE(translator.attach());
      EXPECT_EQ(translator.m_pfnPrevious, nullptr);

      auto pfnAttached = ::veru_windows_common::set_se_translator(nullptr);
      EXPECT_EQ(pfnAttached, &::veru_windows_common::structured_exception_translator);
      ::veru_windows_common::set_se_translator(pfnAttached);

      EXPECT_TRUE(translator.detach());
      EXPECT_FALSE(translator.detach());

      EXPECT_EQ(::veru_windows_common::set_se_translator(pfnBefore), nullptr);

      EXPECT_EQ(translator.translation_text(), "");
      EXPECT_EQ(translator.translation_details(), "");

   });

   thread.join();

   ::exception_translator translatorBase;

   EXPECT_TRUE(translatorBase.attach());
   EXPECT_FALSE(translatorBase.attach());
   EXPECT_TRUE(translatorBase.detach());
   EXPECT_FALSE(translatorBase.detach());

}


TEST(ExceptionTranslator, TranslateThrowsOnlyForTheCodesItKnows)
{

   EXCEPTION_RECORD record{};

   CONTEXT context{};

   EXCEPTION_POINTERS pointers{ &record, &context };

   ::veru_windows_common::exception_translator translator;

   record.ExceptionCode = 0xC0000008u;

   EXPECT_NO_THROW(translator.translate(0xC0000008u, &pointers));

   record.ExceptionCode = 0xC0000094u;

   EXPECT_THROW(translator.translate(0xC0000094u, &pointers), ::veru_windows_common::standard_int_divide_by_zero);

   record.ExceptionCode = 0xC0000008u;

   EXPECT_THROW(::veru_windows_common::structured_exception_translator(0, &pointers), ::veru_windows_common::standard_invalid_handle);

   record.ExceptionCode = 0x12345678u;

   try
   {

      ::veru_windows_common::structured_exception_translator(0, &pointers);

      ADD_FAILURE() << "nothing thrown";

   }
   catch (::veru_windows_common::standard_exception & exception)
   {

      EXPECT_EQ(exception.record_code(), 0x12345678u);
      EXPECT_EQ(exception.m_pexceptionpointers, &pointers);

   }

}


TEST(HresultException, StatusAndCodesFollowTheResult)
{

   struct row { int m_hresult; long long m_iStatus; };

   const row rows[] =
   {
      { 0, 1 },
      { 1, 14 },
      { (int) 0x80004005u, -0x7FFFFFC0LL },
   };

   for (auto & r : rows)
   {

      ::hresult_exception exception(r.m_hresult);

      EXPECT_EQ(exception.m_estatus.as_i64(), r.m_iStatus) << r.m_hresult;

      ASSERT_EQ(exception.m_errorcodea.size(), 2) << r.m_hresult;

      EXPECT_EQ(exception.m_errorcodea[0].m_iKind, 1);
      EXPECT_EQ(exception.m_errorcodea[0].m_iValue, 0);
      EXPECT_EQ(exception.m_errorcodea[1].m_iKind, 3);
      EXPECT_EQ(exception.m_errorcodea[1].m_iValue, (long long) r.m_hresult);

   }

   EXPECT_EQ(::hresult_exception((int) 0x80004005u).m_errorcodea[1].m_iValue, -2147467259LL);

}

#endif
