#include "veru/console/std_inline_log.h"
#include "veru/function/function.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>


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
}
