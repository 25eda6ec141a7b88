#include "zip_test_support.h"

#include "folder_zip/file.h"
#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/listing.h"
#include "veru/function/callable_function.h"
#include "veru/memory/memory.h"

#include <gtest/gtest.h>

#include <set>


namespace
{


   std::set < std::string > listed(::folder_zip::folder & folder, const char * pszFolder, bool bWholeSubtree, const char * pszCurrentFolder = nullptr)
   {
      ::file::listing listing;
      listing.m_pathFolder = ::file::path(pszFolder);
      if (pszCurrentFolder)
      {
         listing.m_pathCurrentFolder = ::file::path(pszCurrentFolder);
      }
      listing.m_uchOption = bWholeSubtree ? 1 : 0;
      EXPECT_TRUE(folder.enumerate(listing));
      std::set < std::string > names;
      for (auto & path : listing)
      {
         std::string strName(path.c_str() + path.m_iRelativeStart);
         names.insert(strName + ((path.m_eflag & ::file::e_flag_folder) ? " (folder)" : " (file)"));
      }
      return names;
   }


   std::string member_text(::folder_zip::folder & folder, const char * pszPath)
   {
      ::memory memory;
      folder.read_file(memory, pszPath);
      return std::string((const char *) memory.data(), (size_t) memory.size());
   }


} // namespace


TEST(ZipFolder, LocateFile_NormalisesNamesAndTriesTheBackslashForm)
{
   auto pfolder = open_zip_folder(zip_bytes_of({ { "res/icons/app.png", "png" }, { "a\\b.txt", "ab" }, { "Zone/z.txt", "z" } }));
   struct case_t { const char * pszPath; const char * pszMatched; };
   for (auto & c : { case_t{ "Res\\Icons\\App.PNG", "res/icons/app.png" }, case_t{ "/res/icons/app.png", "res/icons/app.png" },
      case_t{ "a/b.txt", "a\\b.txt" }, case_t{ "a/b.txt:alt", "a\\b.txt" }, case_t{ "zONE/Z.TXT", "Zone/z.txt" } })
   {
      EXPECT_TRUE(pfolder->locate_file(c.pszPath)) << c.pszPath;
      EXPECT_EQ(pfolder->m_iCurrentMemberState, 0) << c.pszPath;
      EXPECT_STRCASEEQ(pfolder->m_strCurrentMemberName.c_str(), c.pszMatched) << c.pszPath;
   }
   EXPECT_EQ(member_text(*pfolder, "a/b.txt"), "ab");
}


TEST(ZipFolder, LocateFile_MissTracesTheBackslashNameAndAnswersFalse)
{
   auto pfolder = open_zip_folder(zip_bytes_of({ { "a.txt", "a" } }));
   EXPECT_FALSE(pfolder->locate_file("x/y"));
   EXPECT_EQ(pfolder->m_iCurrentMemberState, -1);
   ASSERT_EQ(pfolder->m_tracer.m_linea.size(), 1u);
   EXPECT_NE(pfolder->m_tracer.m_linea[0].m_strText.find("The file \"x\\y\" wasn't find in the zip folder."), std::string::npos) << pfolder->m_tracer.m_linea[0].m_strText;
   EXPECT_FALSE(pfolder->get_file("x/y"));
   EXPECT_EQ(member_text(*pfolder, "x/y"), "");
}


TEST(ZipFolder, LongNames_AreReadWholeAndMatchOnlyThemselves)
{
   std::string strStem(300, 'n');
   auto pfolder = open_zip_folder(zip_bytes_of({ { strStem + "_first", "1" }, { strStem + "_second", "2" } }));
   EXPECT_EQ(member_text(*pfolder, (strStem + "_second").c_str()), "2");
   EXPECT_FALSE(pfolder->locate_file(strStem.c_str())) << "a name cut at 259 bytes must not match";
}


