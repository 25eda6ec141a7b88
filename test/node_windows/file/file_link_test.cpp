#include "node_windows/file/file_link.h"
#include "node_windows/shell/itemidlist.h"
#include "node_windows/file/path_system.h"
#include "veru/exception/exception.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <filesystem>
#include <fstream>
#include <string>


namespace
{


   // A fresh folder of the test's own, removed at the end.
   class link_folder
   {
   public:


      std::filesystem::path m_path;


      link_folder() :
         m_path(std::filesystem::temp_directory_path() / ("file_link_test_" + std::to_string(::veru::time::now_in_nanoseconds())))
      {

         std::filesystem::create_directories(m_path);

      }

      ~link_folder()
      {

         std::error_code errorcode;

         std::filesystem::remove_all(m_path, errorcode);

      }


      std::wstring wide(const wchar_t * pwszName) const { return (m_path / pwszName).wstring(); }

      std::string utf8(const wchar_t * pwszName) const { return (const char *) (m_path / pwszName).u8string().c_str(); }

      void touch(const wchar_t * pwszName) const { std::ofstream(m_path / pwszName) << "x"; }


   };


   // Written with the shell's own link object, as a user's shortcut would be.
   void write_fixture_link(const link_folder & folder, const wchar_t * pwszName, const wchar_t * pwszArguments = L"-x")
   {

      ASSERT_TRUE(::operating_system::initialize_single_threaded_apartment());

      IShellLinkW * pshelllink = nullptr;

      ASSERT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **) &pshelllink)));

      pshelllink->SetPath(folder.wide(L"app.exe").c_str());

      pshelllink->SetArguments(pwszArguments);

      pshelllink->SetWorkingDirectory(folder.m_path.wstring().c_str());

      pshelllink->SetIconLocation(folder.wide(L"i.ico").c_str(), 2);

      IPersistFile * ppersistfile = nullptr;

      ASSERT_TRUE(SUCCEEDED(pshelllink->QueryInterface(IID_IPersistFile, (void **) &ppersistfile)));

      ASSERT_TRUE(SUCCEEDED(ppersistfile->Save(folder.wide(pwszName).c_str(), TRUE)));

      ppersistfile->Release();

      pshelllink->Release();

   }


   ::pointer < ::veru_windows::file_link > new_windows_link()
   {

      return ::pointer < ::veru_windows::file_link >::adopt(new ::veru_windows::file_link());

   }


   bool same_file(const ::file::path & path, const std::string & str)
   {

      return file_path_is_same(path, str.c_str());

   }


} // namespace


TEST(FileLink, PlainFileIsNoShellLink)
{

   link_folder folder;

   folder.touch(L"plain.txt");

   folder.touch(L"app.exe");

   write_fixture_link(folder, L"app.lnk");

   auto plink = new_windows_link();

   // Opened as a link first: the plain file's open must not keep that link's object.
   plink->load_link(folder.utf8(L"app.lnk").c_str(), ::file::e_link_all);

   ASSERT_NE(plink->m_pshelllink, nullptr);

   auto pshelllinkFormer = plink->m_pshelllink;

   pshelllinkFormer->AddRef();

   plink->load_link(folder.utf8(L"plain.txt").c_str(), ::file::e_link_all);

   EXPECT_EQ(pshelllinkFormer->Release(), 0u) << "the earlier open's object is released";

   EXPECT_EQ(plink->m_elink, 0u);

   EXPECT_TRUE(plink->m_pathTarget.is_empty());

   EXPECT_TRUE(plink->m_pathIcon.is_empty());

   EXPECT_EQ(plink->m_pshelllink, nullptr) << "no shell link object for a plain file";

   EXPECT_THROW(plink->save_link(::file::path()), ::exception) << "nothing opened to save over the plain file";

   EXPECT_EQ(std::filesystem::file_size(folder.m_path / L"plain.txt"), 1u) << "the plain file is left as it was";

}


TEST(FileLink, OpenReadsOnlyTheRequestedParts)
{

   link_folder folder;

   folder.touch(L"app.exe");

   folder.touch(L"i.ico");

   write_fixture_link(folder, L"app.lnk");

   auto plink = new_windows_link();

   plink->load_link(folder.utf8(L"app.lnk").c_str(), ::file::e_link_arguments);

   EXPECT_EQ(plink->m_elink, (unsigned int) ::file::e_link_arguments);

   EXPECT_STREQ(plink->m_strArguments.c_str(), "-x");

   EXPECT_TRUE(plink->m_pathTarget.is_empty());

   plink->load_link(folder.utf8(L"app.lnk").c_str(), ::file::e_link_all);

   EXPECT_EQ(plink->m_elink, (unsigned int) ::file::e_link_all);

   EXPECT_TRUE(same_file(plink->m_pathTarget, folder.utf8(L"app.exe"))) << plink->m_pathTarget.c_str();

   EXPECT_TRUE(same_file(plink->m_pathFolder, folder.utf8(L""))) << plink->m_pathFolder.c_str();

   EXPECT_TRUE(same_file(plink->m_pathIcon, folder.utf8(L"i.ico"))) << plink->m_pathIcon.c_str();

   EXPECT_EQ(plink->m_iIcon, 2);

   // A part is read into 2080 units, its NUL among them: a longer one is cut.
   const std::wstring wstrLong(3000, L'a');

   write_fixture_link(folder, L"long.lnk", wstrLong.c_str());

   plink->load_link(folder.utf8(L"long.lnk").c_str(), ::file::e_link_arguments);

   EXPECT_EQ(plink->m_strArguments.length(), 2079);

   auto pshelllinkLast = plink->m_pshelllink;

   ASSERT_NE(pshelllinkLast, nullptr);

   pshelllinkLast->AddRef();

   plink.release();

   EXPECT_EQ(pshelllinkLast->Release(), 0u) << "the link's end releases its object";

}


