#include "node_windows/shell/shell_export.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>


TEST(ShellExport, ItemIdListOfAnExistingFolderAndOfAMissingDrive)
{

   auto path = std::filesystem::temp_directory_path() / ("shell_export_" + std::to_string(::veru::time::now_in_nanoseconds()));

   std::filesystem::create_directories(path);

   auto pitemidlist = GetItemIdListFromPath(path.wstring().c_str());

   EXPECT_NE(pitemidlist, nullptr);

   ::CoTaskMemFree(pitemidlist);

   EXPECT_EQ(GetItemIdListFromPath(L"Q:\\no\\such\\drive"), nullptr);

   EXPECT_NO_THROW(shell_notify_folder_change(path.wstring().c_str()));

   EXPECT_NO_THROW(shell_notify_folder_change(L"Q:\\no\\such\\drive"));

   std::filesystem::remove_all(path);

}


TEST(ShellExport, OrdinalsOneToFourResolveAndThreeAndFourShareTheirCode)
{

   auto hmodule = ::GetModuleHandleW(nullptr);

   FARPROC pfna[5] = {};

   for (int iOrdinal = 1; iOrdinal <= 4; iOrdinal++)
   {

      pfna[iOrdinal] = ::GetProcAddress(hmodule, MAKEINTRESOURCEA(iOrdinal));

      EXPECT_NE(pfna[iOrdinal], nullptr) << "ordinal " << iOrdinal;

   }

   EXPECT_EQ((void *) pfna[1], (void *) &GetItemIdListFromPath);

   EXPECT_EQ(pfna[3], pfna[4]);

   EXPECT_NE(pfna[2], pfna[3]);

}
