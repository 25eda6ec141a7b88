#include "../../veru/file/sparse_file.h"
#include "../../veru/file/temporary_folder.h"

#include "node_windows/file/file_context.h"
#include "traced_file_context.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/exception/file_exception.h"
#include "veru/file/open_flags.h"
#include "veru/file/folder.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/tracer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>


void folder_zip_factory(::factory::factory * pfactory);


namespace
{


   // Read-only files the test leaves are made writable again, so that the folder goes.
   class context_folder :
      public ::temporary_folder
   {
   public:


      using ::temporary_folder::temporary_folder;


      ~context_folder()
      {

         std::error_code errorcode;

         std::filesystem::permissions(m_path / "ro.txt", std::filesystem::perms::owner_write, std::filesystem::perm_options::add, errorcode);

      }


      std::string read(const char * pszName) const
      {

         std::ifstream stream(m_path / pszName, std::ios::binary);

         std::stringstream ss;

         ss << stream.rdbuf();

         return ss.str();

      }


   };


   using ::node_windows_test::traced_file_context;


   ::pointer < traced_file_context > new_traced_file_context()
   {

      return ::pointer < traced_file_context >::adopt(new traced_file_context());

   }


} // namespace


TEST(WindowsFileContext, MoveRenamesOrCopiesOverAnExistingDestination)
{

   context_folder folder("context_move_");

   auto pcontext = new_traced_file_context();

   folder.write("a.txt", "first");

   pcontext->move(folder.path("b.txt"), folder.path("a.txt"));

   EXPECT_EQ(folder.read("b.txt"), "first");

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "a.txt"));

   folder.write("c.txt", "second");

   pcontext->move(folder.path("b.txt"), folder.path("c.txt"));

   EXPECT_EQ(folder.read("b.txt"), "second");

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "c.txt"));

   folder.write("f.txt", "free");

   EXPECT_FALSE(pcontext->move_if_free(folder.path("b.txt"), folder.path("f.txt"))) << "a taken name is kept";

   EXPECT_EQ(folder.read("b.txt"), "second");

   EXPECT_TRUE(pcontext->move_if_free(folder.path("g.txt"), folder.path("f.txt")));

   EXPECT_EQ(folder.read("g.txt"), "free");

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "f.txt"));

   for (bool bIfFree : { false, true })
   {

      try
      {

         if (bIfFree)
         {

            pcontext->move_if_free(folder.path("d.txt"), folder.path("none.txt"));

         }
         else
         {

            pcontext->move(folder.path("d.txt"), folder.path("none.txt"));

         }

         ADD_FAILURE() << "a missing source raises " << bIfFree;

      }
      catch (const ::exception & exception)
      {

         auto strExpected = "Failed to move file \"" + std::string(folder.path("none.txt").c_str()) + "\" to \"" + folder.path("d.txt").c_str() + "\" error=2";

         EXPECT_EQ(std::string(exception.m_strMessage.c_str()), strExpected) << bIfFree;

      }

   }

}


TEST(WindowsFileContext, MoveOfASourceHeldOpenCopiesAndKeepsTheSource)
{

   context_folder folder("context_held_");

   auto pcontext = new_traced_file_context();

   folder.write("src.txt", "held");

   folder.write("dst.txt", "old");

   auto wstrSource = (folder.m_path / "src.txt").wstring();

   auto hfile = ::CreateFileW(wstrSource.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);

   ASSERT_NE(hfile, INVALID_HANDLE_VALUE);

   EXPECT_NO_THROW(pcontext->move(folder.path("dst.txt"), folder.path("src.txt")));

   ::CloseHandle(hfile);

   EXPECT_EQ(folder.read("dst.txt"), "held");

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "src.txt"));

   auto strLine = "Failed to delete the file to move \"" + std::string(folder.path("src.txt").c_str()) + "\" error=32";

   EXPECT_EQ(pcontext->m_tracer.count_containing(strLine), 1);

}


