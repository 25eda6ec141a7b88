#include "apex_windows/node/node.h"
#include "../../node_windows/node/child_program.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>


namespace
{


   // A fresh folder for the links, and the shell's menu helper kept from every link saved
   // meanwhile (a saved link starts it, and it may write menu entries outside the prefix).
   class shortcut_scratch
   {
   public:


      std::filesystem::path m_path;
      std::wstring m_wstrOverrides;
      bool m_bOverrides = false;


      shortcut_scratch() :
         m_path(std::filesystem::temp_directory_path() / ("shortcuts_" + std::to_string(::veru::time::now_in_nanoseconds())))
      {

         std::filesystem::create_directories(m_path);

         wchar_t wsz[4096] = {};

         m_bOverrides = ::GetEnvironmentVariableW(L"WINEDLLOVERRIDES", wsz, 4096) > 0;

         m_wstrOverrides = wsz;

         ::SetEnvironmentVariableW(L"WINEDLLOVERRIDES", (m_wstrOverrides.empty() ? std::wstring(L"winemenubuilder.exe=d") : m_wstrOverrides + L";winemenubuilder.exe=d").c_str());

      }


      ~shortcut_scratch()
      {

         ::SetEnvironmentVariableW(L"WINEDLLOVERRIDES", m_bOverrides ? m_wstrOverrides.c_str() : nullptr);

         std::error_code errorcode;

         std::filesystem::remove_all(m_path, errorcode);

      }


      ::file::path path(const char * pszName) const
      {

         return ::file::path((const char *) (m_path / pszName).u8string().c_str());

      }


   };


   std::string comparable_path(const ::string & str)
   {

      std::string strPath(str.c_str());

      std::replace(strPath.begin(), strPath.end(), '/', '\\');

      std::transform(strPath.begin(), strPath.end(), strPath.begin(), [](char ch) { return (char) ::tolower((unsigned char) ch); });

      return strPath;

   }


} // namespace


TEST(ApexWindowsShortcuts, TheLinkPathEndsInLnkInAnyLetterCase)
{

   struct case_t { const char * m_pszLink; const char * m_pszFile; };

   const case_t cases[] =
   {
      { "C:/links/a", "C:/links/a.lnk" },
      { "C:/links/B.LNK", "C:/links/B.LNK" },
      { "C:/links/c.Lnk", "C:/links/c.Lnk" },
      { "C:/links/d.lnk.txt", "C:/links/d.lnk.txt.lnk" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::apex_windows::shortcut_link_path(c.m_pszLink).c_str(), ::file::path(c.m_pszFile).c_str()) << c.m_pszLink;

   }

}


TEST(ApexWindowsShortcuts, ALinkWrittenReadsBackItsTargetAndIcon)
{

   shortcut_scratch scratch;

   ::apex_windows::node node;

   auto pathTarget = ::file::path(::string(child_program::path().c_str()));

   node.create_shortcut(pathTarget, scratch.path("sub/a"), "Link for a", pathTarget, -128);

   EXPECT_TRUE(std::filesystem::exists(scratch.m_path / "sub" / "a.lnk")) << "the folder made, the extension added";

   ::file::path pathRead;

   ASSERT_TRUE(node.get_shortcut_target(pathRead, scratch.path("sub/a")));

   EXPECT_EQ(comparable_path(pathRead), comparable_path(node.native_path(pathTarget)));

   ::file::path pathIcon;

   int iIcon = 0;

   ASSERT_TRUE(node.get_shortcut_icon(pathIcon, iIcon, scratch.path("sub/a.lnk")));

   EXPECT_EQ(comparable_path(pathIcon), comparable_path(node.native_path(pathTarget)));

   EXPECT_EQ(iIcon, -128);

   node.create_shortcut(pathTarget, scratch.path("B.LNK"), "upper", "", 0);

   EXPECT_TRUE(std::filesystem::exists(scratch.m_path / "B.LNK"));

   EXPECT_FALSE(std::filesystem::exists(scratch.m_path / "B.LNK.lnk")) << "an upper-case extension is kept";

   ::file::path pathNoIcon = "kept";

   iIcon = 7;

   ASSERT_TRUE(node.get_shortcut_icon(pathNoIcon, iIcon, scratch.path("B.LNK")));

   EXPECT_TRUE(pathNoIcon.is_empty()) << "no icon location written: " << pathNoIcon.c_str();

}


TEST(ApexWindowsShortcuts, AMissingLinkAnswersFalseAndAFolderThatCannotHoldOneThrows)
{

   shortcut_scratch scratch;

   ::apex_windows::node node;

   ::file::path pathTarget = "kept";

   EXPECT_FALSE(node.get_shortcut_target(pathTarget, scratch.path("missing")));

   EXPECT_STREQ(pathTarget.c_str(), "kept") << "the output is left alone";

   int iIcon = 3;

   EXPECT_FALSE(node.get_shortcut_icon(pathTarget, iIcon, scratch.path("missing.lnk")));

   EXPECT_EQ(iIcon, 3);

   // A folder standing where the link file would go: the save fails.
   std::filesystem::create_directories(scratch.m_path / "taken.lnk");

   EXPECT_THROW(node.create_shortcut("C:/windows/notepad.exe", scratch.path("taken"), "", "", 0), ::exception);

}