TEST(FileLink, ReadOnlyLinkFileStillOpens)
{

   link_folder folder;

   folder.touch(L"app.exe");

   write_fixture_link(folder, L"ro.lnk");

   ASSERT_TRUE(::SetFileAttributesW(folder.wide(L"ro.lnk").c_str(), FILE_ATTRIBUTE_READONLY));

   auto plink = new_windows_link();

   plink->load_link(folder.utf8(L"ro.lnk").c_str(), ::file::e_link_arguments);

   EXPECT_STREQ(plink->m_strArguments.c_str(), "-x");

   ::SetFileAttributesW(folder.wide(L"ro.lnk").c_str(), FILE_ATTRIBUTE_NORMAL);

}


TEST(FileLink, WriteNeedsAnOpenAndSavesOverTheOpenedFile)
{

   link_folder folder;

   folder.touch(L"app.exe");

   folder.touch(L"other.exe");

   folder.touch(L"i.ico");

   write_fixture_link(folder, L"app.lnk");

   auto plinkUnopened = new_windows_link();

   EXPECT_THROW(plinkUnopened->save_link(folder.utf8(L"x.lnk").c_str()), ::exception);

   auto plink = new_windows_link();

   plink->load_link(folder.utf8(L"app.lnk").c_str(), ::file::e_link_all);

   plink->m_pathTarget = folder.utf8(L"other.exe").c_str();

   plink->m_pathIcon.clear();

   EXPECT_EQ(plink->save_link(::file::path()) & ::file::e_link_target, (unsigned int) ::file::e_link_target);

   auto plinkBack = new_windows_link();

   plinkBack->load_link(folder.utf8(L"app.lnk").c_str(), ::file::e_link_all);

   EXPECT_TRUE(same_file(plinkBack->m_pathTarget, folder.utf8(L"other.exe"))) << plinkBack->m_pathTarget.c_str();

   EXPECT_TRUE(plinkBack->m_pathIcon.is_empty()) << "an empty icon path clears the icon location: " << plinkBack->m_pathIcon.c_str();

   EXPECT_STREQ(plinkBack->m_strArguments.c_str(), "-x") << "the arguments are kept";

}


TEST(FileLink, PathSystemResolvesLnkNamesOnly)
{

   link_folder folder;

   folder.touch(L"app.exe");

   write_fixture_link(folder, L"a.LNK");

   folder.touch(L"a.lnk.txt");

   auto ppathsystem = ::pointer < ::veru_windows::path_system >::adopt(new ::veru_windows::path_system());

   auto plink = ppathsystem->resolve_link(folder.utf8(L"a.LNK").c_str(), ::file::e_link_all);

   ASSERT_TRUE(plink);

   EXPECT_NE(plink->m_elink & ::file::e_link_target, 0u);

   EXPECT_FALSE(ppathsystem->resolve_link(folder.utf8(L"a.lnk.txt").c_str(), ::file::e_link_all));

}


TEST(FileLink, ALinkPathCarryingAnItemIdListIsAskedByItAndReceivesTheTargetsList)
{

   link_folder folder;

   folder.touch(L"app.exe");

   folder.touch(L"i.ico");

   write_fixture_link(folder, L"app.lnk");

   auto pitemidlist = ::pointer < ::itemidlist >::adopt(new ::itemidlist());

   ASSERT_TRUE(pitemidlist->assign_from_path(folder.utf8(L"app.lnk").c_str()));

   auto pidlLink = pitemidlist->m_pidl;

   ::file::path pathLink(folder.utf8(L"app.lnk").c_str());

   pathLink.m_pparticle = pitemidlist;

   auto plink = new_windows_link();

   plink->load_link(pathLink, ::file::e_link_all);

   EXPECT_EQ(plink->m_elink, (unsigned int) ::file::e_link_all);

   ASSERT_NE(pitemidlist->m_pidl, nullptr);
   EXPECT_NE(pitemidlist->m_pidl, pidlLink);

   wchar_t wszTarget[MAX_PATH] = {};

   ASSERT_TRUE(::SHGetPathFromIDListW((LPCITEMIDLIST) pitemidlist->m_pidl, wszTarget));

   EXPECT_TRUE(same_file(::file::path(::string(wszTarget)), folder.utf8(L"app.exe"))) << ::string(wszTarget).c_str();

   // A list that names no link makes the path no link, whatever its text says.
   auto pitemidlistFolder = ::pointer < ::itemidlist >::adopt(new ::itemidlist());

   ASSERT_TRUE(pitemidlistFolder->assign_from_path(folder.utf8(L"").c_str()));

   EXPECT_FALSE(::itemidlist().assign_from_path("Q:\\no drive\\x"));

   pathLink.m_pparticle = pitemidlistFolder;

   plink->load_link(pathLink, ::file::e_link_all);

   EXPECT_EQ(plink->m_elink, 0u);

}
