#include "node_test_support.h"

#include "../exception/thrown_test_support.h"
#include "veru/exception/error_code.h"
#include "veru/exception/interface_only.h"
#include "veru/platform/node.h"
#include "veru/string_array/path_array.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>


namespace
{


   void set_path_variable(const std::string & str)
   {
#ifdef _WIN32
      ::_putenv_s("PATH", str.c_str());
#else
      ::setenv("PATH", str.c_str(), 1);
#endif
   }


} // namespace


TEST(NodeFacts, NamesOfPlatformsLibrariesAndNamedObjects)
{

   ::platform::node node;

   struct { const char * m_pszIn; const char * m_pszOut; } rowa[] =
   {
      { "AMD64", "x64" }, { "x64", "x64" }, { "Win32", "Win32" }, { "x86", "Win32" }, { "ARM64", "arm64" },
   };

   for (auto & row : rowa)
   {
      EXPECT_EQ(std::string(node.platform_name(row.m_pszIn).c_str()), row.m_pszOut) << row.m_pszIn;
   }

   EXPECT_EQ(std::string(node.local_named_object_name("a.b-c/d").c_str()), "Local\\a_b_c_d");
   EXPECT_EQ(std::string(node.local_named_object_atom_name("a.b", "x.y").c_str()), "Local\\a_b, atom:x.y");
   EXPECT_EQ(std::string(node.global_named_object_name("a.b-c/d").c_str()), "Global\\a_b_c_d");
   EXPECT_EQ(std::string(node.global_named_object_atom_name("a", "b").c_str()), "Global\\a, atom:b");
   EXPECT_EQ(std::string(node.static_library_name("a-b/c").c_str()), "static_a_b_c");
   EXPECT_EQ(std::string(node.configuration_name().c_str()), "release");
   EXPECT_EQ(node.is_release_build(), 1);
   EXPECT_EQ(node.processor_count(), 1) << "the portable node counts one";
   EXPECT_EQ(node.processor_affinity_count(), -1) << "no affinity to tell";
   EXPECT_EQ(std::string(node.build_platform().c_str()), "x64");
   EXPECT_FALSE(node.create_install_mutex(0, "t", "u"));
   EXPECT_FALSE(node.is_wayland()) << "the base node reads no environment";
   EXPECT_EQ(std::string(node.error_code_description(::error_code::from_errno(ENOENT)).c_str()), std::string(std::strerror(ENOENT)));
   EXPECT_EQ(std::string(node.error_code_description(::error_code::from_last_error(2)).c_str()), "") << "only errno codes have a text here";

}


TEST(NodeFacts, WorkerProcessorCountLeavesOneForTheRestAndGivesNoneOfOne)
{

   node_test::process_table_node node;

   struct { int m_iProcessors; int m_iWorkers; } rowa[] = { { 8, 7 }, { 3, 2 }, { 2, 1 }, { 1, 0 } };

   for (auto & row : rowa)
   {
      node.m_iProcessorCount = row.m_iProcessors;
      EXPECT_EQ(node.worker_processor_count(false), row.m_iWorkers) << row.m_iProcessors;
      EXPECT_EQ(node.worker_processor_count(true), row.m_iProcessors) << row.m_iProcessors;
   }

}


TEST(NodeFacts, NanoComponentImplementations)
{

   ::platform::node node;

   EXPECT_EQ(std::string(node.nano_component_implementation("nano_archive").c_str()), "libarchive");
   EXPECT_EQ(std::string(node.nano_component_implementation("nano_http").c_str()), "wininet");
   EXPECT_EQ(std::string(node.nano_component_implementation("nano_user").c_str()), "win32");
   EXPECT_EQ(std::string(node.nano_component_implementation("nano_graphics").c_str()), "");

}


TEST(NodeFacts, ModulePathMatchIgnoresLetterCaseButNotLength)
{

   node_test::process_table_node node;

   node.add_process(10, "C:\\Program\\App.exe");
   node.add_process(11, "c:\\program\\app.exe");
   node.add_process(12, "C:\\Program\\App.exe2");

   auto ia = node.module_path_process_identifiers("C:\\PROGRAM\\APP.EXE");

   ASSERT_EQ(ia.size(), 2);
   EXPECT_EQ(ia[0], 10);
   EXPECT_EQ(ia[1], 11);

   ::file::path_array patha;

   ::int64_array iaAll;

   EXPECT_EQ(node.processes(patha, iaAll), 3);
   EXPECT_TRUE(std::string(patha[2].c_str()).ends_with("App.exe2"));

}


