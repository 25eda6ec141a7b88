#include <gtest/gtest.h>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <filesystem>
#include <string>

TEST(Zlib, Crc32OfCheckString)
{
   auto crc = crc32(0L, reinterpret_cast<const Bytef *>("123456789"), 9);
   EXPECT_EQ(crc, 0xcbf43926u);
}

namespace
{
   std::string read_member(unzFile file, const char * pszName)
   {
      if (unzLocateFile(file, pszName, 1) != UNZ_OK || unzOpenCurrentFile(file) != UNZ_OK)
      {
         return "<missing>";
      }
      char buffer[256];
      int iRead = unzReadCurrentFile(file, buffer, sizeof(buffer));
      unzCloseCurrentFile(file);
      return iRead < 0 ? "<error>" : std::string(buffer, iRead);
   }
}

TEST(Minizip, TwoMemberArchiveReadsBack)
{
   auto path = (std::filesystem::temp_directory_path() / "vestrel_minizip_link_test.zip").string();
   const std::string strText = "deflated text, deflated text, deflated text";
   zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
   ASSERT_NE(zip, nullptr);
   ASSERT_EQ(zipOpenNewFileInZip(zip, "a.txt", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION), ZIP_OK);
   ASSERT_EQ(zipWriteInFileInZip(zip, strText.data(), (unsigned) strText.size()), ZIP_OK);
   ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
   ASSERT_EQ(zipOpenNewFileInZip(zip, "folder/b.bin", nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0), ZIP_OK);
   ASSERT_EQ(zipWriteInFileInZip(zip, "\x01\x02", 2), ZIP_OK);
   ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
   ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);

   unzFile unz = unzOpen(path.c_str());
   ASSERT_NE(unz, nullptr);
   unz_global_info info{};
   ASSERT_EQ(unzGetGlobalInfo(unz, &info), UNZ_OK);
   EXPECT_EQ(info.number_entry, 2u);
   EXPECT_EQ(read_member(unz, "a.txt"), strText);
   EXPECT_EQ(read_member(unz, "folder/b.bin"), std::string("\x01\x02", 2));
   unzClose(unz);
   std::filesystem::remove(path);
}
