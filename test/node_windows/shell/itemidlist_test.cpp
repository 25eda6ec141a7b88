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


   // Counts the frees of one allocation of the COM task memory.
   class free_spy :
      public IMallocSpy
   {
   public:


      void * m_pWatched;
      int m_iFrees = 0;


      explicit free_spy(void * pWatched) : m_pWatched(pWatched) {}

      HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void ** ppv) override
      {
         *ppv = (riid == IID_IUnknown || riid == IID_IMallocSpy) ? this : nullptr;
         return *ppv ? S_OK : E_NOINTERFACE;
      }

      ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
      ULONG STDMETHODCALLTYPE Release() override { return 1; }
      SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T cb) override { return cb; }
      void * STDMETHODCALLTYPE PostAlloc(void * p) override { return p; }

      void * STDMETHODCALLTYPE PreFree(void * p, BOOL) override
      {
         m_iFrees += p == m_pWatched ? 1 : 0;
         return p;
      }

      void STDMETHODCALLTYPE PostFree(BOOL) override {}

      SIZE_T STDMETHODCALLTYPE PreRealloc(void * p, SIZE_T cb, void ** ppNew, BOOL) override
      {
         *ppNew = p;
         return cb;
      }

      void * STDMETHODCALLTYPE PostRealloc(void * p, BOOL) override { return p; }
      void * STDMETHODCALLTYPE PreGetSize(void * p, BOOL) override { return p; }
      SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T cb, BOOL) override { return cb; }
      void * STDMETHODCALLTYPE PreDidAlloc(void * p, BOOL) override { return p; }
      int STDMETHODCALLTYPE PostDidAlloc(void *, BOOL, int iActual) override { return iActual; }
      void STDMETHODCALLTYPE PreHeapMinimize() override {}
      void STDMETHODCALLTYPE PostHeapMinimize() override {}


   };


   std::wstring known_folder_path(const GUID & guid)
   {

      PWSTR pwsz = nullptr;

      std::wstring wstr;

      if (SUCCEEDED(::SHGetKnownFolderPath(guid, 0, nullptr, &pwsz)))
      {

         wstr = pwsz;

      }

      ::CoTaskMemFree(pwsz);

      return wstr;

   }


   std::wstring list_path(const ::itemidlist & itemidlist)
   {

      wchar_t wsz[MAX_PATH] = {};

      return itemidlist.m_pidl && ::SHGetPathFromIDListW((PCIDLIST_ABSOLUTE) itemidlist.m_pidl, wsz) ? std::wstring(wsz) : std::wstring();

   }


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

   ::itemidlist itemidlistCloned(itemidlistFolder.m_pidl, false);

   EXPECT_TRUE(::ILIsEqual((PCIDLIST_ABSOLUTE) itemidlistCloned.m_pidl, (PCIDLIST_ABSOLUTE) itemidlistFolder.m_pidl)) << "not owned: a copy of it";

   EXPECT_NE(itemidlistCloned.m_pidl, itemidlistFolder.m_pidl);

   auto pidlOwned = ::ILClone((PCUIDLIST_RELATIVE) itemidlistFolder.m_pidl);

   ::itemidlist itemidlistOwning(pidlOwned, true);

   EXPECT_EQ(itemidlistOwning.m_pidl, (void *) pidlOwned) << "owned: the list itself";

   // A list the object frees is no block of the task allocator any more.
   IMalloc * pmalloc = nullptr;

   ASSERT_TRUE(SUCCEEDED(::CoGetMalloc(1, &pmalloc)));

   void * pidlReplaced = itemidlistCloned.m_pidl;

   ASSERT_EQ(pmalloc->DidAlloc(pidlReplaced), 1);

   itemidlistCloned.assign_copy(itemidlistFolder);

   EXPECT_EQ(pmalloc->DidAlloc(pidlReplaced), 0) << "the replaced list is freed";

   void * pidlEnded = nullptr;

   {

      ::itemidlist itemidlistEnding(itemidlistFolder.m_pidl, false);

      pidlEnded = itemidlistEnding.m_pidl;

   }

   EXPECT_EQ(pmalloc->DidAlloc(pidlEnded), 0) << "the list is freed with its object";

   pmalloc->Release();

   ::itemidlist itemidlistMissing;

   EXPECT_FALSE(itemidlistMissing.assign_from_path("Q:\\no\\such\\drive"));

   EXPECT_EQ(itemidlistMissing.m_pidl, nullptr);

   std::filesystem::remove_all(path);

}


