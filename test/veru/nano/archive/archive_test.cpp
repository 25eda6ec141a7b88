#include "tar_builder.h"
#include "../../file/temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/function/callable_function.h"
#include "veru/nano/nano_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace
{


   std::string untarred_text(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      return std::string(std::istreambuf_iterator < char >(stream), {});

   }


   std::vector < std::string > untar_names(const temporary_folder & folder, const std::string & strTar)
   {

      std::vector < std::string > straName;

      ::memory_file file(strTar.data(), (memsize) strTar.size());

      ::nano::archive::archive archive;

      archive.untar(folder.path(), &file, ::function_of < void(const ::scoped_string &) >([&straName](const ::scoped_string & scopedstr)
      {

         straName.push_back(::string(scopedstr).c_str());

      }));

      return straName;

   }


   size_t untarred_item_count(const std::filesystem::path & path)
   {

      size_t iCount = 0;

      for ([[maybe_unused]] auto & entry : std::filesystem::recursive_directory_iterator(path))
      {

         iCount++;

      }

      return iCount;

   }


} // namespace


TEST(NanoArchive, UnpacksFoldersFilesAndInnerLinks)
{

   temporary_folder folder("vestrel_untar_");

   auto strTar = tar_builder()
      .add("pkg/", '5')
      .file("pkg/Configure", "#!/bin/sh\n")
      .file("./pkg/src/a.c", "int a;\n")
      .add("pkg/src/b.c", '2', {}, "a.c")
      .add("pkg/copy.c", '1', {}, "pkg/src/a.c")
      .add("pkg/up.c", '2', {}, "src/../src/a.c")
      .gnu_file("pkg/gnu.txt", "gnu\n")
      // A name that fills its 100-byte field has no NUL: the field ends it.
      .file("pkg/" + std::string(96, 'n'), "full\n")
      .finished();

   auto straName = untar_names(folder, strTar);

   EXPECT_EQ(straName, (std::vector < std::string > { "pkg/Configure", "pkg/src/a.c", "pkg/src/b.c", "pkg/copy.c", "pkg/up.c", "pkg/gnu.txt", "pkg/" + std::string(96, 'n') }));
   EXPECT_EQ(untarred_text(folder.m_path / "pkg" / "Configure"), "#!/bin/sh\n");
   EXPECT_EQ(untarred_text(folder.m_path / "pkg" / "src" / "b.c"), "int a;\n");
   EXPECT_EQ(untarred_text(folder.m_path / "pkg" / "copy.c"), "int a;\n");
   EXPECT_EQ(untarred_text(folder.m_path / "pkg" / "up.c"), "int a;\n");
   EXPECT_EQ(untarred_text(folder.m_path / "pkg" / "gnu.txt"), "gnu\n");

}


// An archive written by Debian's tar, pax headers and a name longer than a header holds.
TEST(NanoArchive, ReadsAnArchiveOfTheSystemArchiver)
{

   if (std::system("tar --version > /dev/null 2>&1") != 0)
   {

      GTEST_SKIP() << "no tar here";

   }

   temporary_folder folderSource("vestrel_tar_source_");

   temporary_folder folder("vestrel_untar_");

   std::string strLong(120, 'n');

   std::filesystem::create_directories(folderSource.m_path / "tree" / "deep");

   folderSource.write("tree/deep/one.txt", "one\n");

   folderSource.write(("tree/" + strLong + ".txt").c_str(), "long\n");

   auto strCommand = "tar --format=posix -C '" + folderSource.m_path.string() + "' -cf '" + folderSource.m_path.string() + "/t.tar' tree";

   ASSERT_EQ(std::system(strCommand.c_str()), 0);

   untar_names(folder, untarred_text(folderSource.m_path / "t.tar"));

   EXPECT_EQ(untarred_text(folder.m_path / "tree" / "deep" / "one.txt"), "one\n");
   EXPECT_EQ(untarred_text(folder.m_path / "tree" / (strLong + ".txt")), "long\n");

   // Plain ustar keeps the folders of a path too long for the name field in its prefix field.
   std::string strFolder(60, 'd');

   std::string strName(60, 'f');

   std::filesystem::create_directories(folderSource.m_path / "split" / strFolder);

   folderSource.write(("split/" + strFolder + "/" + strName + ".txt").c_str(), "split\n");

   auto strUstar = "tar --format=ustar -C '" + folderSource.m_path.string() + "' -cf '" + folderSource.m_path.string() + "/u.tar' split";

   ASSERT_EQ(std::system(strUstar.c_str()), 0);

   untar_names(folder, untarred_text(folderSource.m_path / "u.tar"));

   EXPECT_EQ(untarred_text(folder.m_path / "split" / strFolder / (strName + ".txt")), "split\n");

}


