#include "../led_design_test_support.h"
#include "led_design/format/text_file.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/status/e_status.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sched.h>
#include <sys/mount.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>


namespace
{


   using replacing_writer = void (*)(const ::file::path &, const std::function < void(std::ostream &) > &);


   struct writer_case
   {
      const char * m_pszName;
      replacing_writer m_pwriter;
   };


   const writer_case s_writercasea[] = { { "plain", &write_file_replacing }, { "large", &write_large_file_replacing } };


   class replacing_folder :
      public ::led_design_test::temporary_folder
   {
   public:


      replacing_folder() :
         ::led_design_test::temporary_folder("led_design_file_replacing")
      {
      }


      ::file::path path_of(const char * pszName) const
      {
         auto str = (m_path / pszName).u8string();
         return ::file::path(::string((const char *) str.c_str(), (long long) str.size()));
      }


      void put(const char * pszName, const std::string & str) const
      {
         std::ofstream(m_path / pszName, std::ios::binary) << str;
      }


      std::string bytes(const char * pszName) const
      {
         std::ifstream stream(m_path / pszName, std::ios::binary);
         return std::string(std::istreambuf_iterator < char >(stream), {});
      }


      bool has(const char * pszName) const
      {
         return std::filesystem::exists(m_path / pszName);
      }


   };


   std::function < void(std::ostream &) > writing(const std::string & str)
   {
      return [str](std::ostream & stream) { stream.write(str.data(), (std::streamsize) str.size()); };
   }


} // namespace


// The old file, a temporary left by an interrupted write, and a file that happens to have the
// aside name: the target holds exactly the new bytes and nothing else is left or lost.
TEST(FileReplacing, TheTargetHoldsTheNewBytesAndOnlyTheUsersOwnFilesStay)
{

   for (const auto & writercase : s_writercasea)
   {

      replacing_folder folder;

      folder.put("picture.bmp", "old contents of the picture");

      folder.put("picture.bmp.saving", "bytes of an interrupted write, longer than the new ones");

      folder.put("kept.bmp", "old kept");

      folder.put("kept.bmp.replaced", "a file of the user's own");

      writercase.m_pwriter(folder.path_of("picture.bmp"), writing("new"));

      writercase.m_pwriter(folder.path_of("kept.bmp"), writing("new kept"));

      writercase.m_pwriter(folder.path_of("fresh.bmp"), writing("fresh"));

      // Single characters put one at a time, as a formatted write puts them.
      writercase.m_pwriter(folder.path_of("put.txt"), [](std::ostream & stream) { stream.put('a'); stream << 'b' << 7; });

      EXPECT_EQ(folder.bytes("picture.bmp"), "new") << writercase.m_pszName;

      EXPECT_EQ(folder.bytes("kept.bmp"), "new kept") << writercase.m_pszName;

      EXPECT_EQ(folder.bytes("kept.bmp.replaced"), "a file of the user's own") << writercase.m_pszName;

      EXPECT_EQ(folder.bytes("fresh.bmp"), "fresh") << writercase.m_pszName;

      EXPECT_EQ(folder.bytes("put.txt"), "ab7") << writercase.m_pszName;

      for (auto pszLeft : { "picture.bmp.saving", "picture.bmp.replaced", "kept.bmp.saving", "fresh.bmp.saving", "fresh.bmp.replaced" })
      {

         EXPECT_FALSE(folder.has(pszLeft)) << writercase.m_pszName << " " << pszLeft;

      }

   }

}


// A body that fails and a folder in the target's place: the exception reaches the caller and
// the old file or folder is as it was.
TEST(FileReplacing, AFailedWriteLeavesTheOldFileAsItWas)
{

   for (const auto & writercase : s_writercasea)
   {

      replacing_folder folder;

      folder.put("picture.bmp", "old contents");

      const auto failing = [](std::ostream & stream)
      {
         stream << "half";
         throw ::exception(::error_failed, "the encoder failed");
      };

      EXPECT_THROW(writercase.m_pwriter(folder.path_of("picture.bmp"), failing), ::exception) << writercase.m_pszName;

      EXPECT_EQ(folder.bytes("picture.bmp"), "old contents") << writercase.m_pszName;

      EXPECT_FALSE(folder.has("picture.bmp.saving")) << writercase.m_pszName << ": the failed body's temporary goes at once";

      // A body whose stream fails without a throw, as a write to a full disk leaves it.
      const auto failed = [](std::ostream & stream)
      {
         stream << "half";
         stream.setstate(std::ios::badbit);
      };

      try
      {

         writercase.m_pwriter(folder.path_of("picture.bmp"), failed);

         ADD_FAILURE() << writercase.m_pszName << ": a failed stream was taken as written";

      }
      catch (const ::exception & exception)
      {

         EXPECT_EQ(std::string(exception.m_strMessage.c_str()), "The file \"" + std::string(folder.path_of("picture.bmp").c_str()) + "\" cannot be written: writing failed.") << writercase.m_pszName;

      }

      EXPECT_EQ(folder.bytes("picture.bmp"), "old contents") << writercase.m_pszName;

      std::filesystem::create_directories(folder.m_path / "taken.bmp" / "inside");

      EXPECT_THROW(writercase.m_pwriter(folder.path_of("taken.bmp"), writing("new")), ::exception) << writercase.m_pszName;

      EXPECT_TRUE(std::filesystem::is_directory(folder.m_path / "taken.bmp" / "inside")) << writercase.m_pszName;

      for (auto pszLeft : { "picture.bmp.saving", "picture.bmp.replaced", "taken.bmp.saving", "taken.bmp.replaced" })
      {

         EXPECT_FALSE(folder.has(pszLeft)) << writercase.m_pszName << " " << pszLeft;

      }

   }

}


