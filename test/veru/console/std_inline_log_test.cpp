#include "veru/console/std_inline_log.h"
#include "veru/function/function.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#if !defined(_WIN32)
#include <unistd.h>
#endif


TEST(StdInlineLog, LevelChoosesTheStreamAndTheFlagTheEnd)
{
   auto functionLog = ::std_inline_log(e_trace_level_information);
   struct case_t { ::enum_trace_level etracelevel; const char * pszText; bool bCarriageReturn; std::string strOut; std::string strErr; };
   for (auto & c : {
      case_t{ e_trace_level_information, "info", false, "info\n", "" },
      case_t{ e_trace_level_warning, "warn", false, "", "warn\n" },
      case_t{ e_trace_level_debug, "50%", true, "50%\r", "" },
      case_t{ e_trace_level_information, "", false, "\n", "" } })
   {
      testing::internal::CaptureStdout();
      testing::internal::CaptureStderr();
      functionLog(c.etracelevel, c.pszText, c.bCarriageReturn);
      auto strErr = testing::internal::GetCapturedStderr();
      auto strOut = testing::internal::GetCapturedStdout();
      EXPECT_EQ(strOut, c.strOut) << c.pszText;
      EXPECT_EQ(strErr, c.strErr) << c.pszText;
   }
#if !defined(_WIN32)
   // Each line is flushed: a reader of the descriptor has it at once, not at exit.
   int iaPipe[2];
   ASSERT_EQ(::pipe(iaPipe), 0);
   std::fflush(stdout);
   int iSaved = ::dup(1);
   ::dup2(iaPipe[1], 1);
   functionLog(e_trace_level_information, "flushed", false);
   ::dup2(iSaved, 1);
   ::close(iSaved);
   ::close(iaPipe[1]);
   char sz[32] = {};
   auto iRead = ::read(iaPipe[0], sz, sizeof(sz));
   ::close(iaPipe[0]);
   EXPECT_EQ(std::string(sz, iRead > 0 ? (size_t) iRead : 0), "flushed\n");
#endif
}
