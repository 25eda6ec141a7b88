#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>


// Another test program run at the same time asks for the same name: the folder it already
// holds (here one of the bare name, with its file) is neither taken nor removed. The name is
// this run's own, so that two runs of this test do not meet either.
TEST(TestSupportFolder, AFolderAnotherRunHoldsUnderTheSameNameIsLeftAlone)
{

   const auto strName = "vestrel_support_folder_" + std::to_string(::os_thread::current_process_id());

   auto pathOther = std::filesystem::temp_directory_path() / strName;

   std::filesystem::create_directories(pathOther);

   std::ofstream(pathOther / "theirs.txt") << "another run's file";

   {

      ::led_design_test::temporary_folder folder(strName.c_str());

      EXPECT_NE(folder.m_path, pathOther);

      EXPECT_TRUE(std::filesystem::is_directory(folder.m_path));

      EXPECT_EQ(folder.m_path.filename().string(), strName + "_" + std::to_string(::os_thread::current_process_id()));

   }

   EXPECT_TRUE(std::filesystem::exists(pathOther / "theirs.txt"));

   std::filesystem::remove_all(pathOther);

}