TEST(ItemIdList, TheTextAfterASchemeNamesAPlaceInsideItsKnownFolder)
{

   co_scope co;

   auto wstrDocuments = known_folder_path(FOLDERID_Documents);

   ASSERT_FALSE(wstrDocuments.empty());

   auto strName = "itemidlist_" + std::to_string(::veru::time::now_in_nanoseconds());

   auto path = std::filesystem::path(wstrDocuments) / strName / "inner";

   std::filesystem::create_directories(path);

   ::itemidlist itemidlistInner;

   EXPECT_TRUE(itemidlistInner.assign_from_path(("document://" + strName + "/inner").c_str()));

   EXPECT_EQ(list_path(itemidlistInner), wstrDocuments + L"\\" + std::wstring(strName.begin(), strName.end()) + L"\\inner");

   std::filesystem::remove_all(std::filesystem::path(wstrDocuments) / strName);

}


TEST(ItemIdList, ARestThatWouldLeaveTheKnownFolderIsRefused)
{

   co_scope co;

   std::string strNested;

   for (int i = 0; i < 20000; i++)
   {

      strNested += "download://";

   }

   strNested += "x";

   // A sibling of Pictures that exists, so only the refusal keeps ".." from reaching it.
   auto wstrDocuments = known_folder_path(FOLDERID_Documents);

   auto strDocumentsLeaf = std::filesystem::path(wstrDocuments).filename().string();

   ASSERT_FALSE(strDocumentsLeaf.empty());

   const std::string straPath[] =
   {
      "image://..\\" + strDocumentsLeaf,
      "image://./../" + strDocumentsLeaf,
      "download://C:\\windows",
      "download://C:/windows",
      "image://..\\x",
      "image://a/../../x",
      "music://\\\\server\\share",
      "video:///x",
      "download://document://x",
      strNested,
   };

   for (auto & strPath : straPath)
   {

      ::itemidlist itemidlist;

      EXPECT_EQ(itemidlist.parse_path(strPath.c_str()), E_INVALIDARG) << strPath.substr(0, 40) << ": refused, not merely not found";

      EXPECT_FALSE(itemidlist.assign_from_path(strPath.c_str())) << strPath.substr(0, 40);

      EXPECT_EQ(itemidlist.m_pidl, nullptr) << strPath.substr(0, 40);

   }

}


TEST(ItemIdList, ShellAnswersBecomeTextByTheirKind)
{

   co_scope co;

   STRRET strret{};

   strret.uType = STRRET_CSTR;

   std::strcpy(strret.cStr, "held");

   EXPECT_STREQ(::itemidlist::strret_to_string(strret, nullptr).c_str(), "held");

   strret.uType = STRRET_OFFSET;

   // Item ids of 8 and of 6 bytes (their first two bytes), the texts beyond them another item's.
   char szItem[] = "\x08\x00xyname";
   char szShort[] = "\x06\x00xyna\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00far";

   struct
   {
      const char * m_pszItem;
      unsigned int m_uOffset;
      const char * m_pszText;
   } casea[] =
   {
      { szItem, 4, "name" },
      { szShort, 4, "na" },
      { szShort, 5, "a" },
      { szShort, 6, "" },
      { szShort, 20, "" },
      { nullptr, 0, "" },
   };

   for (auto & c : casea)
   {

      strret.uOffset = c.m_uOffset;

      EXPECT_STREQ(::itemidlist::strret_to_string(strret, c.m_pszItem).c_str(), c.m_pszText) << "offset " << c.m_uOffset << (c.m_pszItem ? "" : " of no item");

   }

   strret.uType = STRRET_WSTR;

   strret.pOleStr = (LPWSTR) ::CoTaskMemAlloc(4 * sizeof(wchar_t));

   std::wcscpy(strret.pOleStr, L"h\u00e9");

   void * pWide = strret.pOleStr;

   free_spy spy(pWide);

   ASSERT_EQ(::CoRegisterMallocSpy(&spy), S_OK);

   EXPECT_STREQ(::itemidlist::strret_to_string(strret, nullptr).c_str(), "h\xC3\xA9");

   ::CoRevokeMallocSpy();

   EXPECT_EQ(spy.m_iFrees, 1) << "the shell's wide text is freed once, after it was read";

   EXPECT_EQ(strret.pOleStr, nullptr);

   void * p = ::CoTaskMemAlloc(8);

   ::itemidlist::co_task_memory_free(p);

   EXPECT_EQ(p, nullptr);

   EXPECT_NO_THROW(::itemidlist::co_task_memory_free(p)) << "a second free does nothing";

   strret.uType = 7;

   EXPECT_TRUE(::itemidlist::strret_to_string(strret, nullptr).is_empty());

}
