#include "veru/filesystem/file_system_options.h"
#include "veru/platform/application.h"
#include "veru/string/string.h"
#include "veru/text/join_with_separator.h"

#include <gtest/gtest.h>


TEST(FileSystemOptions, SixthAndSeventhFlagsAreFalseAndTheOthersTrue)
{

   ::filesystem::file_system_options options;

   const bool baFlag[] =
   {
      options.m_bFileSystemRoots, options.m_bImage, options.m_bDocument, options.m_bMusic, options.m_bDownload, options.m_bOption6,
      options.m_bSpecialFolder, options.m_bOneDrive, options.m_bDropbox, options.m_bVideo, options.m_bDesktop,
   };

   for (int i = 0; i < 11; i++)
   {

      EXPECT_EQ(baFlag[i], i != 5 && i != 6) << "flag " << i + 1;

   }

   EXPECT_TRUE(options.m_strOptionA.is_empty());
   EXPECT_TRUE(options.m_strSpecialFolderTitle.is_empty());
   EXPECT_TRUE(options.m_straOptionA.is_empty());
   EXPECT_TRUE(options.m_straOptionB.is_empty());

}


TEST(JoinWithSeparator, SeparatorOnlyBetweenTwoNonEmptyTexts)
{

   const char szNulFirst[] = { '\0', 'x', '\0' };

   struct case_t { ::scoped_string scopedstrFirst; ::scoped_string scopedstrSecond; const char * pszExpected; };

   const case_t cases[] =
   {
      { "a", "b", "a/b" },
      { "a", "", "a" },
      { "", "b", "b" },
      { "", "", "" },
      { ::scoped_string(szNulFirst, 2), "b", "b" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::join_with_separator(c.scopedstrFirst, "/", c.scopedstrSecond), c.pszExpected) << c.pszExpected;

   }

}


TEST(FileSystemOptions, EveryApplicationMakesItsOwnRecordAndKeepsIt)
{

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   ASSERT_TRUE(papplication->m_pfilesystemoptions);

   EXPECT_FALSE(papplication->m_pfilesystemoptions->m_bOption6);

   EXPECT_TRUE(papplication->m_pfilesystemoptions->m_bFileSystemRoots);

   auto papplicationOther = ::pointer < ::platform::application >::adopt(new ::platform::application());

   EXPECT_NE(papplicationOther->m_pfilesystemoptions.m_p, papplication->m_pfilesystemoptions.m_p) << "one record per application";

}