TEST(WindowsFileContext, EraseLengthReadOnlyAndTimes)
{

   context_folder folder("context_erase_");

   auto pcontext = new_traced_file_context();

   try
   {

      pcontext->erase(folder.path("none.txt"));

      FAIL() << "erasing a missing file raises";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_TRUE(std::string(exception.m_strMessage.c_str()).starts_with("apex_windows::file_context::erase safe_create_file failed")) << exception.m_strMessage.c_str();

   }

   folder.write("e.txt", "12345");

   auto payload = pcontext->length(folder.path("e.txt"));

   EXPECT_EQ(payload.get_type(), ::e_payload_uint32);

   EXPECT_EQ(payload.as_int64(), 5);

   EXPECT_EQ(pcontext->length(folder.path("none.txt")).get_type(), ::e_payload_null);

   pcontext->erase(folder.path("e.txt"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "e.txt"));

   std::filesystem::create_directories(folder.m_path / "full" / "empty");

   folder.write("full\\in.txt", "in");

   pcontext->erase(folder.path("full\\empty"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "full" / "empty")) << "an empty folder goes";

   try
   {

      pcontext->erase(folder.path("full"));

      FAIL() << "a folder that holds a file is not erased, and says so";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_TRUE(std::string(exception.m_strMessage.c_str()).starts_with("apex_windows::file_context::erase the folder is not empty")) << exception.m_strMessage.c_str();

   }

   EXPECT_EQ(folder.read("full\\in.txt"), "in");

   EXPECT_THROW(pcontext->is_read_only(folder.path("none.txt")), ::exception);

   folder.write("ro.txt", "r");

   // 2001-02-03 04:05:06 UTC: both halves of the time are non-zero.
   const unsigned long long uWritten = 126256467060000000ULL;

   {

      auto hfile = ::CreateFileW((folder.m_path / "ro.txt").wstring().c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);

      ASSERT_NE(hfile, INVALID_HANDLE_VALUE);

      FILETIME filetime{ (DWORD) (uWritten & 0xFFFFFFFF), (DWORD) (uWritten >> 32) };

      EXPECT_TRUE(::SetFileTime(hfile, nullptr, nullptr, &filetime));

      ::CloseHandle(hfile);

   }

   ::SetFileAttributesW((folder.m_path / "ro.txt").wstring().c_str(), FILE_ATTRIBUTE_READONLY);

   EXPECT_TRUE(pcontext->is_read_only(folder.path("ro.txt")));

   unsigned long long uFileTime = 7;

   EXPECT_FALSE(pcontext->last_write_file_time(folder.path("none.txt"), uFileTime));

   EXPECT_EQ(uFileTime, 7u);

   EXPECT_TRUE(pcontext->last_write_file_time(folder.path("ro.txt"), uFileTime));

   EXPECT_EQ(uFileTime, uWritten);

}


TEST(WindowsFileContext, LengthAboveFourGibibytesIsTheFullSize)
{

   context_folder folder("context_big_");

   ASSERT_TRUE(make_sparse_file(folder.m_path / "big.bin", 5LL << 30));

   auto pcontext = new_traced_file_context();

   auto payload = pcontext->length(folder.path("big.bin"));

   EXPECT_EQ(payload.get_type(), ::e_payload_uint64);

   EXPECT_EQ(payload.as_int64(), 5LL << 30) << "not the low 32 bits (1 GiB)";

}


TEST(WindowsFileContext, EraseOfASymbolicLinkLeavesItsTarget)
{

   context_folder folder("context_link_");

   folder.write("target.txt", "kept");

   std::error_code errorcode;

   std::filesystem::create_symlink(folder.m_path / "target.txt", folder.m_path / "link.txt", errorcode);

   if (errorcode || !std::filesystem::is_symlink(folder.m_path / "link.txt"))
   {

      GTEST_SKIP() << "this Windows makes no symbolic link";

   }

   new_traced_file_context()->erase(folder.path("link.txt"));

   EXPECT_FALSE(std::filesystem::is_symlink(folder.m_path / "link.txt"));

   EXPECT_EQ(folder.read("target.txt"), "kept");

}