TEST(ZipFolder, LookupByName_FindsTheFirstOfEqualNamesInAnyOrderAndForgetsAReplacedArchive)
{
   auto pfolder = open_zip_folder(zip_bytes_of({ { "b.txt", "b" }, { "A.txt", "first" }, { "a.TXT", "second" }, { "c.txt", "c" } }));
   for (auto psz : { "c.txt", "a.txt", "b.txt", "A.TXT", "c.txt" })
   {
      EXPECT_TRUE(pfolder->locate_file(psz)) << psz;
   }
   EXPECT_EQ(member_text(*pfolder, "a.txt"), "first");
   EXPECT_EQ(member_text(*pfolder, "c.txt"), "c");
   pfolder->open(memory_file_of(zip_bytes_of({ { "d.txt", "d" } })), 2);
   EXPECT_FALSE(pfolder->locate_file("a.txt")) << "the earlier archive's names are gone";
   EXPECT_EQ(member_text(*pfolder, "d.txt"), "d");
}


TEST(ZipFolder, Listing_GivesDirectChildrenOrTheWholeSubtree)
{
   auto pfolder = open_zip_folder(zip_bytes_of({ { "a.txt", "a" }, { "b/", "" }, { "b/c.txt", "c" }, { "d.zip", "z" } }));
   std::set < std::string > root{ "a.txt (file)", "b (folder)", "d.zip (folder)" };
   EXPECT_EQ(listed(*pfolder, "", false), root);
   root.insert("b/c.txt (file)");
   EXPECT_EQ(listed(*pfolder, "", true), root);
   for (auto psz : { "b", "b/", "\\b\\", "B" })
   {
      EXPECT_EQ(listed(*pfolder, psz, false), std::set < std::string >{ "c.txt (file)" }) << psz;
   }
   // A caller that has set the folder to list already, as the resource lookup does with the
   // folder named without its scheme, has it listed.
   EXPECT_EQ(listed(*pfolder, "zipresource://b", false, "b"), std::set < std::string >{ "c.txt (file)" });
}


TEST(ZipFolder, EnumerateNames_GivesFoldersWithASlash)
{
   auto pfolder = open_zip_folder(zip_bytes_of({ { "a/", "" }, { "b", "b" } }));
   ::string_array stra;
   ASSERT_TRUE(pfolder->enumerate_names(stra, "", ::file::e_listing_kind_all));
   ASSERT_EQ(stra.get_count(), 2);
   EXPECT_STREQ(stra[0].c_str(), "a/");
   EXPECT_STREQ(stra[1].c_str(), "b");
}


TEST(ZipFolder, LocateFolder_RaisesOnEmptyNamesAndFindsSubFolders)
{
   auto pfolder = open_zip_folder(zip_bytes_of({ { "res/sub/x", "x" }, { "flat/y", "y" } }));
   EXPECT_THROW(pfolder->locate_folder(""), ::exception);
   EXPECT_THROW(pfolder->locate_folder("//"), ::exception);
   EXPECT_TRUE(pfolder->locate_folder("RES"));
   EXPECT_FALSE(pfolder->locate_folder("none"));
   EXPECT_TRUE(pfolder->has_sub_folder("res"));
   EXPECT_FALSE(pfolder->has_sub_folder("flat"));
}


TEST(ZipFolder, Open_ReportsAFileThatIsNoArchive)
{
   auto pfolder = ::pointer < ::folder_zip::folder >::adopt(new ::folder_zip::folder());
   std::string strJunk = "this is not an archive at all";
   EXPECT_THROW(pfolder->open(memory_file_of(strJunk), 2), ::exception);
   EXPECT_THROW(pfolder->locate_file("x"), ::exception) << "no archive open";
   ::string_array straName;
   EXPECT_THROW(pfolder->stored_member_names(straName), ::exception) << "no archive open";
   auto strBytes = zip_bytes_of({ { "a.txt", std::string(5000, 'a') } });
   strBytes.resize(strBytes.size() / 2);
   EXPECT_THROW(pfolder->open(memory_file_of(strBytes), 2), ::exception) << "truncated archive";
}


