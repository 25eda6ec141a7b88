#include "zip_test_support.h"
#include "../veru/file/temporary_folder.h"

#include "folder_zip/dos_time.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/thread_archive.h"
#include "veru/function/thread_flag.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>


void folder_zip_factory(::factory::factory * pfactory);


namespace
{


   // A file context whose objects come from a factory of its own, with the ZIP folder.
   class zip_file_context :
      public ::file_context
   {
   public:


      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());


      zip_file_context() { ::folder_zip_factory(m_pfactory); }


      ::factory::factory * factory_map() override { return m_pfactory; }


   };


   // 2001-02-03 04:05:06 in the archive's (local) time, as a member's DOS date.
   constexpr unsigned int MEMBER_DOS_DATE = ((2001u - 1980u) << 25) | (2u << 21) | (3u << 16) | (4u << 11) | (5u << 5) | (6u / 2u);


   long long modification_seconds(const std::filesystem::path & path)
   {

      auto time = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(path));

      return std::chrono::duration_cast < std::chrono::seconds >(time.time_since_epoch()).count();

   }


   // The thread's archive flag set for a scope, the caller's value put back on leaving.
   class archive_flag_set
   {
   public:


      ::thread_flag m_threadflag{ THREAD_ARCHIVE_FLAG_BIT };


      archive_flag_set() { ::set_thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT, true); }
      ~archive_flag_set() { m_threadflag.apply(); }


   };


   // A file context with a directory context linked, which presents a ZIP archive as a folder
   // while the thread's archive flag is set.
   class ArchiveCopy :
      public ::testing::Test
   {
   public:


      ::temporary_folder m_folder{ "vestrel_archive_copy_" };
      ::pointer < ::directory_system > m_pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());
      ::pointer < ::directory_context > m_pdirectorycontext = ::pointer < ::directory_context >::adopt(new ::directory_context());
      ::pointer < zip_file_context > m_pfilecontext = ::pointer < zip_file_context >::adopt(new zip_file_context());


      void SetUp() override
      {

         m_pdirectorycontext->m_pdirectorysystem = m_pdirectorysystem;

         m_pdirectorycontext->m_pfilecontext = m_pfilecontext;

         m_pfilecontext->m_pdirectorysystem = m_pdirectorysystem;

         m_pfilecontext->m_pdirectorycontext = m_pdirectorycontext;

      }


   };


} // namespace


