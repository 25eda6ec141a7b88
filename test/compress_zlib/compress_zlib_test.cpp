#include "../veru/file/temporary_folder.h"
#include "../veru/platform/system_test_support.h"
#include "../veru/exception/thrown_test_support.h"
#include "compress_zlib/compress.h"
#include "veru/factory/factory.h"
#include "veru/file/file.h"
#include "veru/file/file_system.h"
#include "veru/file/open_flags.h"
#include "veru/payload/payload.h"
#include "veru/function/callable_function.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

void compress_zlib_factory(::factory::factory * pfactory);



namespace
{


   ::factory_registration g_registrationCompressZlib{ "compress_zlib", &compress_zlib_factory, nullptr };


   const bool g_bCompressZlibLinked = []
   {
      ::link_factory_registration(&g_registrationCompressZlib);
      return true;
   }();


   std::string file_bytes(const std::filesystem::path & path)
   {
      std::ifstream stream(path, std::ios::binary);
      return std::string(std::istreambuf_iterator < char >(stream), {});
   }


   void write_bytes(const std::filesystem::path & path, const std::string & str)
   {
      std::ofstream(path, std::ios::binary | std::ios::trunc).write(str.data(), (std::streamsize) str.size());
   }


   std::string mixed_bytes(size_t iSize)
   {
      std::mt19937 random(7);
      std::string str;
      for (size_t i = 0; i < iSize; i++)
      {
         // Half text, half noise: both deflate paths are used.
         str += (i / 4096) % 2 ? (char) (random() & 0xff) : (char) ('a' + i % 7);
      }
      return str;
   }


   class compression_fixture
   {
   public:

      temporary_folder m_folder{ "vestrel_compress_" };
      ::pointer < ::platform::system > m_psystem;

      compression_fixture()
      {
         m_psystem = ::system_test::new_system_with_file_services();
      }

      std::filesystem::path at(const char * pszName) const { return m_folder.m_path / pszName; }

   };


} // namespace


TEST(CompressZlib, FilesRoundTripThroughTheSystemsOperations)
{

   compression_fixture f;

   for (size_t iSize : { (size_t) 0, (size_t) 1, (size_t) 200000 })
   {

      auto strBytes = mixed_bytes(iSize);

      write_bytes(f.at("plain.bin"), strBytes);

      f.m_psystem->compress_file(f.m_folder.path("packed.gz"), f.m_folder.path("plain.bin"), "zlib");

      auto strPacked = file_bytes(f.at("packed.gz"));

      ASSERT_GE(strPacked.size(), 18u) << "a gzip member has a header and a trailer";

      EXPECT_EQ((unsigned char) strPacked[0], 0x1f);

      EXPECT_EQ((unsigned char) strPacked[1], 0x8b);

      long long iLastCount = 0;

      f.m_psystem->uncompress_file(f.m_folder.path("back.bin"), f.m_folder.path("packed.gz"), "zlib", ::function_of < void(long long) >([&iLastCount](long long iCount) { iLastCount = iCount; }));

      EXPECT_EQ(file_bytes(f.at("back.bin")), strBytes) << iSize;

      EXPECT_EQ(iLastCount, (long long) iSize);

      f.m_psystem->zlib_compress_file(f.m_folder.path("packed2.gz"), f.m_folder.path("plain.bin"));

      f.m_psystem->zlib_uncompress_file(f.m_folder.path("back2.bin"), f.m_folder.path("packed2.gz"), {});

      EXPECT_EQ(file_bytes(f.at("back2.bin")), strBytes) << iSize;

   }

   for (auto & entry : std::filesystem::directory_iterator(f.m_folder.m_path))
   {
      EXPECT_NE(entry.path().extension().string(), ".partial") << "no temporary file is left";
   }

}