TEST(ZipFolder, CorruptMemberData_RaisesInsteadOfAShortRead)
{
   // Bytes that do not compress away, so that the deflated data is long.
   std::string strData;
   unsigned int uState = 12345;
   for (int i = 0; i < 4000; i++)
   {
      uState = uState * 1103515245u + 12345u;
      strData += (char) (uState >> 24);
   }
   auto strBytes = zip_bytes_of({ { "a.txt", strData } });
   // Flip bytes inside the deflated data, well after the local header.
   for (size_t i = 200; i < 220; i++)
   {
      strBytes[i] = (char) (strBytes[i] ^ 0x5a);
   }
   auto pfolder = open_zip_folder(strBytes);
   auto pfile = pfolder->get_file("a.txt");
   ASSERT_TRUE(pfile);
   EXPECT_THROW(read_all(pfile), ::file::exception);
   // A local header whose signature is broken: the member cannot be opened at all.
   strBytes = zip_bytes_of({ { "a.txt", "a" } });
   strBytes[strBytes.find("PK\x03\x04")] = 'X';
   pfolder = open_zip_folder(strBytes);
   EXPECT_FALSE(pfolder->get_file("a.txt"));
   EXPECT_EQ(pfolder->m_iCurrentMemberState, -1);
}


TEST(ZipFolder, Extract_RefusesToWriteThroughALinkInTheTarget)
{
   for (auto pszName : { "link/sub/", "link/x.txt" })
   {
      auto path = zip_test_temporary("linked");
      std::filesystem::create_directories(path / "target");
      std::filesystem::create_directories(path / "outside");
      std::error_code errorcode;
      std::filesystem::create_directory_symlink(path / "outside", path / "target" / "link", errorcode);
      if (errorcode)
      {
         std::filesystem::remove_all(path);
         GTEST_SKIP() << "no links here: " << errorcode.message();
      }
      auto pfolder = open_zip_folder(zip_bytes_of({ { pszName, "x" } }));
      EXPECT_THROW(pfolder->extract(::file::path((path / "target").string().c_str()), 0, 0, 0, {}), ::exception) << pszName;
      EXPECT_TRUE(std::filesystem::is_empty(path / "outside")) << pszName << ": nothing is made through the link";
      std::filesystem::remove_all(path);
   }
}


TEST(ZipFolder, Extract_DropsLeadingFoldersKeepsEmptyFilesAndSkipsShortNames)
{
   auto pfolder = open_zip_folder(zip_bytes_of({ { "pkg/bin/x.dll", "dll" }, { "readme.txt", "r" }, { "pkg/empty.txt", "" }, { "pkg/data/", "" } }));
   pfolder->m_iLeadingFoldersToSkip = 1;
   auto path = zip_test_temporary("extract");
   pfolder->extract(::file::path(path.string().c_str()), 0, 0, 0, {});
   EXPECT_EQ(file_bytes(path / "bin" / "x.dll"), "dll");
   EXPECT_TRUE(std::filesystem::exists(path / "empty.txt")) << "an empty member is a file too";
   EXPECT_EQ(std::filesystem::file_size(path / "empty.txt"), 0u);
   EXPECT_TRUE(std::filesystem::is_directory(path / "data"));
   EXPECT_FALSE(std::filesystem::exists(path / "readme.txt"));
   std::filesystem::remove_all(path);
}


TEST(ZipFolder, Extract_FilterDecidesPerPath)
{
   auto pfolder = open_zip_folder(zip_bytes_of({ { "keep.txt", "k" }, { "drop.txt", "d" } }));
   auto path = zip_test_temporary("filter");
   pfolder->extract(::file::path(path.string().c_str()), 0, 0, 0, ::function_of < bool(const ::file::path &) >([](const ::file::path & pathMember)
   {
      return std::string(pathMember.c_str()) == "keep.txt";
   }));
   EXPECT_TRUE(std::filesystem::exists(path / "keep.txt"));
   EXPECT_FALSE(std::filesystem::exists(path / "drop.txt"));
   std::filesystem::remove_all(path);
}


