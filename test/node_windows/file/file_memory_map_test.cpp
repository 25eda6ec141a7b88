#include "../../veru/file/memory_map_copy_checks.h"

#include "node_windows/file/file_memory_map.h"
#include "veru/task/time.h"

#include <cstring>
#include <filesystem>
#include <string>


void node_windows_factory(::factory::factory * pfactory);


void register_memory_map(::factory::factory * pfactory)
{

   ::node_windows_factory(pfactory);

}


namespace
{


   ::pointer < ::veru_windows::file_memory_map > new_file_memory_map()
   {

      return ::pointer < ::veru_windows::file_memory_map >::adopt(new ::veru_windows::file_memory_map());

   }


   TEST(WindowsFileMemoryMap, OnlyAWholeLocalOrGlobalPrefixNamesASection)
   {

      struct { const char * pszName; bool bSection; } acase[] =
      {
         { "local\\frames", true },
         { "GLOBAL\\frames", true },
         { "Local\\", true },
         { "Local", false },
         { "Loca\\frames", false },
         { "Local/frames", false },
         { "C:\\Local\\frames", false },
      };

      for (auto & item : acase)
      {

         EXPECT_EQ(::veru_windows::file_memory_map::is_section_name(item.pszName), item.bSection) << item.pszName;

      }

   }


   TEST(WindowsFileMemoryMap, TwoMapsOfOneSectionNameShareTheirBytes)
   {

      ::string strName;

      strName.format("Local\\vestrel_map_test_%lld", ::veru::time::now_in_nanoseconds());

      auto pmapA = new_file_memory_map();

      auto pmapB = new_file_memory_map();

      ASSERT_TRUE(pmapA->open(strName, strName, true, true, true, 4096));

      ASSERT_TRUE(pmapB->open(strName, strName, true, true, true, 4096));

      std::memcpy(pmapA->get_data(), "shared", 6);

      EXPECT_EQ(std::memcmp(pmapB->get_data(), "shared", 6), 0);

      EXPECT_TRUE(pmapB->close());

      // Once both let go, the section is gone: a reopen of A under another name must
      // release it, and the name then gives fresh zeroed memory.
      ::string strOther = strName + "_other";

      ASSERT_TRUE(pmapA->open(strOther, strOther, true, true, true, 4096));

      ASSERT_TRUE(pmapB->open(strName, strName, true, true, true, 4096));

      EXPECT_EQ(std::memcmp(pmapB->get_data(), "\0\0\0\0\0\0", 6), 0);

      EXPECT_TRUE(pmapA->close());

      // A map let go of without a close releases its section too.
      std::memcpy(pmapB->get_data(), "leaked", 6);

      pmapB = nullptr;

      pmapB = new_file_memory_map();

      ASSERT_TRUE(pmapB->open(strName, strName, true, true, true, 4096));

      EXPECT_EQ(std::memcmp(pmapB->get_data(), "\0\0\0\0\0\0", 6), 0);

      EXPECT_TRUE(pmapB->close());

   }


   TEST(WindowsFileMemoryMap, TheAskedSizeCutsTheFileAndAMissingFileRaisesUnlessCreated)
   {

      temporary_folder folder("file_memory_map_");

      folder.write("ten.bin", "0123456789");

      auto pmap = new_file_memory_map();

      ASSERT_TRUE(pmap->open_path(folder.path("ten.bin"), true, true, false, 10));

      EXPECT_EQ(std::memcmp(pmap->get_data(), "0123456789", 10), 0);

      ASSERT_TRUE(pmap->open_path(folder.path("ten.bin"), true, true, false, 4));

      EXPECT_TRUE(pmap->is_mapped());

      EXPECT_TRUE(pmap->close());

      EXPECT_EQ(std::filesystem::file_size(folder.m_path / "ten.bin"), 4u);

      EXPECT_TRUE(pmap->close());

      EXPECT_FALSE(pmap->is_mapped());

      EXPECT_EQ(pmap->get_data(), nullptr);

      try
      {

         pmap->open_path(folder.path("missing.bin"), true, true, false, 8);

         ADD_FAILURE() << "no exception";

      }
      catch (const ::file::exception & exception)
      {

         std::string strMessage(exception.m_strMessage.c_str());

         EXPECT_EQ(strMessage.rfind("veru_windows::file_memory_map::open safe_create_file failed", 0), 0u) << strMessage;

      }

      ASSERT_TRUE(pmap->open_path(folder.path("made/new.bin"), true, true, true, 8));

      // Opening another file lets go of this one first: nothing holds it any more.
      ASSERT_TRUE(pmap->open_path(folder.path("ten.bin"), true, false, false, -1));

      EXPECT_EQ(std::filesystem::file_size(folder.m_path / "made" / "new.bin"), 8u);

      EXPECT_TRUE(std::filesystem::remove(folder.m_path / "made" / "new.bin"));

      EXPECT_TRUE(pmap->close());

   }


