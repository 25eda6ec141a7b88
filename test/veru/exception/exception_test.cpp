#include "exception_test_support.h"
#include "../trace/debugger_capture.h"

#include "veru/exception/encoding_exception.h"
#include "veru/exception/exception_text_stream.h"
#include "veru/exception/exit_exception.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/io_exception.h"
#include "veru/exception/last_error.h"
#include "veru/exception/library_not_loaded.h"
#include "veru/exception/no_memory.h"
#include "veru/exception/parsing_exception.h"
#include "veru/exception/resource_exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/object/function.h"
#include "veru/platform/node.h"
#include "veru/status/status_conversion.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/text/string_stream.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <utility>


namespace
{


   std::string std_text(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


   bool ends_with(const std::string & str, const std::string & strEnd)
   {

      return str.size() >= strEnd.size() && str.compare(str.size() - strEnd.size(), strEnd.size(), strEnd) == 0;

   }


   using exception_test::call_stack_scope;


   template < typename FUNCTION >
   ::exception caught(FUNCTION function)
   {

      try
      {

         function();

      }
      catch (const ::exception & exception)
      {

         return exception;

      }

      ADD_FAILURE() << "nothing was thrown";

      return {};

   }


} // namespace


TEST(Exception, ThrowException_CarriesTheStatusAndOneGenericCode)
{

   auto exception = caught([] { ::throw_exception(::e_status((long long) 0xFFFFFFFF800007D2ull)); });

   EXPECT_EQ(exception.m_estatus.as_i64(), (long long) 0xFFFFFFFF800007D2ull);

   EXPECT_TRUE(exception.m_strMessage.is_empty());

   EXPECT_TRUE(exception.m_strDetails.is_empty());

   ASSERT_EQ(exception.m_errorcodea.get_count(), 1);

   EXPECT_EQ(exception.m_errorcodea[0], ::error_code(1, 0));

}


TEST(Exception, MainConstructors_ReplaceANonFailureByErrorException)
{

   for (long long iStatus : { 0LL, 1LL, 24LL })
   {

      ::exception exception{ ::e_status(iStatus) };

      EXPECT_EQ(exception.m_estatus.as_i64(), (long long) 0xFFFFFFFF000007D0ull) << "status " << iStatus;

      ::exception exceptionWithCodes{ ::e_status(iStatus), ::error_code_array() };

      EXPECT_EQ(exceptionWithCodes.m_estatus, ::error_exception) << "status " << iStatus;

   }

}


TEST(Exception, DefaultConstructed_ReportsZeroButCatchersSeeAFailure)
{

   ::exception exception;

   EXPECT_EQ(exception.m_estatus.as_i64(), 0);

   EXPECT_EQ(exception.failure_status(), ::error_exception);

   ::exception exceptionFailed(::error_failed);

   EXPECT_EQ(exceptionFailed.failure_status(), ::error_failed);

}


TEST(Exception, CallStack_CapturedOnlyOnATaskThreadWithASystemNode)
{

   ::exception exceptionNoTask(::error_failed);

   EXPECT_TRUE(exceptionNoTask.call_stack().is_empty());

   call_stack_scope scope;

   ::exception exception(::error_failed);

   EXPECT_FALSE(exception.call_stack().is_empty());

   // The constructor's format "%f(%l) %s\n": every line has "(line) " after its file.
   auto strCallStack = std_text(exception.call_stack());

   EXPECT_TRUE(ends_with(strCallStack, "\n")) << strCallStack;

   EXPECT_EQ(strCallStack.find(" : 00 : "), std::string::npos) << "the node's own layout instead of the format: " << strCallStack;

   for (size_t iLine = 0; iLine < strCallStack.size(); iLine = strCallStack.find('\n', iLine) + 1)
   {

      auto strLine = strCallStack.substr(iLine, strCallStack.find('\n', iLine) - iLine);

      auto iOpen = strLine.find('(');

      EXPECT_TRUE(iOpen != std::string::npos && strLine.find(") ", iOpen) != std::string::npos) << strLine;

   }

   ::exception exceptionNone(::error_failed, "m", "d", CALL_STACK_NONE);

   EXPECT_TRUE(exceptionNone.call_stack().is_empty());

}


// Loading the symbols takes seconds under Wine: an exception that nobody reports must not pay
// for it, yet its text, read later or from a copy, names the frames where it was made.
TEST(Exception, CallStack_SymbolsLoadWhenTheTextIsFirstRead)
{

   call_stack_scope scope;

   auto exception = caught([] { ::throw_exception(::error_failed); });

   EXPECT_FALSE(scope.m_node.m_bSymbolHandlerInitialized);

   ::exception exceptionCopy(exception);

   auto strCallStack = std_text(exception.call_stack());

   EXPECT_TRUE(scope.m_node.m_bSymbolHandlerInitialized);

   ASSERT_FALSE(strCallStack.empty());

#if defined(_WIN32)

   EXPECT_NE(strCallStack.find("TestBody"), std::string::npos) << strCallStack;

#endif

   EXPECT_EQ(std_text(exceptionCopy.call_stack()), strCallStack);

   EXPECT_TRUE(ends_with(std_text(exception.error_code_text()), strCallStack));

}


#if defined(_WIN32)


// The windows lane keeps only line tables and function names: dbghelp still gives each of
// the test's own frames its file, line and a name.
TEST(Exception, CallStack_NamesFilesLinesAndFunctionsUnderWine)
{

   call_stack_scope scope;

   ::exception exception(::error_failed);

   auto str = std_text(exception.call_stack());

   // The exception's frames read "file(line) name".
   auto iFrame = str.find("exception_test.cpp(");

   ASSERT_NE(iFrame, std::string::npos) << str;

   auto strFrame = str.substr(iFrame, str.find('\n', iFrame) - iFrame);

   EXPECT_EQ(strFrame.find("(0)"), std::string::npos) << strFrame;

   EXPECT_FALSE(ends_with(strFrame, ") ")) << strFrame;

   EXPECT_NE(strFrame.find("TestBody"), std::string::npos) << strFrame;

}


#endif


TEST(Exception, ThrowWithMessage_NeverCarriesACallStack)
{

   call_stack_scope scope;

   auto exception = caught([] { ::throw_exception_with_message("message"); });

   EXPECT_TRUE(exception.call_stack().is_empty());

   EXPECT_EQ(exception.m_estatus, ::error_exception);

   EXPECT_EQ(std_text(exception.m_strMessage), "message");

   auto exceptionDetails = caught([] { ::throw_exception_with_details("message", "details"); });

   EXPECT_TRUE(exceptionDetails.call_stack().is_empty());

   EXPECT_EQ(std_text(exceptionDetails.m_strDetails), "details");

}


TEST(Exception, ErrorCodeText_DetailsCodesThenCallStack)
{

   ::exception exception(::error_failed, "", "", CALL_STACK_NONE);

   EXPECT_EQ(std_text(exception.error_code_text()), "\nerrorcode: 0 \n\n");

   ::error_code_array errorcodea;

   errorcodea.add(::error_code::from_errno(2));

   ::exception exceptionErrno(::error_failed, errorcodea, "", "details", CALL_STACK_NONE);

   auto strExpected = "details\nerrorcode: 2 " + std_text(::string(::platform::node().error_code_description(::error_code::from_errno(2)))) + "\n\n";

   EXPECT_EQ(std_text(exceptionErrno.error_code_text()), strExpected);

}


TEST(Exception, StatusMessage_EndsWithTheStatusTextThenTheMessage)
{

   struct case_t { unsigned long long uStatus; const char * pszEnd; };

   const case_t cases[] =
   {
      { 0xFFFFFFFF80000FADull, " endOfFile\nmsg" },
      { 0xFFFFFFFF80000FAEull, " (missing e_status text message)\nmsg" },
   };

   for (auto & c : cases)
   {

      ::exception exception(::e_status((long long) c.uStatus), "msg");

      EXPECT_TRUE(ends_with(std_text(exception.status_message()), c.pszEnd)) << std::hex << c.uStatus << ": " << std_text(exception.status_message());

   }

}


TEST(Exception, KindName_IsExceptionForEverySubclass)
{

   EXPECT_EQ(std_text(::no_memory().kind_name()), "Exception");

   EXPECT_EQ(std_text(::interface_only().kind_name()), "Exception");

}


TEST(Exception, Subclasses_EndUpWithTheStatusTheirTableGives)
{

   struct case_t { ::exception exception; long long iStatus; const char * pszClass; };

   const case_t cases[] =
   {
      { ::not_implemented("m"), ::error_exception, "not_implemented" },
      { ::not_implemented("m", ::error_not_implemented), ::error_not_implemented, "not_implemented with status" },
      { ::interface_only(), ::error_exception, "interface_only" },
      { ::no_memory(), ::error_exception, "no_memory" },
      { ::resource_exception(), ::error_exception, "resource_exception" },
      { ::encoding_exception(), ::error_exception, "encoding_exception" },
      { ::library_not_loaded("m", "d"), ::error_exception, "library_not_loaded" },
      { ::io_exception(::error_short_transfer), ::error_short_transfer, "io_exception" },
      { ::exit_exception(::failure_status(0x3A)), ::failure_status(0x3A), "exit_exception" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(c.exception.m_estatus.as_i64(), c.iStatus) << c.pszClass;

   }

}


TEST(Exception, ParsingException_TracesItselfAndHasErrorExceptionStatus)
{

   debugger_capture capture;

   ::parsing_exception exception("bad text");

   EXPECT_EQ(capture.finish(), "OutDebStr:parsing_exception\n") << "information-level trace without a target";

   EXPECT_EQ(exception.m_estatus, ::error_exception);

   EXPECT_EQ(std_text(exception.m_strMessage), "bad text");

}


TEST(Exception, Clone_OfSubclassWithoutOwnCloneIsAPlainException)
{

   ::interface_only interfaceonly("not here");

   auto psubparticle = interfaceonly.clone();

   ::pointer < ::exception > pexception(std::move(psubparticle));

   ASSERT_TRUE(pexception.is_set());

   EXPECT_EQ(dynamic_cast < ::interface_only * >(pexception.m_p), nullptr);

   EXPECT_EQ(pexception->m_estatus, ::error_exception);

   EXPECT_EQ(std_text(pexception->m_strMessage), "not here");

   EXPECT_EQ(pexception->m_countReference, 1);

}


TEST(Exception, ThrowCopy_ThrowsTheClassThatCloneGives)
{

   ::exit_exception exitexception(::failure_status(0x3B), nullptr, "exit");

   ::exception & exceptionExit = exitexception;

   EXPECT_THROW(exceptionExit.throw_copy(), ::exit_exception);

   ::file::exception fileexception(::error_file_not_found, { 2, 2 }, "a.txt");

   ::exception & exceptionFile = fileexception;

   EXPECT_THROW(exceptionFile.throw_copy(), ::file::exception);

   ::interface_only interfaceonly("not here");

   try
   {

      static_cast < ::exception & >(interfaceonly).throw_copy();

   }
   catch (const ::interface_only &)
   {

      ADD_FAILURE() << "interface_only clones as a plain exception and so is thrown as one";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(std_text(exception.m_strMessage), "not here");

   }

}


TEST(Exception, Clone_OfFileAndExitExceptionsKeepsTheirClass)
{

   ::file::exception fileexception(::error_file_not_found, { 2, 2 }, "a.txt");

   auto pfile = fileexception.clone();

   EXPECT_NE(dynamic_cast < ::file::exception * >(pfile.m_p), nullptr);

   ::exit_exception exitexception(::failure_status(0x3D));

   auto pexit = exitexception.clone();

   ASSERT_NE(dynamic_cast < ::exit_exception * >(pexit.m_p), nullptr);

   EXPECT_EQ(dynamic_cast < ::exit_exception * >(pexit.m_p)->m_estatus, ::failure_status(0x3D));

}


TEST(Exception, FileException_DescribesPathStatusAndOsError)
{

   ::file::exception exception(::error_file_not_found, { 2, 5 }, "c:/x.txt", "open: ");

   EXPECT_EQ(exception.m_estatus, ::error_file_not_found);

   ASSERT_EQ(exception.m_errorcodea.get_count(), 2);

   EXPECT_EQ(exception.m_errorcodea[1], ::error_code(2, 5));

   EXPECT_EQ(std_text(exception.m_strMessage),
      "open: path = \"c:/x.txt\"\nstatus = \"fileNotFound\"\nstatus_code = (-2147479647)\nos_error = \"(Unknown error code type :2) (Error code :5)\"");

}


TEST(Exception, FileException_ErrnoCodeAndStatusOutsideTheFileRange)
{

   ::file::exception exception(::error_failed, ::error_code::from_errno(2), "p");

   auto strExpected = "os_error = \"errno = 2\n" + std_text(::errno_text(2)) + "\"";

   EXPECT_TRUE(ends_with(std_text(exception.m_strMessage), strExpected)) << std_text(exception.m_strMessage);

   EXPECT_NE(std_text(exception.m_strMessage).find("status = \"genericFileError\""), std::string::npos);

}


TEST(Exception, ThrowWindowsLastError_CarriesTheWindowsCode)
{

   auto exception = caught([] { ::throw_windows_last_error("call failed", 5); });

   ASSERT_EQ(exception.m_errorcodea.get_count(), 1);

   EXPECT_EQ(exception.m_errorcodea[0], ::error_code(2, 5));

   EXPECT_EQ(std_text(exception.m_strMessage), "call failed");

   // Code 0 takes the thread's last error: a failed open leaves one in both lanes.
   ASSERT_EQ(::fopen("no such folder/no such file", "rb"), nullptr);

   auto uLastError = ::operating_system::last_error();

   ASSERT_NE(uLastError, 0u);

   auto exceptionLast = caught([] { ::throw_windows_last_error("call failed", 0); });

   ASSERT_EQ(exceptionLast.m_errorcodea.get_count(), 1);

   EXPECT_EQ(exceptionLast.m_errorcodea[0], ::error_code(2, uLastError));

   // The file form takes it the same way.
   ASSERT_EQ(::fopen("no such folder/no such file", "rb"), nullptr);

   uLastError = ::operating_system::last_error();

   try
   {

      ::throw_file_exception_from_last_error("missing.txt", 0, "open");

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_errorcodea[exception.m_errorcodea.get_count() - 1], ::error_code(2, uLastError));

   }

}


TEST(Exception, ErrorCodeFromLastError_IsAnOperatingSystemCode)
{

   static_assert(::error_code::from_last_error(5) == ::error_code(2, 5));

   EXPECT_EQ(::error_code::from_last_error(0xFFFFFFFFu), ::error_code(2, 4294967295LL));

}


TEST(Exception, ThrowFileExceptionFromLastError_MapsTheWindowsCode)
{

   // With a message and without one.
   for (bool bMessage : { true, false })
   {

      try
      {

         if (bMessage)
         {

            ::throw_file_exception_from_last_error("missing.txt", 2, "open");

         }
         else
         {

            ::throw_file_exception_from_last_error("missing.txt", 2);

         }

         FAIL() << "nothing was thrown, message " << bMessage;

      }
      catch (const ::file::exception & exception)
      {

         EXPECT_EQ(exception.m_estatus, ::status_from_windows_error(2)) << bMessage;

         EXPECT_EQ(exception.m_errorcodea[exception.m_errorcodea.get_count() - 1], ::error_code(2, 2)) << bMessage;

      }

   }

}


TEST(Exception, ThrowHelpers_ThrowTheirClasses)
{

   EXPECT_THROW(::throw_resource_exception("r"), ::resource_exception);

   EXPECT_THROW(::throw_encoding_exception("e"), ::encoding_exception);

   EXPECT_THROW(::throw_plain_exception(), ::exception);

}


namespace
{