TEST(NodeFacts, ModulesPathsKeepTheFirstSpellingOfEachModule)
{

   node_test::process_table_node node;

   node.add_process(1, "a");
   node.add_process(2, "b");
   node.m_mapModules[1].add("X.dll");
   node.m_mapModules[1].add("y.dll");
   node.m_mapModules[2].add("x.DLL");
   node.m_mapModules[2].add("z.dll");

   auto patha = node.modules_paths();

   ASSERT_EQ(patha.size(), 3);
   EXPECT_EQ(std::string(patha[0].c_str()), "X.dll");
   EXPECT_EQ(std::string(patha[1].c_str()), "y.dll");
   EXPECT_EQ(std::string(patha[2].c_str()), "z.dll");

   ::file::path_array pathaInUse;
   pathaInUse.add(::file::path("w.dll"));
   EXPECT_FALSE(node.are_modules_in_use(pathaInUse));
   pathaInUse.add(::file::path("y.dll"));
   EXPECT_TRUE(node.are_modules_in_use(pathaInUse)) << "one of them is loaded";

   // The layer libraries of an application are looked for in its binary folder.
   EXPECT_FALSE(node.are_layer_libraries_in_use("Halvern", "VestrelPro"));
   node.m_mapModules[2].add((::file::path() / "application" / "Halvern" / "VestrelPro" / "binary" / "aqua.dll").c_str());
   EXPECT_TRUE(node.are_layer_libraries_in_use("Halvern", "VestrelPro")) << "its aqua library is loaded";
   EXPECT_TRUE(node.are_layer_libraries_in_use_2("Halvern", "VestrelPro"));
   EXPECT_FALSE(node.are_layer_libraries_in_use("Halvern", "Other"));

   ::file::path_array pathaProcess;
   ::int64_array iaProcess;
   EXPECT_EQ(node.processes(pathaProcess, iaProcess), 2);
   ASSERT_EQ(pathaProcess.size(), 2);
   EXPECT_EQ(std::string(pathaProcess[0].c_str()), "a") << "index by index, from the first";
   EXPECT_EQ(std::string(pathaProcess[1].c_str()), "b");

}


TEST(NodeFacts, WithoutProcessSupportTheProcessOperationsAndLinksThrowInterfaceOnly)
{

   ::platform::node node;

   EXPECT_THROW(node.process_identifiers(), ::interface_only);
   EXPECT_THROW(node.module_path_process_identifiers("x"), ::interface_only);
   EXPECT_THROW(node.library_file_name("veru"), ::interface_only);
   EXPECT_THROW(node.set_environment_variable("a", "b"), ::interface_only);

   // The two link operations used to hand the call to each other for ever.
   ::string strOutput;
   EXPECT_THROW(node.open_link_with_output("https://example.invalid/", strOutput, "", ""), ::interface_only);
   EXPECT_THROW(node.open_link("https://example.invalid/", "", ""), ::interface_only);

   // And so did the shortcut question between node and context.
   EXPECT_FALSE(node.is_shortcut(::file::path("x.lnk")));
   EXPECT_FALSE(node.folder_has_shortcut(::file::path("a/b/c")));

   EXPECT_EQ(node.current_process_identifier(), -1);
   EXPECT_EQ(std::string(node.character_set_name(77).c_str()), "");
   EXPECT_EQ(std::string(node.expand_environment_variables("%A%").c_str()), "%A%");

}


TEST(NodeFacts, FindInPathSplitsAtThePlatformsSeparator)
{

   node_test::node_fixture fixture;

   std::filesystem::create_directories(fixture.m_folder.m_path / "bin");

   std::ofstream(fixture.m_folder.m_path / "bin" / "tool.exe") << "x";

   auto pszPath = ::getenv("PATH");

   std::string strPathBefore = pszPath ? pszPath : "";

#ifdef _WIN32
   const char * pszSeparator = ";";
#else
   const char * pszSeparator = ":";
#endif

   // On Windows the folders hold drive colons: a split at ":" would find nothing.
   set_path_variable(std::string(fixture.m_folder.path("missing").c_str()) + pszSeparator + fixture.m_folder.path("bin").c_str());

   auto path = fixture.m_pnode->find_in_path("tool.exe");

   auto pathMissing = fixture.m_pnode->find_in_path("absent.exe");

   set_path_variable(strPathBefore);

   EXPECT_EQ(std::string(path.c_str()), std::string((fixture.m_folder.path("bin") / "tool.exe").c_str()));
   EXPECT_EQ(std::string(pathMissing.c_str()), "absent.exe");

}


TEST(NodeFacts, TheSharedFolderIsDiscoveredOnceDeveloperModeIsEnabledOnlyWhenOffAndABrowserLinkIsTheNodesLink)
{

   node_test::process_table_node node;

   EXPECT_TRUE(node.has_shared_folder(0, 0, 0));

   EXPECT_TRUE(node.has_shared_folder(0, 0, 0));

   EXPECT_EQ(node.m_iSharedFolderDiscoveries, 1);

   EXPECT_EQ(node.ensure_developer_mode(), 1);

   EXPECT_EQ(node.m_iDeveloperModeEnables, 1);

   node.m_bDeveloperMode = true;

   EXPECT_EQ(node.ensure_developer_mode(), 21) << "already on";

   EXPECT_EQ(node.m_iDeveloperModeEnables, 1);

   node.open_internet_link_in_browser("https://example.invalid/", "browser", "profile", "target");

   EXPECT_EQ(std::string(node.m_strLinkOpened.c_str()), "https://example.invalid/ profile") << "the browser's link is the node's own link opening";

}
