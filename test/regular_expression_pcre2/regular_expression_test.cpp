#include "regular_expression_pcre2/context.h"
#include "regular_expression_pcre2/regular_expression.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/regular_expression/regular_expression.h"
#include "veru/regular_expression/result.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>


namespace
{


   ::pointer < ::regular_expression::context > new_context()
   {

      return ::pointer < ::regular_expression::context >::adopt(new ::regular_expression_pcre2::context());

   }


} // namespace


TEST(RegularExpressionInterface, BaseOperationsHaveNoEngine)
{

   auto pcontext = ::pointer < ::regular_expression::context >::adopt(new ::regular_expression::context());

   EXPECT_THROW(pcontext->compile("x+"), ::interface_only);

   auto presult = ::pointer < ::regular_expression::result >::adopt(new ::regular_expression::result());

   EXPECT_THROW(presult->get_count(), ::interface_only);
   EXPECT_THROW(presult->get_match(0), ::interface_only);

   auto pregularexpression = ::pointer < ::regular_expression::regular_expression >::adopt(new ::regular_expression::regular_expression());

   EXPECT_EQ(pregularexpression->compile("x+"), 0);

   ::string strOutput;

   EXPECT_FALSE(pregularexpression->replace("abc", "y", strOutput));

   try
   {

      pregularexpression->match("abc");

      ADD_FAILURE();

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "missing \"abc\" runned by regular expression \"x+\"");

   }

}


namespace
{


   // A result that answers the count it is given.
   class counted_result :
      public ::regular_expression::result
   {
   public:

      long long m_iGivenCount = 0;

      long long get_count() override { return m_iGivenCount; }

   };


} // namespace


TEST(RegularExpressionInterface, MatchedNeedsACountAboveZero)
{

   for (long long iCount : { -1LL, 0LL, 1LL, 3LL })
   {

      counted_result result;

      result.m_iGivenCount = iCount;

      EXPECT_EQ(result.matched(), iCount > 0) << iCount;

   }

}


TEST(RegularExpressionPcre2, UnsetGroupCountsButIsEmpty)
{

   auto pregularexpression = new_context()->compile("(a)|(b)");

   EXPECT_EQ(pregularexpression->m_iCaptureCount, 2);

   auto presult = pregularexpression->match("a");

   ASSERT_TRUE(presult);
   EXPECT_EQ(presult->get_count(), 3);
   EXPECT_TRUE(presult->matched());
   EXPECT_STREQ(presult->get_match(1).c_str(), "a");
   EXPECT_STREQ(presult->get_match(2).c_str(), "");

   // Groups past the count, and negative ones, are empty too.
   for (long long iGroup : { 3LL, -1LL, LLONG_MAX, LLONG_MIN })
   {
      EXPECT_STREQ(presult->get_match(iGroup).c_str(), "") << iGroup;
   }

   EXPECT_TRUE(presult->has_flag(e_flag_success));

   auto & rangea = presult->get_ranges();

   ASSERT_EQ(rangea.get_count(), 3);
   EXPECT_EQ(rangea.element_at(1).m_iStart, 0);
   EXPECT_EQ(rangea.element_at(1).m_iEnd, 1);
   EXPECT_EQ(rangea.element_at(2).m_iStart, -1);
   EXPECT_EQ(rangea.element_at(2).m_iEnd, -1);

   // A second call returns the same array without refilling it.
   rangea.element_at(0).m_iStart = 42;

   EXPECT_EQ(&presult->get_ranges(), &rangea);
   EXPECT_EQ(presult->get_ranges().element_at(0).m_iStart, 42);

}


TEST(RegularExpressionPcre2, CompileReturnsTheCaptureCount)
{

   auto pcontext = new_context();

   auto pregularexpression = ::pointer < ::regular_expression::regular_expression >(pcontext->compile("(\\d+)x(\\d+)"));

   EXPECT_EQ(pregularexpression->compile("(\\d+)x(\\d+)"), 2);
   EXPECT_EQ(pregularexpression->m_pcontext.m_p, pcontext.m_p);
   EXPECT_STREQ(pregularexpression->m_strPattern.c_str(), "(\\d+)x(\\d+)");

}