// A file marked read-only is never replaced, though a process of the administrator could:
// the write stops with a message naming the file as read-only, and the file keeps its bytes
// and its mark.
TEST(FileReplacing, AReadOnlyFileIsLeftAsItWasWithAMessageSayingSo)
{

   for (const auto & writercase : s_writercasea)
   {

      replacing_folder folder;

      folder.put("project.hvnx", "old project");

      const auto pathNative = folder.m_path / "project.hvnx";

      const auto permsWrite = std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write;

      std::filesystem::permissions(pathNative, permsWrite, std::filesystem::perm_options::remove);

      try
      {

         writercase.m_pwriter(folder.path_of("project.hvnx"), writing("new project"));

         ADD_FAILURE() << writercase.m_pszName << ": a read-only file was replaced";

      }
      catch (const ::exception & exception)
      {

         EXPECT_EQ(std::string(exception.m_strMessage.c_str()), "The file \"" + std::string(folder.path_of("project.hvnx").c_str()) + "\" cannot be written: it is read-only.") << writercase.m_pszName;

         EXPECT_EQ(exception.m_estatus, ::error_access_denied) << writercase.m_pszName;

      }

      EXPECT_EQ(folder.bytes("project.hvnx"), "old project") << writercase.m_pszName;

      EXPECT_EQ(std::filesystem::status(pathNative).permissions() & std::filesystem::perms::owner_write, std::filesystem::perms::none) << writercase.m_pszName << ": still read-only";

      EXPECT_FALSE(folder.has("project.hvnx.saving")) << writercase.m_pszName;

      EXPECT_FALSE(folder.has("project.hvnx.replaced")) << writercase.m_pszName;

      // Whatever a faulty write left read-only goes with the folder.
      for (const auto & entry : std::filesystem::directory_iterator(folder.m_path))
      {

         std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

      }

   }

}


#if !defined(_WIN32)


namespace
{


   // A folder on a file system of a few pages of its own, mounted in a mount namespace of the
   // calling thread only: no other process sees it, and it is gone with the folder.
   class full_disk_folder :
      public ::led_design_test::temporary_folder
   {
   public:


      bool m_bMounted = false;


      full_disk_folder() :
         ::led_design_test::temporary_folder("led_design_full_disk")
      {

         m_bMounted = ::unshare(CLONE_NEWNS) == 0
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount("tmpfs", m_path.c_str(), "tmpfs", 0, "size=64k") == 0;

      }


      ~full_disk_folder()
      {

         if (m_bMounted)
         {

            ::umount2(m_path.c_str(), MNT_DETACH);

         }

      }


   };


} // namespace


// A write the disk cannot hold: the message is one sentence naming the file and the cause the
// failed write returned, and the old file stays.
TEST(FileReplacing, AFullDiskIsNamedAsTheCauseAndTheOldFileStays)
{

   for (const auto & writercase : s_writercasea)
   {

      full_disk_folder folder;

      if (!folder.m_bMounted)
      {

         GTEST_SKIP() << "a file system of its own needs a mount namespace";

      }

      std::ofstream(folder.m_path / "exp.png", std::ios::binary) << "old picture";

      const auto path = ::file::path(::string(folder.path_text("exp.png")));

      try
      {

         writercase.m_pwriter(path, writing(std::string(1 << 20, 'x')));

         ADD_FAILURE() << writercase.m_pszName << ": a megabyte fitted on a 64 KiB disk";

      }
      catch (const ::exception & exception)
      {

         EXPECT_EQ(std::string(exception.m_strMessage.c_str()), "The file \"" + std::string(path.c_str()) + "\" cannot be written: the disk is full.") << writercase.m_pszName;

         EXPECT_EQ(exception.m_estatus, ::error_disk_full) << writercase.m_pszName;

      }

      std::ifstream stream(folder.m_path / "exp.png", std::ios::binary);

      EXPECT_EQ(std::string(std::istreambuf_iterator < char >(stream), {}), "old picture") << writercase.m_pszName;

      EXPECT_FALSE(std::filesystem::exists(folder.m_path / "exp.png.saving")) << writercase.m_pszName;

   }

}


#endif