TEST_F(ArchiveCopy, EachExtractModeCopiesTheArchiveAsTheDirectoryContextPresentsIt)
{

   const auto strArchive = zip_bytes_of({ { "readme.txt", "r" }, { "docs/", "" }, { "docs/a.txt", "alpha" }, { "empty/", "" }, { "deep/er/b.txt", "beta" }, { "e/c.txt", "gamma" } }, MEMBER_DOS_DATE);

   m_folder.write("pack.zip", strArchive);

   // Inside a copied folder every mode but the full extraction copies an archive as one file.
   std::filesystem::create_directories(m_folder.m_path / "tree");

   m_folder.write("tree/pack.zip", strArchive);

   std::tm tm{};

   tm.tm_year = 101;
   tm.tm_mon = 1;
   tm.tm_mday = 3;
   tm.tm_hour = 4;
   tm.tm_min = 5;
   tm.tm_sec = 6;
   tm.tm_isdst = -1;

   const long long iMemberSeconds = (long long) std::mktime(&tm);

   ASSERT_EQ(iMemberSeconds, (long long) ::folder_zip::time_of_dos_date(MEMBER_DOS_DATE));

   // m_pszSource is copied to m_pszTarget; the archive's copy is m_pszTarget/m_pszCopy.
   struct mode_case { const char * m_pszTarget; int m_iExtract; bool m_bArchiveFlag; bool m_bWhole; bool m_bEmptyFolder; const char * m_pszSource = "pack.zip"; const char * m_pszCopy = ""; };

   const mode_case casea[] =
   {
      { "mode 0", 0, true, true, false },
      { "mode 1", 1, true, false, false },
      { "mode 2", 2, true, false, true },
      { "mode 1, flag clear", 1, false, true, false },
      { "mode 2, flag clear", 2, false, true, false },
      { "in a folder, mode 1", 1, true, true, false, "tree", "pack.zip" },
      { "in a folder, mode 2", 2, true, false, true, "tree", "pack.zip" },
   };

   for (auto & c : casea)
   {

      SCOPED_TRACE(c.m_pszTarget);

      {

         std::optional < archive_flag_set > flag;

         if (c.m_bArchiveFlag)
         {

            flag.emplace();

         }

         m_pfilecontext->copy(::payload(m_folder.path(c.m_pszTarget)), ::payload(m_folder.path(c.m_pszSource)), false, c.m_iExtract);

      }

      auto pathTarget = *c.m_pszCopy ? m_folder.m_path / c.m_pszTarget / c.m_pszCopy : m_folder.m_path / c.m_pszTarget;

      if (c.m_bWhole)
      {

         ASSERT_TRUE(std::filesystem::is_regular_file(pathTarget));

         EXPECT_EQ(file_bytes(pathTarget), strArchive);

         continue;

      }

      ASSERT_TRUE(std::filesystem::is_directory(pathTarget));

      const std::vector < std::pair < std::filesystem::path, std::string > > filea =
      {
         { pathTarget / "readme.txt", "r" },
         { pathTarget / "docs" / "a.txt", "alpha" },
         { pathTarget / "deep" / "er" / "b.txt", "beta" },
         { pathTarget / "e" / "c.txt", "gamma" },
      };

      for (auto & [path, strBytes] : filea)
      {

         EXPECT_EQ(file_bytes(path), strBytes) << path;

         EXPECT_EQ(modification_seconds(path), iMemberSeconds) << path << ": the member's time";

      }

      EXPECT_EQ(std::filesystem::is_directory(pathTarget / "empty"), c.m_bEmptyFolder) << "the archive's own empty folder";

   }

}


TEST_F(ArchiveCopy, AMemberThatWouldLeaveTheTargetIsRefusedBeforeAnythingIsMade)
{

   archive_flag_set flag;

   for (auto pszMember : { "sub/../../evil.txt", "/evil.txt", "..\\evil.txt", "c:evil.txt" })
   {

      SCOPED_TRACE(pszMember);

      m_folder.write("slip.zip", zip_bytes_of({ { "ok.txt", "ok" }, { pszMember, "evil" } }, MEMBER_DOS_DATE));

      std::string strMessage;

      try
      {

         m_pfilecontext->copy(::payload(m_folder.path("out/inner")), ::payload(m_folder.path("slip.zip")), false, 2);

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

      }

      EXPECT_NE(strMessage.find("holds a member that would leave the folder it is copied into: \"" + std::string(pszMember) + "\""), std::string::npos) << strMessage;

      EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "out")) << "nothing is made";

   }

}


// A member the archive lists but cannot hand out (its own header names another compression)
// fails the copy under its own name.
TEST_F(ArchiveCopy, AMemberThatCannotBeReadFailsTheCopyUnderItsName)
{

   auto strArchive = zip_bytes_of({ { "ok.txt", "ok" }, { "bad.txt", "bad" } }, MEMBER_DOS_DATE);

   const std::string strLocalHeader("PK\x03\x04", 4);

   auto iBad = strArchive.find(strLocalHeader, strArchive.find(strLocalHeader) + 1);

   ASSERT_NE(iBad, std::string::npos);

   strArchive[iBad + 8] = 99;

   m_folder.write("odd.zip", strArchive);

   archive_flag_set flag;

   std::string strMessage;

   try
   {

      m_pfilecontext->copy(::payload(m_folder.path("out")), ::payload(m_folder.path("odd.zip")), false, 2);

   }
   catch (const ::exception & exception)
   {

      strMessage = exception.m_strMessage.c_str();

   }

   EXPECT_NE(strMessage.find("The member \"bad.txt\" of the archive"), std::string::npos) << strMessage;

   EXPECT_EQ(file_bytes(m_folder.m_path / "out" / "ok.txt"), "ok") << "what came before stays";

}
