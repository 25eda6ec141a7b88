#include "veru/diagnostic/print_line.h"
#include "veru/exception/exception.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>


namespace
{


   // What fprint_line wrote to a temporary stream.
   std::string stream_text(::FILE * pfile)
   {

      std::string str;

      ::rewind(pfile);

      for (int ch = ::fgetc(pfile); ch != EOF; ch = ::fgetc(pfile))
      {

         str += (char) ch;

      }

      return str;

   }


} // namespace


TEST(PrintLine, PrintLine_WritesTheFormattedTextAndALineFeedToStandardOutput)
{

   testing::internal::CaptureStdout();

   auto iFlush = print_line("%d%%", 5);

   auto strOutput = testing::internal::GetCapturedStdout();

   EXPECT_EQ(strOutput, "5%\n");

   EXPECT_EQ(iFlush, 0);

}


TEST(PrintLine, FprintLine_PercentInAnArgumentStaysAPercentSign)
{

   auto pfile = ::tmpfile();

   ASSERT_NE(pfile, nullptr);

   fprint_line(pfile, "[%s]", "100%d");

   write_line(pfile, "plain");

   EXPECT_EQ(stream_text(pfile), "[100%d]\nplain\n");

   ::fclose(pfile);

}


TEST(PrintLine, NullFormat_ThrowsBadArgument)
{

   auto pfile = ::tmpfile();

   ASSERT_NE(pfile, nullptr);

   const char * pszNullFormat = nullptr;

   for (int iEntry = 0; iEntry < 2; iEntry++)
   {

      try
      {

         if (iEntry == 0)
         {

            print_line(pszNullFormat);

         }
         else
         {

            fprint_line(pfile, pszNullFormat);

         }

         ADD_FAILURE() << "entry " << iEntry << " did not throw";

      }
      catch (const ::exception & exception)
      {

         EXPECT_EQ(exception.m_estatus.as_i64(), (long long) 0xFFFFFFFF800007D2ull) << "entry " << iEntry;

      }

   }

   EXPECT_EQ(stream_text(pfile), "");

   ::fclose(pfile);

}