TEST(NanoArchive, RefusesEveryEntryLeadingOutOfTheFolder)
{

   struct bad_entry { const char * m_pszName; char m_chType; const char * m_pszLink; const char * m_pszWhy; };

   const bad_entry entrya[] =
   {
      { "", '0', "", "empty name" },
      { "/tmp/evil.txt", '0', "", "absolute path" },
      { "\\evil.txt", '0', "", "absolute path" },
      { "C:evil.txt", '0', "", "drive letter" },
      { "c:/evil.txt", '0', "", "drive letter" },
      { "pkg/../../evil.txt", '0', "", "\"..\" component" },
      { "pkg\\..\\..\\evil.txt", '0', "", "\"..\" component" },
      { "pkg/link", '2', "../../evil.txt", "link pointing outside the folder" },
      { "pkg/link", '2', "/etc/passwd", "link pointing outside the folder" },
      { "pkg/link", '2', "C:\\Windows\\win.ini", "link pointing outside the folder" },
      { "pkg/link", '1', "../evil.txt", "\"..\" component" },
      { "pkg/link", '1', "/etc/passwd", "absolute path" },
   };

   for (auto & entry : entrya)
   {

      temporary_folder folderOuter("vestrel_untar_outer_");

      std::filesystem::create_directories(folderOuter.m_path / "target");

      auto strTar = tar_builder()
         .file("pkg/first.txt", "first\n")
         .add(entry.m_pszName, entry.m_chType, entry.m_chType == '0' ? "evil\n" : "", entry.m_pszLink)
         .finished();

      ::memory_file file(strTar.data(), (memsize) strTar.size());

      ::nano::archive::archive archive;

      std::string strMessage;

      try
      {

         archive.untar(folderOuter.path("target"), &file, {});

      }
      catch (const ::exception & exception)
      {

         strMessage = exception.m_strMessage.c_str();

      }

      EXPECT_NE(strMessage.find(entry.m_pszWhy), std::string::npos) << entry.m_pszName << ": " << strMessage;
      // Checked before anything is written: not even the good first entry is there.
      EXPECT_EQ(untarred_item_count(folderOuter.m_path), 1u) << entry.m_pszName;

   }

}


TEST(NanoArchive, RefusesABrokenOrCutStream)
{

   temporary_folder folder("vestrel_untar_");

   auto strTar = tar_builder().file("a.txt", std::string(1000, 'a')).finished();

   auto strBadSum = strTar;

   strBadSum[0] = 'b';

   EXPECT_THROW(untar_names(folder, strBadSum), ::exception);
   EXPECT_THROW(untar_names(folder, strTar.substr(0, 1024)), ::exception);
   EXPECT_EQ(untarred_item_count(folder.m_path), 0u);

}


TEST(NanoArchive, RefusesAnExtendedHeaderWhoseRecordLengthIsWrong)
{

   const char * const pszaRecords[] =
   {
      "30 path=a\n",
      "3033333333333333333333333333 path=a\n",
      "0 path=a\n",
      "11 path=a\n",
   };

   for (auto pszRecords : pszaRecords)
   {

      temporary_folder folder("vestrel_untar_");

      auto strTar = tar_builder().add("PaxHeaders/a", 'x', pszRecords).file("b.txt", "b").finished();

      EXPECT_THROW(untar_names(folder, strTar), ::exception) << pszRecords;
      EXPECT_EQ(untarred_item_count(folder.m_path), 0u) << pszRecords;

   }

}
