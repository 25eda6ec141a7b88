#include "apex_system_fixture.h"

#include <gtest/gtest.h>


namespace
{


   struct hand_over_test :
      public ::testing::Test,
      public ::apex_test::apex_system_fixture
   {

      // The first request would fork the pending-request worker, a task that may still run
      // when the fixture's application goes; the hand-over needs none.
      hand_over_test()
      {
         m_papplication->m_bFirstRequest = true;
      }

      std::vector < std::string > texts(const ::string_array & stra)
      {
         std::vector < std::string > straText;
         for (auto & str : stra) straText.push_back(str.c_str());
         return straText;
      }

      ::string_array arguments(std::initializer_list < const char * > list)
      {
         ::string_array stra;
         for (auto psz : list) stra.add(psz);
         return stra;
      }

   };


} // namespace


TEST_F(hand_over_test, files_before_the_colon_and_options_from_it_on)
{
   EXPECT_TRUE(m_psystem->hand_over_command_line(arguments({ "x", ":", "k=v" }), "unused"));
   EXPECT_EQ(texts(m_psystem->m_straHandOverFile), (std::vector < std::string >{ "x" }));
   EXPECT_EQ(texts(m_psystem->m_straHandOverOption), (std::vector < std::string >{ ":", "k=v" }));
   EXPECT_EQ(m_psystem->m_iHandOverInterval, 1000);
   EXPECT_GT(m_psystem->m_iHandOverSecond, 0);
   EXPECT_TRUE(m_papplication->m_bRequestSeen) << "the application got a request";
}


TEST_F(hand_over_test, arguments_without_a_colon_go_to_the_files_until_there_are_options)
{
   m_psystem->hand_over_command_line(arguments({ "a", "b" }), {});
   EXPECT_EQ(texts(m_psystem->m_straHandOverFile), (std::vector < std::string >{ "a", "b" }));
   EXPECT_TRUE(m_psystem->m_straHandOverOption.is_empty());
   m_psystem->hand_over_command_line(arguments({ ":", "c" }), {});
   m_psystem->hand_over_command_line(arguments({ "d" }), {});
   EXPECT_EQ(texts(m_psystem->m_straHandOverFile), (std::vector < std::string >{ "a", "b" }));
   EXPECT_EQ(texts(m_psystem->m_straHandOverOption), (std::vector < std::string >{ ":", "c", "d" }));
}
