#include "node_windows/shell/itemidlist.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <knownfolders.h>

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <string>


namespace
{


   // COM on the test's thread, as the shell calls need it.
   struct co_scope
   {
      co_scope() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
      ~co_scope() { ::CoUninitialize(); }
   };


   bool is_known_folder_list(const ::itemidlist & itemidlist, const GUID & guid)
   {

      PIDLIST_ABSOLUTE pidl = nullptr;

      if (FAILED(::SHGetKnownFolderIDList(guid, 0, nullptr, &pidl)))
      {

         return false;

      }

      bool bEqual = itemidlist.m_pidl && ::ILIsEqual(pidl, (PCIDLIST_ABSOLUTE) itemidlist.m_pidl);

      ::CoTaskMemFree(pidl);

      return bEqual;

   }


} // namespace


TEST(ItemIdList, SchemesAreCompletedAndNameTheirKnownFolderInAnyCase)
{

   struct
   {
      const char * m_pszText;
      const char * m_pszCompleted;
   } casea[] =
   {
      { "video", "video://" },
      { "video:", "video://" },
      { "video:/", "video://" },
      { "video://x", "video://x" },
      { "C:\\x", "C:\\x" },
      { "", "" },
   };

   for (auto & item : casea)
   {

      EXPECT_STREQ(::itemidlist::complete_scheme(item.m_pszText).c_str(), item.m_pszCompleted) << item.m_pszText;

   }

   auto pentry = ::itemidlist::find_known_folder_scheme("MUSIC");

   ASSERT_NE(pentry, nullptr);

   EXPECT_STREQ(pentry->m_pszScheme, "music://");

   EXPECT_EQ(::itemidlist::find_known_folder_scheme("audio"), nullptr);

}


TEST(ItemIdList, KnownFolderPathsAndDesktopParsesGiveListsThatSplit)
{

   co_scope co;

   ::itemidlist itemidlistPictures("image://");

   EXPECT_TRUE(is_known_folder_list(itemidlistPictures, FOLDERID_Pictures)) << "the known folder's own list";

   ::itemidlist itemidlistDownloads;

   EXPECT_TRUE(itemidlistDownloads.assign_from_path("Download://"));

   EXPECT_TRUE(is_known_folder_list(itemidlistDownloads, FOLDERID_Downloads)) << "the scheme in other letter case";

   ::itemidlist itemidlistDesktop("desktop://");

   ASSERT_NE(itemidlistDesktop.m_pidl, nullptr);

   EXPECT_EQ(itemidlistDesktop.item_count(), 0) << "the desktop's empty list";

   EXPECT_EQ(itemidlistDesktop.parent_list().m_pidl, nullptr);

   auto path = std::filesystem::temp_directory_path() / ("itemidlist_" + std::to_string(::veru::time::now_in_nanoseconds()));

   std::filesystem::create_directories(path);

   ::itemidlist itemidlistFolder((const char *) path.u8string().c_str());

   auto iCount = itemidlistFolder.item_count();

   ASSERT_GE(iCount, 2) << "a folder below a drive";

   EXPECT_EQ(itemidlistFolder.parent_list().item_count(), iCount - 1);

   auto itemidlistLast = itemidlistFolder.suffix_list(iCount - 1);

   EXPECT_EQ(itemidlistLast.item_count(), 1);

   auto itemidlistEmpty = itemidlistLast.parent_list();

   ASSERT_NE(itemidlistEmpty.m_pidl, nullptr) << "one item's parent is the empty list";

   EXPECT_EQ(itemidlistEmpty.item_count(), 0);

   ASSERT_NE(itemidlistFolder.suffix_list(iCount).m_pidl, nullptr);

   EXPECT_EQ(itemidlistFolder.suffix_list(iCount).item_count(), 0);

   EXPECT_EQ(itemidlistFolder.suffix_list(iCount + 1).m_pidl, nullptr);

   EXPECT_EQ(itemidlistFolder.suffix_list(-1).m_pidl, nullptr);

   ::itemidlist itemidlistCopy;

   itemidlistCopy.assign_copy(itemidlistFolder);

   EXPECT_TRUE(::ILIsEqual((PCIDLIST_ABSOLUTE) itemidlistCopy.m_pidl, (PCIDLIST_ABSOLUTE) itemidlistFolder.m_pidl));

   EXPECT_NE(itemidlistCopy.m_pidl, itemidlistFolder.m_pidl);

   ::itemidlist itemidlistMissing;

   EXPECT_FALSE(itemidlistMissing.assign_from_path("Q:\\no\\such\\drive"));

   EXPECT_EQ(itemidlistMissing.m_pidl, nullptr);

   std::filesystem::remove_all(path);

}


TEST(ItemIdList, ShellAnswersBecomeTextByTheirKind)
{

   STRRET strret{};

   strret.uType = STRRET_CSTR;

   std::strcpy(strret.cStr, "held");

   EXPECT_STREQ(::itemidlist::strret_to_string(strret, nullptr).c_str(), "held");

   char szItem[] = "\x08\x00xyname";

   strret.uType = STRRET_OFFSET;

   strret.uOffset = 4;

   EXPECT_STREQ(::itemidlist::strret_to_string(strret, szItem).c_str(), "name");

   strret.uType = STRRET_WSTR;

   strret.pOleStr = (LPWSTR) ::CoTaskMemAlloc(4 * sizeof(wchar_t));

   std::wcscpy(strret.pOleStr, L"h\u00e9");

   EXPECT_STREQ(::itemidlist::strret_to_string(strret, nullptr).c_str(), "h\xC3\xA9");

   void * p = strret.pOleStr;

   ::itemidlist::co_task_memory_free(p);

   EXPECT_EQ(p, nullptr);

   EXPECT_NO_THROW(::itemidlist::co_task_memory_free(p)) << "a second free does nothing";

   strret.uType = 7;

   EXPECT_TRUE(::itemidlist::strret_to_string(strret, nullptr).is_empty());

}
