#include "apex/application/application.h"
#include "veru/file/path.h"

#include <gtest/gtest.h>


namespace
{


   // An application whose size query answers what the test sets.
   class size_text_application :
      public ::apex::application
   {
   public:


      bool m_bKnown = true;
      long long m_iSize = 0;
      bool m_bPending = false;
      ::string m_strPathAsked;


      bool path_size(long long & iSize, const ::file::path & path, bool & bPending) override
      {

         m_strPathAsked = path.c_str();

         if (!m_bKnown)
         {

            return false;

         }

         iSize = m_iSize;

         bPending = m_bPending;

         return true;

      }


   };


   class SizeText :
      public ::testing::Test
   {
   public:


      ::pointer < size_text_application > m_papplication = ::pointer < size_text_application >::adopt(new size_text_application());


   };


} // namespace


TEST_F(SizeText, EachUnitStartsAboveThePreviousOnesLastWholeCount)
{

   struct case_t { long long iSize; bool bPending; const char * pszText; };

   const case_t cases[] =
   {
      { 0, false, "0 KB" },
      { -5, false, "0 KB" },
      { 1, false, "1 KB" },
      { 1024, false, "1 KB" },
      { 1025, false, "1 KB" },
      { 1536, false, "2 KB" },
      { 1048576, false, "1024 KB" },
      { 1048577, false, "1.0 MB" },
      { 1073741824, false, "1024.0 MB" },
      { 1073741825, false, "1.00 GB" },
      { 5000000, true, "~4.8 MB" },
      { 0, true, "~0 KB" },
      { 9223372036854775807LL, false, "8589934592.00 GB" },
      { -9223372036854775807LL - 1, false, "0 KB" },
   };

   for (const auto & c : cases)
   {

      m_papplication->m_iSize = c.iSize;

      m_papplication->m_bPending = c.bPending;

      ::string str;

      bool bPending = false;

      EXPECT_TRUE(m_papplication->size_text(str, "D:/walls/stage.hvnx", bPending)) << c.iSize;

      EXPECT_STREQ(c.pszText, str.c_str()) << c.iSize;

      EXPECT_EQ(c.bPending, bPending) << c.iSize;

   }

   EXPECT_STREQ("D:/walls/stage.hvnx", m_papplication->m_strPathAsked.c_str());

}


TEST_F(SizeText, FailingSizeQueryEmptiesTheText)
{

   m_papplication->m_bKnown = false;

   for (bool bPendingBefore : { false, true })
   {

      ::string str("left over");

      bool bPending = bPendingBefore;

      EXPECT_FALSE(m_papplication->size_text(str, "D:/walls/stage.hvnx", bPending)) << bPendingBefore;

      EXPECT_TRUE(str.is_empty()) << bPendingBefore;

   }

}


TEST_F(SizeText, ApexLayerKnowsNoSizeSoGivesNoText)
{

   auto papplication = ::pointer < ::apex::application >::adopt(new ::apex::application());

   ::string str("left over");

   bool bPending = true;

   long long iSize = 77;

   EXPECT_FALSE(papplication->path_size(iSize, "D:/walls/stage.hvnx", bPending));

   EXPECT_FALSE(papplication->size_text(str, "D:/walls/stage.hvnx", bPending));

   EXPECT_TRUE(str.is_empty());

}
