#include "node_windows/node/node.h"

#include "veru/exception/call_stack.h"
#include "veru/file/path.h"
#include "veru/operating_system/module_path.h"
#include "veru/string_array/path_array.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>


TEST(NodeWindowsProcesses, TheRunningProcessIsListedWithItsExecutableAndModules)
{

   ::node_windows::node node;

   auto iProcess = node.current_process_identifier();

   EXPECT_EQ(iProcess, (long long) ::GetCurrentProcessId());

   auto iaProcess = node.process_identifiers();

   EXPECT_GE(iaProcess.find_first(iProcess), 0);

   auto pathModule = node.process_identifier_module_path(iProcess);

   auto pathOwn = ::operating_system::module_file_path(nullptr);

   EXPECT_EQ(pathModule.length(), pathOwn.length());

   EXPECT_EQ(::string_order_ci(pathModule.c_str(), pathOwn.c_str(), pathModule.length()), 0) << pathModule.c_str() << " / " << pathOwn.c_str();

   auto ia = node.module_path_process_identifiers(pathOwn);

   EXPECT_GE(ia.find_first(iProcess), 0);

   auto patha = node.process_identifier_modules_paths(iProcess);

   EXPECT_GE(patha.size(), 2) << "the executable and at least the kernel's library";

   EXPECT_TRUE(node.process_identifier_module_path(-5).is_empty()) << "no such process";

}


TEST(NodeWindowsProcesses, EnvironmentProcessorsAndNames)
{

   ::node_windows::node node;

   node.set_environment_variable("VESTREL_NODE_TEST", "value 1");

   EXPECT_EQ(std::string(node.get_environment_variable("VESTREL_NODE_TEST").c_str()), "value 1");

   EXPECT_EQ(std::string(node.expand_environment_variables("[%VESTREL_NODE_TEST%]").c_str()), "[value 1]");

   EXPECT_EQ(std::string(node.get_environment_variable("VESTREL_NODE_TEST_UNSET").c_str()), "");

   EXPECT_GE(node.processor_count(), 1);

   EXPECT_EQ(std::string(node.library_file_name("veru").c_str()), "veru.dll");

   EXPECT_EQ(std::string(node.line_end_text().c_str()), "\r\n");

   EXPECT_TRUE(node.is_shortcut(::file::path("C:/x/Shortcut.LNK")));

   EXPECT_FALSE(node.is_shortcut(::file::path("C:/x/lnk")));

   EXPECT_FALSE(node.are_modules_in_use(::file::path_array())) << "an empty list is in no process";

}
