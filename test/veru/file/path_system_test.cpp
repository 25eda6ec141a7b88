#include "temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/file/link.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/string_array/string_array.h"

#if defined(_WIN32)
#include "veru_windows_common/file/directory_system.h"
#include "veru_windows_common/file/path_system.h"
using platform_path_system = ::veru_windows_common::path_system;

#include <windows.h>
#include <shellapi.h>
#else
#include "veru_posix/file/path_system.h"
using platform_path_system = ::veru_posix::path_system;
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


namespace
{


   ::pointer < ::path_system > new_path_system()
   {

      return ::pointer < ::path_system >::adopt(new platform_path_system());

   }


   // Records the candidates of the program search; none is found.
   class recording_path_system :
      public platform_path_system
   {
   public:


      std::vector < std::string > m_straTried;


      unsigned int platform_path_status(const ::file::path & path) override
      {

         m_straTried.emplace_back(path.c_str());

         return 0;

      }


   };


   std::string list_of(std::initializer_list < const char * > listEntry)
   {

#if defined(_WIN32)
      const char chSeparator = ';';
#else
      const char chSeparator = ':';
#endif

      std::string str;

      for (auto psz : listEntry)
      {

         str += psz;

         str += chSeparator;

      }

      return chSeparator + str;

   }


} // namespace


TEST(PathSystem, NumberedPathPutsTheNumberBeforeTheExtensions)
{

   struct case_t { const char * pszPath; long long n; int iWidth; const char * pszExpected; };

   const case_t cases[] =
   {
      { "photo.png", 7, 1, "photo - 7.png" },
      { "photo.png", 12, 4, "photo - 0012.png" },
      { "archive.tar.gz", 2, 0, "archive - 2.tar.gz" },
      { "D:/docs/readme", 2, 0, "D:/docs/readme - 2" },
      { "D:/work/report.final.txt", 2, 3, "D:/work/report - 002.final.txt" },
      { "photo.png", 0, 1, "photo.png" },
   };

   auto ppathsystem = new_path_system();

   for (const auto & c : cases)
   {

      EXPECT_STREQ(ppathsystem->numbered_path(c.pszPath, c.n, c.iWidth).c_str(), c.pszExpected) << c.pszPath << " " << c.n;

   }

}


TEST(PathSystem, MoveExistingAsideTakesTheFirstFreeNumberFromTwo)
{

   temporary_folder folder("path_system_aside_");

   folder.write("a.txt", "a");

   folder.write("a - 2.txt", "2");

   auto ppathsystem = new_path_system();

   ppathsystem->move_existing_aside(folder.path("a.txt"), 0);

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "a.txt"));

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "a - 3.txt"));

   EXPECT_NO_THROW(ppathsystem->move_existing_aside(folder.path("missing.txt"), 0));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "missing - 2.txt"));

}


TEST(PathSystem, RenameNeverReplacesAnExistingObject)
{

   temporary_folder folder("path_system_rename_");

   folder.write("a.txt", "a");

   folder.write("b.txt", "b");

   auto ppathsystem = new_path_system();

   EXPECT_THROW(ppathsystem->rename(folder.path("b.txt"), folder.path("a.txt")), ::exception);

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "a.txt"));

   ppathsystem->rename(folder.path("c.txt"), folder.path("a.txt"));

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "c.txt"));

}


