#include "exception_test_support.h"

#include "veru/exception/exception.h"
#include "veru/platform/node.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   std::vector < std::string > lines_of_stack(const ::string & str)
   {

      std::vector < std::string > stra;

      std::string strText(str.c_str(), (size_t) str.length());

      for (size_t iStart = 0; iStart < strText.size();)
      {

         auto iEnd = strText.find('\n', iStart);

         if (iEnd == std::string::npos)
         {

            iEnd = strText.size();

         }

         stra.push_back(strText.substr(iStart, iEnd - iStart));

         iStart = iEnd + 1;

      }

      return stra;

   }


   std::vector < std::string > frames_from(const std::vector < std::string > & stra, size_t iFirst, size_t iCount = std::string::npos)
   {

      if (iFirst >= stra.size())
      {

         return {};

      }

      auto iEnd = iCount == std::string::npos || iFirst + iCount > stra.size() ? stra.size() : iFirst + iCount;

      return std::vector < std::string >(stra.begin() + (long) iFirst, stra.begin() + (long) iEnd);

   }


   // Not inlined and reached from one call site: every capture shares the frames from here on.
   __attribute__((noinline)) std::vector < std::string > captured_frames(const char * pszFormat, int iSkip, bool bFromCaller, int iFrameLimit)
   {

      ::platform::node node;

      ::string str;

      node.get_call_stack(str, pszFormat, iSkip, bFromCaller ? __builtin_return_address(0) : nullptr, iFrameLimit);

      return lines_of_stack(str);

   }


   __attribute__((noinline)) std::vector < std::string > call_stack_of_exception(int iSkip)
   {

      ::exception exception(::error_failed, "", "", iSkip);

      return lines_of_stack(exception.call_stack());

   }


   struct capture_case
   {

      int m_iSkip;
      bool m_bFromCaller;
      int m_iFrameLimit;
      size_t m_iFirstOfWhole;
      size_t m_iCount;

   };


} // namespace


TEST(CallStack, SkipCallerAddressAndLimitSelectTheFramesFromTheCaller)
{

   const capture_case cases[] =
   {
      { 0, false, -1, 0, std::string::npos },
      { 1, false, -1, 1, std::string::npos },
      { 3, false, -1, 3, std::string::npos },
      { 0, true, -1, 1, std::string::npos },
      { 1, true, -1, 2, std::string::npos },
      { 0, false, 2, 0, 2 },
      { 1000, false, -1, 1000, 0 },
   };

   std::vector < std::vector < std::string > > captures;

   for (auto & c : cases)
   {

      captures.push_back(captured_frames("%f(%l) %s\n", c.m_iSkip, c.m_bFromCaller, c.m_iFrameLimit));

   }

   auto & whole = captures[0];

   ASSERT_GT(whole.size(), 4u) << "the test's own frames are on the stack";

   for (size_t i = 1; i < std::size(cases); i++)
   {

      auto & c = cases[i];

      EXPECT_EQ(captures[i], frames_from(whole, c.m_iFirstOfWhole, c.m_iCount)) << "skip " << c.m_iSkip << ", from the caller " << c.m_bFromCaller << ", limit " << c.m_iFrameLimit;

   }

}


TEST(CallStack, EachFrameIsWrittenWithTheFormat)
{

   auto stra = captured_frames("[%s|%f|%l|%%|%q]\n", 0, false, -1);

   ASSERT_FALSE(stra.empty());

   for (auto & str : stra)
   {

      ASSERT_GE(str.size(), 8u) << str;

      EXPECT_EQ(str.front(), '[') << str;

      EXPECT_EQ(str.substr(str.size() - 6), "|%|%q]") << "%% is a percent sign, another directive stays as it is: " << str;

   }

   auto straLayout = captured_frames(nullptr, 0, false, 2);

   ASSERT_EQ(straLayout.size(), 2u);

   EXPECT_NE(straLayout[1].find(" : 00 : "), std::string::npos) << "without a format, the numbered layout: " << straLayout[1];

#if defined(_WIN32)

   // dbghelp reads the test's own DWARF: the first frame is in this file, the second is this test.
   ASSERT_GE(stra.size(), 2u);

   EXPECT_NE(stra[0].find("[captured_frames|"), std::string::npos) << "the symbol's whole name: " << stra[0];

   EXPECT_NE(stra[0].find("call_stack_test.cpp|"), std::string::npos) << stra[0];

   EXPECT_EQ(stra[0].find("|0|"), std::string::npos) << "a line number: " << stra[0];

   EXPECT_NE(stra[1].find("TestBody|"), std::string::npos) << stra[1];

#endif

}


TEST(CallStack, ExceptionDefaultSkipDropsTheThreeConstructorFrames)
{

   exception_test::call_stack_scope scope;

   const int iaSkip[] = { -2, 3, 2, -1 };

   std::vector < std::vector < std::string > > captures;

   for (int iSkip : iaSkip)
   {

      captures.push_back(call_stack_of_exception(iSkip));

   }

   ASSERT_GT(captures[2].size(), 4u);

   EXPECT_EQ(captures[0], captures[1]) << "skip -2 is a skip of 3";

   EXPECT_EQ(captures[1], frames_from(captures[2], 1)) << "skip 3 is one frame less than skip 2";

   EXPECT_TRUE(captures[3].empty()) << "skip -1 captures nothing";

}