TEST(CompressZlib, AZlibStreamAndACutStream)
{

   compression_fixture f;

   auto pcompress = ::pointer < ::compress_zlib::compress >::adopt(new ::compress_zlib::compress());

   pcompress->m_bGzip = false;

   write_bytes(f.at("plain.txt"), mixed_bytes(10000));

   auto pfilesystem = f.m_psystem->file_system();

   {
      auto pfileIn = pfilesystem->open_file(f.m_folder.path("plain.txt"), ::file::e_open_read | ::file::e_open_binary);
      auto pfileOut = pfilesystem->open_file(f.m_folder.path("plain.z"), ::file::e_open_write | ::file::e_open_create | ::file::e_open_binary);
      pcompress->transfer(pfileOut, pfileIn, {});
   }

   auto strPacked = file_bytes(f.at("plain.z"));

   EXPECT_EQ((unsigned char) strPacked[0], 0x78) << "a zlib header";

   f.m_psystem->uncompress_file(f.m_folder.path("back.txt"), f.m_folder.path("plain.z"), "zlib", {});

   EXPECT_EQ(file_bytes(f.at("back.txt")), mixed_bytes(10000));

   write_bytes(f.at("cut.z"), strPacked.substr(0, strPacked.size() / 2));

   write_bytes(f.at("back.txt"), "kept");

   EXPECT_NE(thrown_test::thrown_status([&] { f.m_psystem->uncompress_file(f.m_folder.path("back.txt"), f.m_folder.path("cut.z"), "zlib", {}); }), 0);

   EXPECT_EQ(file_bytes(f.at("back.txt")), "kept") << "a failed transfer leaves the destination as it was";

   for (const auto & entry : std::filesystem::directory_iterator(f.m_folder.m_path))
   {
      EXPECT_EQ(entry.path().filename().string().find("partial"), std::string::npos) << "the transfer's own file is taken away";
   }

}


TEST(CompressZlib, AFailedSourceOrTheSourceItselfNeverDestroysTheDestination)
{

   compression_fixture f;

   write_bytes(f.at("keep.bin"), "precious");

   EXPECT_NE(thrown_test::thrown_status([&] { f.m_psystem->compress_file(f.m_folder.path("keep.bin"), f.m_folder.path("missing.bin"), "zlib"); }), 0);

   EXPECT_EQ(file_bytes(f.at("keep.bin")), "precious");

   EXPECT_NE(thrown_test::thrown_status([&] { f.m_psystem->compress_file(f.m_folder.path("keep.bin"), f.m_folder.path("keep.bin"), "zlib"); }), 0);

   EXPECT_EQ(file_bytes(f.at("keep.bin")), "precious");

   // The same file under another name is still the source.
   std::filesystem::create_hard_link(f.at("keep.bin"), f.at("also.bin"));

   EXPECT_EQ(thrown_test::thrown_status([&] { f.m_psystem->compress_file(f.m_folder.path("also.bin"), f.m_folder.path("keep.bin"), "zlib"); }), (long long) ::error_bad_argument);

   EXPECT_EQ(file_bytes(f.at("also.bin")), "precious");

   EXPECT_NE(thrown_test::thrown_status([&] { f.m_psystem->compress_file(f.m_folder.path("x.gz"), f.m_folder.path("keep.bin"), "brotli"); }), 0) << "no such implementation";

   EXPECT_FALSE(std::filesystem::exists(f.at("x.gz")));

}


TEST(CompressZlib, ZipPathsByTheirLastFourCharacters)
{

   compression_fixture f;

   struct { const char * m_psz; bool m_bZip; } rowa[] =
   {
      { "A.ZiP", true }, { "b.zip", true }, { ".zip", true }, { "a.zipx", false }, { "a.zi", false }, { "zip", false }, { "", false },
   };

   for (auto & row : rowa)
   {
      EXPECT_EQ(f.m_psystem->is_zip_path(row.m_psz), row.m_bZip) << row.m_psz;
   }

}


#ifndef _WIN32


TEST(CompressZlib, TheGzipCommandReadsOursAndWeReadItsMembers)
{

   compression_fixture f;

   auto strBytes = mixed_bytes(50000);

   write_bytes(f.at("plain.bin"), strBytes);

   f.m_psystem->compress_file(f.m_folder.path("ours.gz"), f.m_folder.path("plain.bin"), "zlib");

   auto strCommand = "gzip -dc '" + f.at("ours.gz").string() + "' > '" + f.at("theirs.bin").string() + "'";

   ASSERT_EQ(std::system(strCommand.c_str()), 0);

   EXPECT_EQ(file_bytes(f.at("theirs.bin")), strBytes);

   // Two members, as "cat a.gz b.gz" gives: the gzip command reads both, and so do we.
   write_bytes(f.at("a.txt"), "first part\n");

   write_bytes(f.at("b.txt"), "second part\n");

   strCommand = "gzip -c '" + f.at("a.txt").string() + "' > '" + f.at("two.gz").string() + "' && gzip -c '" + f.at("b.txt").string() + "' >> '" + f.at("two.gz").string() + "'";

   ASSERT_EQ(std::system(strCommand.c_str()), 0);

   f.m_psystem->uncompress_file(f.m_folder.path("two.txt"), f.m_folder.path("two.gz"), "zlib", {});

   EXPECT_EQ(file_bytes(f.at("two.txt")), "first part\nsecond part\n");

}


#endif