TEST(WindowsFileContext, ResourceArchiveOfTheExecutable)
{

   auto pcontext = new_traced_file_context();

   auto block = pcontext->resource_block();

   ASSERT_FALSE(block.is_empty()) << "the test executable carries resource ZIP 1024";

   EXPECT_EQ(std::string((const char *) block.begin(), 2), "PK");

   unsigned long long uSize = 0;

   EXPECT_EQ(::veru_windows::file_context::load_module_resource(::GetModuleHandleW(nullptr), 66560, "ZIP", uSize), block.begin()) << "only the low 16 bits of the id";

   EXPECT_EQ(::veru_windows::file_context::load_module_resource(::GetModuleHandleW(L"kernel32.dll"), 1024, "ZIP", uSize), block.begin()) << "a module without it falls back to the executable";

   for (auto pszText : { "1024.zip", "1024.Zip", "1024.ZIP" })
   {

      auto pfile = pcontext->resource_get_file(::file::path(pszText));

      ASSERT_TRUE(pfile) << pszText;

      EXPECT_EQ(::node_windows_test::file_text(pfile), std::string((const char *) block.begin(), (size_t) block.size())) << pszText;

   }

   for (auto pszText : { "123.html", "123.HTML" })
   {

      auto pfile = pcontext->resource_get_file(::file::path(pszText));

      ASSERT_TRUE(pfile) << pszText;

      EXPECT_EQ(::node_windows_test::file_text(pfile), "<p>resource page</p>\n") << pszText;

   }

   for (auto pszText : { "1024", "zip", "124.html" })
   {

      EXPECT_FALSE(pcontext->resource_get_file(::file::path(pszText))) << pszText;

   }

}


TEST(WindowsFileContext, ResourceMembersThroughTheFolder)
{

   auto pcontext = new_traced_file_context();

   auto pfile = pcontext->create_resource_file("app\\_matter\\x.png");

   ASSERT_TRUE(pfile) << "the folder_zip component is linked into this test";

   EXPECT_TRUE(pfile->is_open());

   EXPECT_EQ(pfile->get_position(), 0);

   EXPECT_EQ(pfile->m_estatus.as_i64(), 1);

   EXPECT_EQ(::node_windows_test::file_text(pfile), "PNGDATA");

   EXPECT_FALSE(pcontext->create_resource_file("dir/")) << "a folder is no file";

   EXPECT_FALSE(pcontext->create_resource_file("missing.png"));

   EXPECT_EQ(pcontext->resource_type("dir/"), (unsigned int) ::file::e_type_directory);

   EXPECT_EQ(pcontext->resource_type("dir"), (unsigned int) ::file::e_type_directory);

   EXPECT_EQ(pcontext->resource_type("dir\\a.txt"), (unsigned int) ::file::e_type_file);

   EXPECT_EQ(pcontext->resource_type("dir/a.txt//"), (unsigned int) ::file::e_type_file) << "trailing separators go first";

   EXPECT_EQ(pcontext->resource_type("nothing"), (unsigned int) ::file::e_type_doesnt_exist);

   auto memory = pcontext->resource_memory("dir/a.txt");

   EXPECT_EQ(std::string((const char *) memory.data(), (size_t) memory.size()), "alpha");

   auto pfileOpened = pcontext->open_file(::file::path("zipresource://dir/a.txt"), ::file::e_open_read | ::file::e_open_binary);

   ASSERT_TRUE(pfileOpened);

   EXPECT_EQ(::node_windows_test::file_text(pfileOpened), "alpha") << "get_file hands zipresource paths to the archive";

}
