#include "node_test_support.h"

#include "../exception/thrown_test_support.h"
#include "veru/function/callable_function.h"
#include "veru/platform/application_records.h"
#include "veru/string/text_functions.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace
{


   ::string_array numbered_module_lines(int iCount)
   {

      ::string_array stra;

      for (int i = 0; i < iCount; i++)
      {

         ::string str;

         str.format("module|%d", i);

         stra.add(str);

      }

      return stra;

   }


   std::string slashed(const ::file::path & path)
   {

      std::string str(path.c_str(), (size_t) path.length());

      for (auto & ch : str)
      {
         ch = ch == '\\' ? '/' : ch;
      }

      return str;

   }


   std::string text_of_file(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      return std::string(std::istreambuf_iterator < char >(stream), {});

   }


} // namespace


TEST(ApplicationRecords, CleanedIdsAndInstallationSegments)
{

   struct { const char * m_pszIn; const char * m_pszOut; } rowa[] =
   {
      { "group/name(variant)", "group/name" },
      { "group/name", "group/name" },
      { "name(variant)", "name(variant)" },
      { "group/na(me", "group/na(me" },
      { "g/(v)n", "g/n" },
      { "g/n()", "g/n" },
      { "g/n(v)x", "g/nx" },
   };

   for (auto & row : rowa)
   {
      EXPECT_EQ(std::string(::platform::cleaned_application_id(row.m_pszIn).c_str()), row.m_pszOut) << row.m_pszIn;
   }

   EXPECT_EQ(std::string(::platform::installation_record_segment("C:\\x\\y\\app.exe").c_str()), "C\\x\\y");

   EXPECT_EQ(std::string(::platform::installation_record_segment("app.exe").c_str()), "") << "no folder";

}


TEST(ApplicationRecords, ModuleListIsExaminedFromItsLast16LineBlocks)
{

   // The process that runs the module, -1 for none; what the walk found and how often it asked.
   struct { int m_iLines; long long m_iRunning; int m_iExpectedQuestions; int m_iFirstAsked; std::vector < long long > m_iaExpected; } rowa[] =
   {
      { 40, -1, 24, 16, {} },   // the first 16 go, the other 24 are asked once
      { 50, -1, 34 + 18, 16, {} },   // nothing matches: asked at 34 lines, then at 18
      { 32, -1, 32, 0, {} },
      { 33, -1, 17, 16, {} },
      { 49, -1, 33 + 17, 16, {} },
      { 49, 48, 33, 16, { 48 } },   // found at 33 lines: no second pass
      { 32, 0, 32, 0, { 0 } },
   };

   for (auto & row : rowa)
   {

      auto straLine = numbered_module_lines(row.m_iLines);

      int iQuestions = 0;

      long long iFirstAsked = -1;

      auto ia = ::platform::examined_module_list(straLine, ::function_of < long long(const ::string &, long long) >([&](const ::string &, long long iProcess) -> long long
      {
         iFirstAsked = iQuestions++ ? iFirstAsked : iProcess;
         return iProcess == row.m_iRunning ? iProcess : -1;
      }));

      EXPECT_EQ(iQuestions, row.m_iExpectedQuestions) << row.m_iLines;

      EXPECT_EQ(iFirstAsked, row.m_iFirstAsked) << row.m_iLines;

      EXPECT_EQ(std::vector < long long >(ia.begin(), ia.end()), row.m_iaExpected) << row.m_iLines;

   }

}


TEST(ApplicationRecords, ModuleListNamesTheProcessesThatRunTheModule)
{

   node_test::node_fixture fixture;

   std::filesystem::create_directories(fixture.m_folder.m_path / "roaming" / "mod");

   std::ofstream(fixture.m_folder.m_path / "app.exe") << "x";

   std::string strModule = fixture.m_folder.path("app.exe").c_str();

   std::ofstream(fixture.m_folder.m_path / "roaming" / "mod" / "module_list.txt") << strModule << "|41\n\n" << strModule << "|42\nbroken line\n" << strModule << "|43\n";

   fixture.m_pnode->add_process(41, fixture.m_folder.path("other.exe"));

   // As long as the module's path, and another.
   fixture.m_pnode->add_process(43, fixture.m_folder.path("app.exf"));

   fixture.m_pnode->add_process(42, strModule.c_str());

   auto ia = fixture.m_pnode->module_list_process_identifiers("mod");

   ASSERT_EQ(ia.size(), 1);

   EXPECT_EQ(ia[0], 42);

   EXPECT_TRUE(fixture.m_pnode->module_list_process_identifiers("none").is_empty()) << "a missing list is empty";

}


