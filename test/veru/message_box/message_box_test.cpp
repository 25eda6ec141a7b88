#include "recording_reificator.h"

#include "veru/atom/atom.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>


namespace
{


   ::exception exception_with(const char * pszMessage, const char * pszTitle, const char * pszDetails, const char * pszCallStack)
   {

      ::exception exception;

      exception.m_strMessage = pszMessage;

      exception.m_strTitle = pszTitle;

      exception.m_strDetails = pszDetails;

      exception.m_strCallStack = pszCallStack;

      return exception;

   }


   // An owner whose context realizes boxes.
   class MessageBoxTest :
      public ::testing::Test
   {
   public:


      ::pointer < ::message_box_test::recording_application > m_papplication = ::pointer < ::message_box_test::recording_application >::adopt(new ::message_box_test::recording_application());
      ::pointer < ::particle > m_powner = ::pointer < ::particle >::adopt(new ::particle());


      void SetUp() override
      {

         m_powner->m_pcontext = m_papplication;

      }


   };


   class completion_target :
      public ::subparticle
   {
   public:


      int m_iCompletions = 0;


      void on_completion(::subparticle * psubparticle, long long iA, long long iB) override
      {

         m_iCompletions++;

      }


   };


} // namespace


TEST(MessageBoxForException, DetailsJoinTheTextsAndTheCallStackHeaderOnlyAfterText)
{

   struct exception_case { const char * m_pszMessage; const char * m_pszCallStack; const char * m_pszDetails; };

   const exception_case exceptioncasea[] =
   {
      { "M", "S", "M\n\nCallstack:\nS" },
      { "M", "", "M" },
      { "", "S", "S" },
   };

   for (auto & exceptioncase : exceptioncasea)
   {

      auto pmessagebox = ::message_box_for_exception(exception_with(exceptioncase.m_pszMessage, "", "", exceptioncase.m_pszCallStack));

      EXPECT_STREQ(pmessagebox->m_strMessage.c_str(), exceptioncase.m_pszMessage);
      EXPECT_STREQ(pmessagebox->m_strDetails.c_str(), exceptioncase.m_pszDetails) << exceptioncase.m_pszMessage << "/" << exceptioncase.m_pszCallStack;
      EXPECT_FALSE(pmessagebox->m_pcallback);

   }

}


TEST(MessageBoxForException, TitleExtraAndDetailsFollowInOrder)
{

   auto pmessagebox = ::message_box_for_exception(exception_with("M", "T", "D", "S"), "X");

   EXPECT_STREQ(pmessagebox->m_strTitle.c_str(), "T");
   EXPECT_STREQ(pmessagebox->m_strDetails.c_str(), "T\nM\nX\nD\n\nCallstack:\nS");

}


TEST(MessageBoxForException, KindGivesTheIcon)
{

   struct kind_case { int m_iKind; int m_iFlags; };

   const kind_case kindcasea[] = { { 1, 0x10 }, { 2, 0x30 }, { 3, 0 }, { 0, 0x40 }, { 7, 0x40 } };

   for (auto & kindcase : kindcasea)
   {

      auto exception = exception_with("M", "", "", "");

      exception.m_iMessageBoxKind = kindcase.m_iKind;

      EXPECT_EQ(::message_box_for_exception(exception)->m_iBoxFlags, kindcase.m_iFlags) << kindcase.m_iKind;

   }

}


TEST(MessageBoxWithDetails, ExtraTextFollowsTheMessageAndGivenDetailsComeFirst)
{

   struct extra_case { const char * m_pszMessage; const char * m_pszResult; };

   const extra_case extracasea[] = { { "E", "E\nX" }, { "", "X" } };

   for (auto & extracase : extracasea)
   {

      ::message_box messagebox(exception_with(extracase.m_pszMessage, "", "E-details", ""), "X", "Title", 0x31, "D", nullptr);

      EXPECT_STREQ(messagebox.m_strMessage.c_str(), extracase.m_pszResult);
      EXPECT_STREQ(messagebox.m_strDetails.c_str(), "D\nE-details");

      ::message_box messageboxWithStack(exception_with(extracase.m_pszMessage, "", "E-details", "S"), "X", "Title", 0x31, "D", nullptr);

      EXPECT_STREQ(messageboxWithStack.m_strDetails.c_str(), "D\nE-details\n\nCallstack:\nS") << "the call stack last, under its header";
      EXPECT_STREQ(messagebox.m_strTitle.c_str(), "Title");
      EXPECT_EQ(messagebox.m_iBoxFlags, 0x31);

   }

}


TEST_F(MessageBoxTest, InitializingTwiceRealizesOnceAndRunShowsTheRealization)
{

   auto pmessagebox = ::create_message_box(m_powner, "Message", "Title", 0x40, "Details", nullptr);

   pmessagebox->initialize(m_powner);

   ASSERT_EQ(m_papplication->m_realizationa.size(), 1u);
   EXPECT_EQ(m_papplication->box(0), pmessagebox.get());
   EXPECT_EQ(pmessagebox->m_prealization.get(), m_papplication->m_realizationa[0].get());

   EXPECT_TRUE(pmessagebox->run());
   EXPECT_EQ(m_papplication->m_realizationa[0]->m_iRunCount, 1);

}


TEST_F(MessageBoxTest, FinalizeBreaksTheLinkWithTheRealization)
{

   auto pmessagebox = ::create_message_box(m_powner, "Message", "Title", 0x40, "Details", nullptr);

   pmessagebox->finalize();

   EXPECT_FALSE(pmessagebox->m_prealization);
   EXPECT_FALSE(m_papplication->m_realizationa[0]->m_prealizable);
   EXPECT_FALSE(pmessagebox->is_flag_49_set());
   EXPECT_FALSE(pmessagebox->run());

}


TEST_F(MessageBoxTest, ExceptionBoxOfTheOwnerCopiesTheExtraText)
{

   ::string strExtra("extra");

   auto pmessagebox = ::create_message_box_with_details(m_powner, exception_with("E", "", "", ""), strExtra, "Title", 0x10, "", nullptr);

   EXPECT_STREQ(pmessagebox->m_strMessage.c_str(), "E\nextra");
   EXPECT_EQ(m_papplication->m_realizationa.size(), 1u);

}


TEST(MessageBox, ClosingWithoutAChoiceAnswersTheAtomAndTellsTheCompletionTarget)
{

   ::message_box messagebox("Message", "Title", 0, "", nullptr);

   auto ptarget = ::pointer < completion_target >::adopt(new completion_target());

   messagebox.m_pnotify = ptarget;

   EXPECT_EQ(messagebox.m_payloadResult.m_etype, ::e_payload_new);

   messagebox.on_hook_j();

   EXPECT_TRUE(messagebox.m_payloadResult.as_atom() == ::atom(10, 32000));
   EXPECT_EQ(ptarget->m_iCompletions, 1);

   ::payload payloadResult;

   EXPECT_TRUE(messagebox.default_result(payloadResult).as_atom() == ::atom(10, 32000));
   EXPECT_TRUE(payloadResult.as_atom() == ::atom(10, 32000));

}


TEST(MessageBox, OwnerWithoutContextLeavesTheBoxUnrealized)
{

   auto powner = ::pointer < ::particle >::adopt(new ::particle());

   auto pmessagebox = ::create_message_box(powner, "Message", "Title", 0, "", nullptr);

   EXPECT_FALSE(pmessagebox->m_prealization);
   EXPECT_FALSE(pmessagebox->is_flag_0_set());
   EXPECT_FALSE(pmessagebox->run());

}