TEST(ZipFolder, Extract_RefusesNamesThatLeaveTheTargetAndWritesNothing)
{
   for (auto pszName : { "./././.", "../evil.txt", "a/../../evil.txt", "/abs.txt", "\\abs.txt", "C:evil.txt", "C:\\evil.txt", "\\\\server\\share\\evil.txt", "a\\..\\..\\evil.txt" })
   {
      auto pfolder = open_zip_folder(zip_bytes_of({ { "good.txt", "g" }, { pszName, "evil" } }));
      auto path = zip_test_temporary("unsafe") / "target";
      std::filesystem::create_directories(path);
      EXPECT_THROW(pfolder->extract(::file::path(path.string().c_str()), 0, 0, 0, {}), ::exception) << pszName;
      EXPECT_FALSE(std::filesystem::exists(path / "good.txt")) << pszName << ": nothing is written from a refused archive";
      EXPECT_FALSE(std::filesystem::exists(path.parent_path() / "evil.txt")) << pszName;
      std::string strEnding(pszName);
      // A name of no file is not listed, so no ending finds it.
      if (strEnding.back() != '.')
      {
         EXPECT_THROW(pfolder->extract_first(::file::path(path.string().c_str()), strEnding.substr(strEnding.size() - 7).c_str()), ::exception) << pszName;
      }
      std::filesystem::remove_all(path.parent_path());
   }
}


TEST(ZipFolder, ExtractFirst_WritesTheFirstMatchingMember)
{
   auto pfolder = open_zip_folder(zip_bytes_of({ { "lib/one.DLL", "1" }, { "lib/two.dll", "2" } }));
   auto path = zip_test_temporary("first");
   auto pathWritten = pfolder->extract_first(::file::path(path.string().c_str()), ".dll");
   EXPECT_EQ(file_bytes(path / "lib" / "one.DLL"), "1");
   EXPECT_NE(std::string(pathWritten.c_str()).find("one.DLL"), std::string::npos) << pathWritten.c_str();
   EXPECT_TRUE(pfolder->extract_first(::file::path(path.string().c_str()), ".exe").is_empty());
   // Every byte of the ending counts, and one longer than each name matches none.
   EXPECT_TRUE(pfolder->extract_first(::file::path(path.string().c_str()), "xne.dll").is_empty());
   EXPECT_TRUE(pfolder->extract_first(::file::path(path.string().c_str()), "a/longer/name/than/any/member/one.dll").is_empty());
   std::filesystem::remove_all(path);
}