TEST(PathSystem, AbsoluteDriveAndSafeNameTexts)
{

   auto ppathsystem = new_path_system();

   struct absolute_t { const char * psz; bool bAbsolute; };

   const absolute_t absolutes[] = { { "  /x", true }, { "c:\\", true }, { "Z:/", true }, { "\\x", true }, { "c:", false }, { "file.txt", false }, { "", false } };

   for (const auto & c : absolutes)
   {

      EXPECT_EQ(ppathsystem->is_absolute_path(c.psz), c.bAbsolute) << "'" << c.psz << "'";

   }

   struct text_t { const char * psz; const char * pszExpected; };

   const text_t drives[] = { { "d:/data", "/d/data" }, { "D:\\Users\\me", "/d/Users/me" }, { "D:\\", "D:\\" }, { "/x", "/x" } };

   for (const auto & c : drives)
   {

      EXPECT_STREQ(ppathsystem->unix_drive_path(::file::path(c.psz, ::file::e_path_file, 0, false, -1)).c_str(), c.pszExpected) << c.psz;

   }

   const text_t names[] = { { "a b", "a-20b" }, { ".", "-2e" }, { "\xC3", "--3d" }, { "", "" }, { "Az09", "Az09" } };

   for (const auto & c : names)
   {

      EXPECT_STREQ(ppathsystem->name_safe_text(c.psz).c_str(), c.pszExpected) << c.psz;

   }

   // A name that begins with a scheme, digits in it too, stands alone; any other joins the folder.
   const text_t infolder[] = { { "h2o:x", "h2o:x" }, { "/x", "/x" }, { "a", "D:/f/a" } };

   for (const auto & c : infolder)
   {

      EXPECT_STREQ(ppathsystem->path_in_folder(c.psz, "D:/f").c_str(), c.pszExpected) << c.psz;

   }

   const text_t incloud[] = { { "icloud://id/sub/x", "icloud://id/sub/x" }, { "icloud://id/x", "icloud://id/x" }, { "x", "icloud://id/x" } };

   for (const auto & c : incloud)
   {

      EXPECT_STREQ(ppathsystem->cloud_container_path(c.psz, "id").c_str(), c.pszExpected) << c.psz;

   }

}


TEST(PathSystem, DesktopEntryGivesTargetAndFolderOfItsExecLine)
{

   temporary_folder folder("path_system_desktop_");

   folder.write("app.desktop", "[Desktop Entry]\nName=x\nexec=\"/opt/My App/run\" %U\n");

   folder.write("tool.DESKTOP", "Exec=tool --x %F\n");

   folder.write("none.desktop", "Name=x\n");

   auto ppathsystem = new_path_system();

   auto plink = ppathsystem->resolve_link(folder.path("app.desktop"), ::file::e_link_all);

   ASSERT_TRUE(plink);

   EXPECT_STREQ(plink->m_pathTarget.c_str(), "/opt/My App/run");

   EXPECT_STREQ(plink->m_pathFolder.c_str(), "/opt/My App");

   EXPECT_EQ(plink->m_elink, 0u);

   auto plinkTool = ppathsystem->resolve_link(folder.path("tool.DESKTOP"), ::file::e_link_all);

   ASSERT_TRUE(plinkTool) << "the extension is compared without case";

   EXPECT_STREQ(plinkTool->m_pathTarget.c_str(), "tool --x %F");

   EXPECT_FALSE(ppathsystem->resolve_link(folder.path("none.desktop"), ::file::e_link_all));

   EXPECT_FALSE(ppathsystem->resolve_link(folder.path("missing.desktop"), ::file::e_link_all));

   EXPECT_FALSE(ppathsystem->resolve_link(folder.path("app.txt"), ::file::e_link_all));

}


TEST(PathSystem, SearchPathSplitsAtThePlatformSeparatorAndSkipsEmptyEntries)
{

   auto ppathsystem = ::pointer < recording_path_system >::adopt(new recording_path_system());

   auto path = ppathsystem->find_in_search_path("tool", list_of({ "/bin", "", "/usr/bin" }).c_str(), nullptr);

   EXPECT_EQ(ppathsystem->m_straTried, (std::vector < std::string > { "/bin/tool", "/usr/bin/tool" }));

   EXPECT_EQ(path.m_eflag, (unsigned int) ::file::e_type_doesnt_exist) << "nothing found";

   EXPECT_EQ(new_path_system()->find_in_search_path("sub/tool", "", nullptr).m_eflag, 0u) << "the platform tells no status of its own";

   ppathsystem->m_straTried.clear();

#if defined(_WIN32)
   ppathsystem->find_in_search_path("tool", "D:/tools;C:/bin", nullptr);

   EXPECT_EQ(ppathsystem->m_straTried, (std::vector < std::string > { "D:/tools/tool", "C:/bin/tool" })) << "a drive folder stays one entry";

   ppathsystem->m_straTried.clear();

   ppathsystem->find_in_search_path("tool", "D:/tools:C:/bin:/usr/bin", nullptr);

   EXPECT_EQ(ppathsystem->m_straTried, (std::vector < std::string > { "D:/tools/tool", "C:/bin/tool", "/usr/bin/tool" })) << "a colon after a leading drive letter is no separator";
#else
   ppathsystem->find_in_search_path("tool", "/only", nullptr);

   EXPECT_EQ(ppathsystem->m_straTried, (std::vector < std::string > { "/only/tool" }));
#endif

}


