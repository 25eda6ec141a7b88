#include "apex/history/history.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   class recording_history :
      public ::apex::history
   {
   public:


      std::string m_strEntry;
      bool m_bAnswer = true;


      bool call_implementation(const ::scoped_string & scopedstrEntry) override
      {

         m_strEntry = ::string(scopedstrEntry).c_str();

         return m_bAnswer;

      }


   };


} // namespace


TEST(History, WithoutImplementationAnswersFalse)
{

   auto phistory = ::pointer < ::apex::history >::adopt(new ::apex::history());

   EXPECT_FALSE(phistory->call_implementation("file:///a.led"));

}


TEST(History, ForwardsTheEntryAndAnswersTheImplementationsResult)
{

   auto phistory = ::pointer < ::apex::history >::adopt(new ::apex::history());

   auto pimplementation = ::pointer < recording_history >::adopt(new recording_history());

   phistory->m_pimplementation = pimplementation;

   EXPECT_TRUE(phistory->call_implementation("file:///a.led"));

   EXPECT_EQ(pimplementation->m_strEntry, "file:///a.led");

   pimplementation->m_bAnswer = false;

   EXPECT_FALSE(phistory->call_implementation("b"));

   EXPECT_EQ(pimplementation->m_strEntry, "b");

}