TEST(ZipFolder, WrittenArchive_CarriesTheCommentAndRestoresTimes)
{
   long long iSecond = 1'600'000'000;
   auto pmemory = ::pointer < ::memory_file >::adopt(new ::memory_file());
   {
      auto pfolder = ::pointer < ::folder_zip::folder >::adopt(new ::folder_zip::folder());
      pfolder->open_for_writing(pmemory);
      timed_memory_file fileA("alpha text", iSecond);
      timed_memory_file fileB(std::string(300'000, 'b'), iSecond + 3600);
      pfolder->add_file("docs/a.txt", &fileA);
      pfolder->add_file("b.bin", &fileB);
   }
   std::string strBytes((const char *) pmemory->data_begin(), (size_t) pmemory->get_size());
   ASSERT_GE(strBytes.size(), 30u);
   EXPECT_EQ(strBytes.substr(strBytes.size() - 7), "zipFile");
   auto pfolder = open_zip_folder(strBytes);
   EXPECT_EQ(member_text(*pfolder, "docs/a.txt"), "alpha text");
   auto path = zip_test_temporary("times");
   pfolder->extract(::file::path(path.string().c_str()), 0, 0, 0, {});
   auto durationAgo = std::filesystem::file_time_type::clock::now() - std::filesystem::last_write_time(path / "docs" / "a.txt");
   auto iWritten = std::chrono::duration_cast < std::chrono::seconds >((std::chrono::system_clock::now() - durationAgo).time_since_epoch()).count();
   EXPECT_LE(std::llabs(iWritten - iSecond), 2);
   EXPECT_EQ(std::filesystem::file_size(path / "b.bin"), 300'000u);
#ifndef _WIN32
   auto pathArchive = path / "written.zip";
   std::ofstream(pathArchive, std::ios::binary).write(strBytes.data(), (std::streamsize) strBytes.size());
   std::string strOutput;
   EXPECT_EQ(run_command("unzip -t " + pathArchive.string(), strOutput), 0) << strOutput;
   EXPECT_NE(strOutput.find("No errors detected"), std::string::npos) << strOutput;
   EXPECT_EQ(run_command("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None;"
      " print(z.comment.decode(), sorted(z.namelist()), z.read('docs/a.txt').decode())\" " + pathArchive.string(), strOutput), 0) << strOutput;
   EXPECT_EQ(strOutput, "zipFile ['b.bin', 'docs/a.txt'] alpha text\n");
#endif
   std::filesystem::remove_all(path);
}


TEST(ZipFolder, OpeningAnotherArchiveForWritingFinishesTheFirst)
{
   auto pmemoryFirst = ::pointer < ::memory_file >::adopt(new ::memory_file());
   auto pmemorySecond = ::pointer < ::memory_file >::adopt(new ::memory_file());
   auto pfolder = ::pointer < traced_zip_folder >::adopt(new traced_zip_folder());
   timed_memory_file file("first text", 1'600'000'000);
   pfolder->open_for_writing(pmemoryFirst);
   pfolder->add_file("first.txt", &file);
   pfolder->open_for_writing(pmemorySecond);
   auto pfolderFirst = open_zip_folder(std::string((const char *) pmemoryFirst->data_begin(), (size_t) pmemoryFirst->get_size()));
   EXPECT_EQ(member_text(*pfolderFirst, "first.txt"), "first text");
   EXPECT_TRUE(pfolder->m_tracer.m_linea.empty()) << "the first archive closed without an error";
}


TEST(ZipFolder, WriteFailure_RaisesInsteadOfReportingSuccess)
{
   // The disk fills up after the member's header.
   class failing_file :
      public ::memory_file
   {
   public:
      void write(const void * p, memsize iSize) override
      {
         if (get_size() > 100)
         {
            throw ::exception(::error_io, "disk full");
         }
         ::memory_file::write(p, iSize);
      }
   };
   auto pfolder = ::pointer < ::folder_zip::folder >::adopt(new ::folder_zip::folder());
   pfolder->open_for_writing(::pointer < ::file::file >::adopt(new failing_file()));
   timed_memory_file file(std::string(600'000, 'x'), 1'600'000'000);
   EXPECT_THROW(pfolder->add_file("x.bin", &file), ::exception);
}


TEST(FolderInterface, DefaultsRaiseInterfaceOnlyAndNeverRecurse)
{
   ::folder folder;
   ::file::listing listing;
   ::string_array stra;
   EXPECT_THROW(folder.enumerate(listing), ::interface_only);
   EXPECT_THROW(folder.enumerate_names(stra, "x", 3), ::interface_only);
   EXPECT_THROW(folder.locate_file("x"), ::interface_only);
   EXPECT_THROW(folder.get_current_file(), ::interface_only);
   EXPECT_FALSE(folder.has_sub_folder("x"));
   EXPECT_FALSE(folder.reserved_query());

   class unlistable_enumerator : public ::file::enumerator
   {
   public:
      bool enumerate(::file::listing &) override { return false; }
   };
   unlistable_enumerator unlistable;
   EXPECT_TRUE(unlistable.folders(::file::path("x")).is_empty()) << "an empty listing, not an error";
   EXPECT_EQ(unlistable.folder_listing("x").m_estatus.as_i64(), (long long) ::error_failed);
   EXPECT_FALSE(unlistable.enumerate_names(stra, "x", 3));

   class bare_enumerator : public ::file::enumerator {};
   bare_enumerator enumerator;
   EXPECT_THROW(enumerator.enumerate(listing), ::interface_only) << "neither default supplied";
}