TEST(PathSystem, RelativeToFolderTakesSlashSeparatedFolders)
{

   struct case_t { const char * pszText; const char * pszFolder; bool bInside; const char * pszExpected; };

   const case_t cases[] =
   {
      { "D:/a/b", "D:/a", true, "b" },
      { "D:\\a\\b\\c", "d:/A", true, "b/c" },
      { "D:/a", "D:/a", true, "" },
      { "x", "", true, "x" },
      { "", "D:/a", false, "" },
      { "D:/b/c", "D:/a", false, "D:/b/c" },
      { "D:/ab/c", "D:/a", false, "D:/ab/c" },
      { "D:/A", "D:/a", true, "" },
   };

   auto ppathsystem = new_path_system();

   for (const auto & c : cases)
   {

      ::string str(c.pszText);

      EXPECT_EQ(ppathsystem->relative_to_folder(str, c.pszFolder), c.bInside) << c.pszText << " in " << c.pszFolder;

      EXPECT_STREQ(str.c_str(), c.pszExpected) << c.pszText << " in " << c.pszFolder;

   }

}


TEST(PathSystem, RealPathOfAMissingPathIsThePathItself)
{

   temporary_folder folder("path_system_real_");

   auto ppathsystem = new_path_system();

   auto pathMissing = folder.path("Missing.txt");

   EXPECT_TRUE(ppathsystem->_real_path(pathMissing).is_empty()) << "no exception for a missing path";

   EXPECT_STREQ(ppathsystem->real_path(pathMissing).c_str(), pathMissing.c_str());

   EXPECT_TRUE(ppathsystem->is_same_real_path(folder.path("Missing.txt"), folder.path("missing.TXT")));

   auto pathReal = ppathsystem->_real_path(folder.path());

   ASSERT_FALSE(pathReal.is_empty());

   EXPECT_EQ(std::string(pathReal.c_str()).find("\\\\?\\"), std::string::npos) << pathReal.c_str();

   EXPECT_TRUE(ppathsystem->is_same_real_path(folder.path(), pathReal));

   EXPECT_EQ(ppathsystem->file_kind(folder.path()), (unsigned int) ::file::e_type_directory);

   EXPECT_EQ(ppathsystem->file_kind(pathMissing), (unsigned int) ::file::e_type_doesnt_exist);

   EXPECT_EQ(ppathsystem->safe_file_kind(pathMissing), (unsigned int) ::file::e_type_doesnt_exist);

   EXPECT_FALSE(ppathsystem->is_same_real_path(folder.path("a.txt"), folder.path("b.txt"))) << "same length, other name";

   // Any failure but a missing file or folder is reported, not taken for a missing file.
#if defined(_WIN32)
   const std::string strUnreadable = "a<b";
#else
   const std::string strUnreadable(5000, 'a');
#endif

   EXPECT_THROW(ppathsystem->file_kind(folder.path(strUnreadable.c_str())), ::exception) << strUnreadable.substr(0, 8);

}