   // An exit target that runs what is posted to it at once.
   class exit_target :
      virtual public ::particle
   {
   public:


      int m_iPost = 0;


      void post(const ::function < void() > & procedure, ::particle *, long long) override
      {

         m_iPost++;

         procedure();

      }


   };


} // namespace


TEST(Exception, ExitExceptionFinish_PostsTheTargetsFinalize)
{

   auto ptarget = ::pointer < exit_target >::adopt(new exit_target);

   ::exit_exception exitexception(::failure_status(0x3A), ptarget.m_p);

   EXPECT_EQ(exitexception.finish(nullptr), ::success);

   EXPECT_EQ(ptarget->m_iPost, 1);

   EXPECT_TRUE(ptarget->has_flag(e_flag_finalized));

   ::exit_exception exitexceptionNoTarget(::failure_status(0x3A));

   EXPECT_EQ(exitexceptionNoTarget.finish(nullptr), ::success);

}


TEST(Exception, ExitExceptionFinish_SwallowsWhatThePostThrows)
{

   ::pointer < ::particle > pparticle = ::pointer < ::particle >::adopt(new ::particle);

   ::exit_exception exitexception(::failure_status(0x3B), pparticle.m_p);

   EXPECT_EQ(exitexception.finish(nullptr), ::success) << "post without a context throws; finish still succeeds";

}


TEST(Exception, TextStream_WritesTheStatusMessage)
{

   ::exception exception(::error_end_of_file, "the end");

   ::string_stream stream;

   stream << exception;

   EXPECT_EQ(std_text(stream.as_string()), std_text(exception.status_message()));

   EXPECT_TRUE(ends_with(std_text(stream.as_string()), " endOfFile\nthe end"));

}


TEST(Exception, LastErrorMessage_SystemTextOrEmpty)
{

#if defined(_WIN32)

   EXPECT_FALSE(::operating_system::last_error_message(2).is_empty()) << "ERROR_FILE_NOT_FOUND has a system text";

#endif

   EXPECT_TRUE(::operating_system::last_error_message(0x2345678u).is_empty());

}