   TEST(WindowsFileMemoryMap, AWriteMapOfAMissingFileWithNoSizeAnswersFalseAndLeavesNoFile)
   {

      temporary_folder folder("file_memory_map_size_");

      for (long long iSize : { 0LL, -1LL, -4096LL })
      {

         auto pmap = new_file_memory_map();

         EXPECT_FALSE(pmap->open_path(folder.path("none.bin"), true, true, true, iSize)) << iSize;

         EXPECT_FALSE(pmap->is_mapped()) << iSize;

         EXPECT_FALSE(std::filesystem::exists(folder.m_path / "none.bin")) << iSize;

      }

   }


   TEST(WindowsFileMemoryMap, AMapThatMayNotWriteKeepsTheFileAndRecordsItsSize)
   {

      temporary_folder folder("file_memory_map_read_");

      folder.write("ten.bin", "0123456789");

      auto pmap = new_file_memory_map();

      ASSERT_TRUE(pmap->open_path(folder.path("ten.bin"), true, false, false, 4));

      EXPECT_EQ(pmap->m_size, 10);

      EXPECT_EQ(std::memcmp(pmap->get_data(), "0123456789", 10), 0);

      EXPECT_TRUE(pmap->close());

      EXPECT_EQ(std::filesystem::file_size(folder.m_path / "ten.bin"), 10u);

   }


   TEST(WindowsFileMemoryMap, ASectionAbove4GiBKeepsItsWholeSize)
   {

      ::string strName;

      strName.format("Local\\vestrel_large_map_test_%lld", ::veru::time::now_in_nanoseconds());

      const long long iSize = 5LL << 30;

      auto pmapA = new_file_memory_map();

      auto pmapB = new_file_memory_map();

      ASSERT_TRUE(pmapA->open(strName, strName, true, true, true, iSize));

      ASSERT_TRUE(pmapB->open(strName, strName, true, true, true, iSize));

      // The last page: past the 1 GiB that the low half of the size alone would give.
      auto iLast = iSize - 4096;

      std::memcpy((char *) pmapA->get_data() + iLast, "end", 3);

      EXPECT_EQ(std::memcmp((const char *) pmapB->get_data() + iLast, "end", 3), 0);

      EXPECT_TRUE(pmapA->close());

      EXPECT_TRUE(pmapB->close());

   }


   TEST(WindowsFileMemoryMap, AFileMapAbove4GiBReachesItsLastByte)
   {

      temporary_folder folder("file_memory_map_huge_");

      const long long iSize = (5LL << 30) + 3;

      auto pmap = new_file_memory_map();

      ASSERT_TRUE(pmap->open_path(folder.path("huge.bin"), true, true, true, iSize));

      std::memcpy((char *) pmap->get_data() + iSize - 3, "end", 3);

      EXPECT_TRUE(pmap->close());

      EXPECT_EQ((long long) std::filesystem::file_size(folder.m_path / "huge.bin"), iSize);

      ASSERT_TRUE(pmap->open_path(folder.path("huge.bin"), true, false, false, -1));

      EXPECT_EQ(pmap->m_size, iSize);

      EXPECT_EQ(std::memcmp((const char *) pmap->get_data() + iSize - 3, "end", 3), 0);

      EXPECT_TRUE(pmap->close());

      std::filesystem::resize_file(folder.m_path / "huge.bin", 0);

   }


   TEST(WindowsFileMemoryMap, AnEmptyFileMappedForReadingAnswersFalseAndStaysEmpty)
   {

      temporary_folder folder("file_memory_map_empty_");

      folder.write("empty.bin", "");

      auto pmap = new_file_memory_map();

      EXPECT_FALSE(pmap->open_path(folder.path("empty.bin"), true, false, false, -1));

      EXPECT_FALSE(pmap->is_mapped());

      EXPECT_EQ(pmap->get_data(), nullptr);

      EXPECT_TRUE(pmap->close());

      EXPECT_EQ(std::filesystem::file_size(folder.m_path / "empty.bin"), 0u);

   }


} // namespace