TEST(ApplicationRecords, LastRunPathAndInstallationRecordLiveUnderTheUsersFolders)
{

   node_test::node_fixture fixture;

   auto pnode = fixture.m_pnode;

   pnode->set_last_run_application_path_file("group/name(variant)");

   auto pathFile = fixture.m_folder.m_path / "roaming" / "group" / "name" / "last_run_path.txt";

   auto strRecorded = text_of_file(pathFile);

   EXPECT_FALSE(strRecorded.empty()) << "the running executable's path, under the cleaned id";

   EXPECT_EQ(std::string(pnode->get_last_run_application_path("group/name").c_str()), strRecorded);

   // An id that is no plain folder path has no record: joined, it would name a file elsewhere.
   for (auto pszAppId : { "../escape", "group/../../escape", "..", "", "group\\..\\..\\x", "C:/x" })
   {

      EXPECT_TRUE(pnode->get_last_run_application_path_file(pszAppId).is_empty()) << pszAppId;

      pnode->set_last_run_application_path_file(pszAppId);

   }

   EXPECT_FALSE(std::filesystem::exists(fixture.m_folder.m_path / "escape")) << "nothing written outside the roaming folder";

   EXPECT_EQ(std::string(pnode->application_path("group/name", "x64", "release").c_str()), strRecorded) << "the executable exists";

   std::ofstream(pathFile, std::ios::trunc) << fixture.m_folder.path("gone.exe").c_str();

   auto pathFallback = pnode->application_path("group/name", "x64", "release");

   EXPECT_TRUE(::case_insensitive_ends(pathFallback, "time/x64/release/group_name") || ::case_insensitive_ends(pathFallback, "time\\x64\\release\\group_name")) << pathFallback.c_str();

   ::string strInstalled;

   EXPECT_FALSE(pnode->is_application_installed(::file::path("C:\\x\\y\\app.exe"), "t2", strInstalled, "t3", "t4", "t5", "t6"));

   pnode->set_application_installed(::file::path("C:\\x\\y\\app.exe"), "t2", "installed 1", "t3", "t4", "t5", "t6");

   EXPECT_TRUE(pnode->is_application_installed(::file::path("C:\\x\\y\\app.exe"), "t2", strInstalled, "t3", "t4", "t5", "t6"));

   EXPECT_EQ(std::string(strInstalled.c_str()), "installed 1");

   auto pathRecord = pnode->application_installation_folder(::file::path("C:\\x\\y\\app.exe"), "t2", "t3", "t4", "t5", "t6");

   EXPECT_NE(std::string(pathRecord.c_str()).find("appdata"), std::string::npos);

   auto strRecord = slashed(pathRecord);

   EXPECT_NE(strRecord.find("appdata/C/x/y/t2/t3/t4/t5/t6"), std::string::npos) << strRecord;

}


// Without the user's roaming folder the record has no place: it is not written below
// whatever folder the program started in, and none is read from there.
TEST(ApplicationRecords, WithoutARoamingFolderTheLastRunRecordIsNeitherWrittenNorReadRelatively)
{

   node_test::node_fixture fixture;

   fixture.m_pdirectorysystem->m_pathRoamingTest = {};

   auto strGroup = "vestrel_no_roaming_" + std::to_string(::veru::time::now_in_nanoseconds());

   auto strAppId = ::string((strGroup + "/tool").c_str());

   auto pathStartup = fixture.m_psystem->m_pdirectorysystem->startup_current_folder();

   auto pathGroup = std::filesystem::path(pathStartup.c_str()) / strGroup;

   fixture.m_pnode->set_last_run_application_path_file(strAppId);

   bool bWritten = std::filesystem::exists(pathGroup / "tool" / "last_run_path.txt");

   std::filesystem::create_directories(pathGroup / "tool");

   std::ofstream(pathGroup / "tool" / "last_run_path.txt", std::ios::trunc) << "C:\\elsewhere\\stray.exe";

   auto pathRead = fixture.m_pnode->get_last_run_application_path(strAppId);

   auto pathFile = fixture.m_pnode->get_last_run_application_path_file(strAppId);

   std::filesystem::remove_all(pathGroup);

   EXPECT_FALSE(bWritten) << "nothing below the folder the program started in";

   EXPECT_TRUE(pathFile.is_empty()) << pathFile.c_str();

   EXPECT_TRUE(pathRead.is_empty()) << pathRead.c_str();

}


TEST(ApplicationRecords, BinaryPathsOfGroupAndName)
{

   node_test::node_fixture fixture;

   auto pnode = fixture.m_pnode;

   auto pathStatic = pnode->application_binary_path("a-b", "c-d", true);

   auto pathShared = pnode->application_binary_path_by_id("a-b/c-d", false);

   auto strStatic = slashed(pathStatic);

   EXPECT_TRUE(strStatic.ends_with("application/a-b/c-d/binary/static_a_b_c_d.exe")) << strStatic;

   EXPECT_TRUE(::case_insensitive_ends(pathShared, "shared_a_b_c_d.exe")) << pathShared.c_str();

   EXPECT_EQ(thrown_test::thrown_status([&] { pnode->application_binary_path_by_id("ab", true); }), -2);

   EXPECT_EQ(thrown_test::thrown_status([&] { pnode->application_binary_path_by_id("a/b/c", true); }), -2);

   ::string strId("a-b/c");

   EXPECT_EQ(slashed(pnode->application_executable_path(strId)), "C:/veru/time/x64/basis/a_b_c.exe");

}