TEST(PathSystem, PathTitleExtensionsAndPrefixedLines)
{

   EXPECT_STREQ(::string(path_title("D:/a/report.final.txt")).c_str(), "report");

   EXPECT_STREQ(::string(path_extensions("D:/a/report.final.txt")).c_str(), "final.txt");

   EXPECT_STREQ(::string(path_extensions("D:/a.b/readme")).c_str(), "");

   EXPECT_STREQ(::string(path_title(".hidden")).c_str(), "");

   ::string_array stra;

   stra.add("Exec=a");

   stra.add("Name=b");

   stra.add("exec=c");

   EXPECT_EQ(string_array_find_prefixed(stra, "EXEC=", 1), 2);

   EXPECT_EQ(string_array_keep_prefixed(stra, "EXEC="), 2);

   EXPECT_STREQ(stra[1].c_str(), "exec=c");

   EXPECT_STREQ(path_url_parts("D:/x").m_str.c_str(), "file://D:/x");

}


#if defined(_WIN32)


TEST(PathSystem, NativeAndShellFormsOnWindows)
{

   auto ppathsystem = new_path_system();

   struct case_t { const char * psz; const char * pszNative; const char * pszShell; };

   const case_t cases[] =
   {
      { "C:/a//b/c", "C:\\a\\b\\c", "C:\\a\\b\\c" },
      { "//server/share//x", "\\\\server\\share\\x", "\\\\server\\share\\x" },
      { "C:/Program Files/x", "C:\\Program Files\\x", "\"C:\\Program Files\\x\"" },
      { "C:/x", "C:\\x", "C:\\x" },
      // A quote inside can never end the argument: it is escaped, not doubled around.
      { "C:/a\" b", "C:\\a\" b", "\"C:\\a\\\" b\"" },
      // Backslashes before the closing quote are doubled, or the quote would be taken as text.
      { "C:/Program Files/", "C:\\Program Files\\", "\"C:\\Program Files\\\\\"" },
   };

   for (const auto & c : cases)
   {

      EXPECT_STREQ(ppathsystem->native_path(c.psz).c_str(), c.pszNative) << c.psz;

      EXPECT_STREQ(ppathsystem->shell_path(::file::path(c.psz, ::file::e_path_file, 0, false, -1)).c_str(), c.pszShell) << c.psz;

      // The system's own splitting of a command line gives the native text back.
      int iArgumentCount = 0;

      auto wstrCommandLine = ::wstring((::string("x ") + c.pszShell).c_str());

      auto pwszaArgument = ::CommandLineToArgvW(wstrCommandLine.c_str(), &iArgumentCount);

      ASSERT_NE(pwszaArgument, nullptr);

      EXPECT_EQ(iArgumentCount, 2) << c.psz;

      char szArgument[256] = {};

      ::WideCharToMultiByte(CP_UTF8, 0, pwszaArgument[1], -1, szArgument, (int) sizeof(szArgument), nullptr, nullptr);

      EXPECT_STREQ(szArgument, c.pszNative) << c.psz;

      ::LocalFree(pwszaArgument);

   }

   EXPECT_FALSE(ppathsystem->full_path("rel").is_empty());

}


TEST(PathSystem, RelativeAndDotDotPathsGetTheLongFormOfTheirAbsolutePath)
{

   temporary_folder folder("path_system_relative_");

   std::filesystem::create_directories(folder.m_path / "sub");

   auto pdirectorysystem = ::pointer < ::veru_windows_common::directory_system >::adopt(new ::veru_windows_common::directory_system());

   auto pathFormer = pdirectorysystem->current();

   pdirectorysystem->set_current(folder.path());

   EXPECT_TRUE(file_path_is_same(pdirectorysystem->current(), folder.path())) << pdirectorysystem->current().c_str();

   auto ppathsystem = new_path_system();

   EXPECT_FALSE(ppathsystem->_real_path(::file::path("sub", ::file::e_path_file, 0, false, -1)).is_empty()) << "a relative folder opens";

   EXPECT_FALSE(ppathsystem->_real_path(::file::path("sub/../sub", ::file::e_path_file, 0, false, -1)).is_empty()) << "a path with .. opens";

   pdirectorysystem->set_current(pathFormer);

   EXPECT_THROW(pdirectorysystem->set_current(folder.path("missing")), ::exception);

}


#endif