TEST(RegularExpressionPcre2, GroupZeroAndNoMatch)
{

   auto pregularexpression = new_context()->compile("abc");

   auto presult = pregularexpression->match("xxabcyy");

   ASSERT_TRUE(presult);
   EXPECT_STREQ(presult->get_match(0).c_str(), "abc");
   EXPECT_EQ(presult->m_pregularexpression.m_p, pregularexpression.m_p);
   EXPECT_STREQ(presult->m_strSubject.c_str(), "xxabcyy");

   EXPECT_FALSE(pregularexpression->match("ab c"));

   // A pattern without groups still has the range of the whole match.
   auto & rangea = presult->get_ranges();

   ASSERT_EQ(rangea.get_count(), 1);
   EXPECT_EQ(rangea.element_at(0).m_iStart, 2);
   EXPECT_EQ(rangea.element_at(0).m_iEnd, 5);

   // No options: matching starts at the subject's start, which is a line start, and a ']'
   // first in a class is one of its members.
   EXPECT_TRUE(new_context()->compile("^a")->match("ab"));
   EXPECT_TRUE(new_context()->compile("[]a]")->match("]"));

}


TEST(RegularExpressionPcre2, BadPatternThrowsWithEmptyMessage)
{

   try
   {

      new_context()->compile("(unclosed");

      ADD_FAILURE();

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "");

   }

}


TEST(RegularExpressionPcre2, ReplaceGrowsTheBufferUntilTheOutputFits)
{

   auto pregularexpression = new_context()->compile("a");

   ::string strOutput;

   ASSERT_TRUE(pregularexpression->replace(std::string(200, 'a').c_str(), "bb", strOutput));
   EXPECT_EQ(strOutput.length(), 400);
   EXPECT_EQ(std::string(strOutput.c_str()), std::string(400, 'b'));

   ASSERT_TRUE(pregularexpression->replace("banana ab", "", strOutput));
   EXPECT_STREQ(strOutput.c_str(), "bnn b");

   // Nothing to replace is a success that copies the subject; nothing at all, an empty success.
   ASSERT_TRUE(pregularexpression->replace("xyz", "bb", strOutput));
   EXPECT_STREQ(strOutput.c_str(), "xyz");

   strOutput = "before";

   ASSERT_TRUE(pregularexpression->replace("", "", strOutput));
   EXPECT_STREQ(strOutput.c_str(), "");

}


TEST(RegularExpressionPcre2, ReplaceErrorGivesFalseAndEmptyOutput)
{

   auto pregularexpression = new_context()->compile("(a)");

   ::string strOutput("before");

   // A reference to a group the pattern does not have.
   EXPECT_FALSE(pregularexpression->replace("a", "$5", strOutput));
   EXPECT_STREQ(strOutput.c_str(), "");

   // An expression left without code by a failed compile.
   EXPECT_THROW(pregularexpression->compile("(unclosed"), ::exception);

   strOutput = "before";

   EXPECT_FALSE(pregularexpression->replace("a", "b", strOutput));
   EXPECT_STREQ(strOutput.c_str(), "");

}


TEST(RegularExpressionPcre2, MatchDataWithoutAnOwningContextUsesTheDefaultAllocator)
{

   auto pregularexpression = ::pointer < ::regular_expression::regular_expression >::adopt(new ::regular_expression_pcre2::regular_expression());

   ASSERT_EQ(pregularexpression->compile("a(b+)"), 1);

   auto presult = pregularexpression->match("xabbb");

   ASSERT_TRUE(presult);
   EXPECT_STREQ(presult->get_match(1).c_str(), "bbb");

   auto pcontext = new_context();

   auto pregularexpressionOwned = pcontext->compile("a(b+)");

   auto presultOwned = pregularexpressionOwned->match("ab");

   ASSERT_TRUE(presultOwned);
   EXPECT_STREQ(presultOwned->get_match(1).c_str(), "b");

}



TEST(RegularExpressionPcre2, MatchFailuresOtherThanNoMatchReachTheCaller)
{

   // Nested repeats over a subject that fails at its end run into the library's match limit.
   auto pregularexpressionBacktracking = new_context()->compile("(a+)+$");

   try
   {

      pregularexpressionBacktracking->match((std::string(40, 'a') + "!").c_str());

      ADD_FAILURE() << "the limit reached passed for no match";

   }
   catch (const ::exception & exception)
   {

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("limit"), std::string::npos) << "the library's own words: " << exception.m_strMessage.c_str();

   }

   EXPECT_TRUE(pregularexpressionBacktracking->match("aaa")) << "the same expression still matches where it can";

   auto pregularexpressionRecompiled = new_context()->compile("(a)(b)");

   EXPECT_THROW(pregularexpressionRecompiled->compile("(unclosed"), ::exception);

   EXPECT_EQ(pregularexpressionRecompiled->m_iCaptureCount, 0) << "no groups left from the pattern before";

   EXPECT_THROW(pregularexpressionRecompiled->match("ab"), ::exception);

}
