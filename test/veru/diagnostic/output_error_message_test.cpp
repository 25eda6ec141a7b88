#include "../trace/debugger_capture.h"

#include "veru/diagnostic/output_error_message.h"
#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>


TEST(OutputErrorMessage, TitleIsUpperCasedAndQuotedOrLeftOut)
{

   struct case_message { const char * m_pszMessage; const char * m_pszTitle; const char * m_pszText; };

   const case_message casea[] =
   {
      { "disk full", "save", "\nERROR: \"SAVE\"\nMSG: disk full\n\n" },
      { "disk full", "", "ERRORMSG: disk full\n" },
      { "", "Open File", "\nERROR: \"OPEN FILE\"\nMSG: \n\n" },
   };

   for (auto & c : casea)
   {

      EXPECT_STREQ(::error_message_text(c.m_pszMessage, c.m_pszTitle).c_str(), c.m_pszText) << "title \"" << c.m_pszTitle << "\"";

   }

}


TEST(OutputErrorMessage, WritesOneDebuggerTextAndLeavesTheCallersTitle)
{

   ::string strTitle("save");

   debugger_capture capture;

   ::output_error_message("disk full", strTitle);

   EXPECT_EQ(capture.finish(), "\nERROR: \"SAVE\"\nMSG: disk full\n\n");

   EXPECT_STREQ(strTitle.c_str(), "save");

}


TEST(OutputDebugStringFormat, WritesTheFormattedTextAndRefusesANullFormat)
{

   debugger_capture capture;

   ::output_debug_string_format("%s %d\n", "sent", 7);

   EXPECT_EQ(capture.finish(), "sent 7\n");

   try
   {

      ::output_debug_string_format(nullptr);

      FAIL() << "a null format was accepted";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ((unsigned int) exception.m_estatus.as_i64(), 0x800007D2u);

   }

}
