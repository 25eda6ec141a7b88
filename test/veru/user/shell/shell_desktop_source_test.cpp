#include "../../file/temporary_folder.h"
#include "../../image/image_context_test_support.h"

#include "veru/image/image_drawing.h"
#include "veru/image/image_list.h"
#include "veru/platform/node.h"
#include "veru/user/shell/shell.h"
#include "veru/user/shell/shell_icon_reference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>


namespace
{


   constexpr int DESKTOP_TEST_NOT_YET = (int) 0x80000000;


   // The node's desktop answers from tables; empty where a table has nothing.
   class desktop_answer_node :
      public ::platform::node
   {
   public:


      std::map < int, std::string > m_mapiconpath;
      std::string m_strType;
      std::map < int, ::pointer < ::image::image > > m_maptypeimage;
      std::map < int, ::pointer < ::image::image > > m_mappathimage;
      std::vector < std::string > m_straPathAsked;


      ::string get_file_icon_path(const ::file::path &, int iSize) override
      {
         auto it = m_mapiconpath.find(iSize);
         return it == m_mapiconpath.end() ? ::string() : ::string(it->second.c_str());
      }

      ::string get_file_content_type(const ::file::path &) override { return m_strType.c_str(); }

      ::pointer < ::image::image > get_file_type_image(const ::string & strType, int iSize) override
      {
         auto it = m_maptypeimage.find(iSize);
         return strType == m_strType.c_str() && it != m_maptypeimage.end() ? it->second : nullptr;
      }

      ::pointer < ::image::image > get_path_image(const ::file::path & path, int iSize) override
      {
         m_straPathAsked.push_back(((::string) path).c_str());
         auto it = m_mappathimage.find(iSize);
         return it == m_mappathimage.end() ? nullptr : it->second;
      }


   };


   // The base decision with real lists and real file reading; pictures come from a table of
   // paths, and what each size was given is recorded.
   class desktop_shell :
      public ::user::shell
   {
   public:


      std::map < std::string, ::pointer < ::image::image > > m_mappicture;
      std::vector < std::string > m_straLoaded;
      std::map < int, ::pointer < ::image::image > > m_mapset;
      int m_iUrlAsked = 0;


      using ::user::shell::compute_key;


      ::file::path resource_icon_folder() override { return ::file::path("/resource/icons"); }

      ::pointer < ::image::image > load_picture(const ::file::path & path) override
      {
         m_straLoaded.push_back(((::string) path).c_str());
         auto it = m_mappicture.find(((::string) path).c_str());
         return it == m_mappicture.end() ? nullptr : it->second;
      }

      void set_image(int iImage, int iSize, const ::image::image_drawing & imagedrawing) override
      {
         m_mapset[iSize] = dynamic_cast < ::image::image * >(imagedrawing.m_pimagesource.get());
         ::user::shell::set_image(iImage, iSize, imagedrawing);
      }

      bool get_url_image(image_request * prequest) override
      {
         m_iUrlAsked++;
         return ::user::shell::get_url_image(prequest);
      }

      bool has_key(const char * pszPath, const char * pszExtension = "", int iVariant = 0)
      {
         ::user::shell::image_key key;
         key.m_strPath = pszPath;
         key.m_strExtension = pszExtension;
         key.m_iVariant = iVariant;
         key.m_iIcon = 0;
         int iImage = 0;
         return m_mapimage.lookup(key, iImage);
      }


   };


   class desktop_fixture
   {
   public:


      image_context_test::fixture m_fixture;
      temporary_folder m_folder{ "vestrel_desktop_icons_" };
      ::pointer < desktop_answer_node > m_pnode = ::pointer < desktop_answer_node >::adopt(new desktop_answer_node());
      ::pointer < desktop_shell > m_pshell = ::pointer < desktop_shell >::adopt(new desktop_shell());


      explicit desktop_fixture(unsigned char edesktopicon)
      {
         m_fixture.m_psystem->m_pnode = m_pnode;
         // Pictures of another size are redrawn in images the system's picture service makes.
         m_fixture.m_psystem->m_pimagecontext = m_fixture.m_pcontext;
         m_pshell->::object::initialize(m_fixture.m_psystem.get());
         m_pshell->m_edesktopicon = edesktopicon;
         m_pshell->reset_image_lists();
      }

      ~desktop_fixture()
      {
         m_fixture.m_psystem->m_pnode.release();
         m_fixture.m_psystem->m_pimagecontext.release();
      }

      desktop_fixture(const desktop_fixture &) = delete;
      desktop_fixture & operator = (const desktop_fixture &) = delete;

      ::pointer < ::image::image > picture(int iSize) { return m_fixture.image_of(iSize, iSize, 0xFF102030u); }

      // The worker's whole step for one key: decision, restored key, result stored.
      int compute(const ::string & strPath, int iVariant = 0)
      {
         ::user::shell::image_request request;
         request.m_key.m_strPath = strPath;
         request.m_key.m_iIcon = 0;
         request.m_key.m_iVariant = iVariant;
         m_pshell->compute_key(&request);
         return request.m_iImage;
      }

      bool cached(const ::string & strPath)
      {
         ::user::shell::image_key key;
         key.m_strPath = strPath;
         key.m_iIcon = 0;
         int iImage = 0;
         return m_pshell->m_mapimage.lookup(key, iImage);
      }

      ::string entry(const char * pszName, const std::string & strText)
      {
         m_folder.write(pszName, strText);
         return (::string) m_folder.path(pszName);
      }


   };


} // namespace


TEST(ShellIconReference, OnlyLocalAbsolutePathsAndPlainThemeNamesAreRead)
{

   struct case_t { const char * pszReference; ::user::enum_icon_reference ekind; };

   const case_t cases[] =
   {
      { "/usr/share/icons/a.png", ::user::e_icon_reference_local_path },
      { "C:\\icons\\a.png", ::user::e_icon_reference_local_path },
      { "c:/icons/a.png", ::user::e_icon_reference_local_path },
      { "text-editor", ::user::e_icon_reference_theme_name },
      { "org.example.App+1_x", ::user::e_icon_reference_theme_name },
      { "weather-09", ::user::e_icon_reference_theme_name },
      { "http://host/a.png", ::user::e_icon_reference_refused },
      { "file:///etc/a.png", ::user::e_icon_reference_refused },
      { "smb://host/share/a.png", ::user::e_icon_reference_refused },
      { "matter://a.png", ::user::e_icon_reference_refused },
      { "\\\\server\\share\\a.png", ::user::e_icon_reference_refused },
      { "//server/share/a.png", ::user::e_icon_reference_refused },
      { "\\\\?\\C:\\a.png", ::user::e_icon_reference_refused },
      // Two separators in a row anywhere may reach a share or an address.
      { "\\on=\\\\server\\sha://g", ::user::e_icon_reference_refused },
      { "/icons/http://host/a.png", ::user::e_icon_reference_refused },
      { "C:\\icons\\\\server\\a.png", ::user::e_icon_reference_refused },
      { "/icons//a.png", ::user::e_icon_reference_refused },
      { "/\\server\\a.png", ::user::e_icon_reference_refused },
      { "C:/\\server/a.png", ::user::e_icon_reference_refused },
      { "/icons/a:/b.png", ::user::e_icon_reference_local_path },
      { "icons/a.png", ::user::e_icon_reference_refused },
      { "C:a.png", ::user::e_icon_reference_refused },
      { "C:", ::user::e_icon_reference_refused },
      { " x", ::user::e_icon_reference_refused },
      { ".hidden", ::user::e_icon_reference_refused },
      { "..", ::user::e_icon_reference_refused },
      { "/icons/a.png\n", ::user::e_icon_reference_refused },
      { "", ::user::e_icon_reference_refused },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::user::icon_reference_kind(c.pszReference), c.ekind) << "\"" << c.pszReference << "\"";

   }

}


TEST(ShellDesktopEntry, TheFirstIconLineGivesTheRestOfItUntrimmed)
{

   struct case_t { const char * pszEntry; bool bFound; const char * pszIcon; };

   const case_t cases[] =
   {
      { "[Desktop Entry]\nICON= x\n", true, " x" },
      { "Name=a\r\nIcon=b\r\nIcon=c\r\n", true, "b" },
      { "Name=a\rIcon=z", true, "z" },
      { "Name=a\n\nicon=", true, "" },
      { "Iconic=x\n  Icon=y\n", false, "" },
      { "", false, "" },
   };

   for (auto & c : cases)
   {

      ::string strIcon("unchanged");

      EXPECT_EQ(::user::desktop_entry_icon(c.pszEntry, strIcon), c.bFound) << c.pszEntry;

      if (c.bFound)
      {

         EXPECT_STREQ(strIcon.c_str(), c.pszIcon) << c.pszEntry;

      }

   }

}


TEST(ShellDesktopEntry, AnAuraFileLosesItsPromptMarkerAndIsTrimmed)
{

   struct case_t { const char * pszFile; const char * pszText; };

   const case_t cases[] =
   {
      { "ZV8Prompt\r\n  hello \r\n", "hello" },
      { "zv8prompt\nhello", "zv8prompt\nhello" },
      { "zv8prompt\rhello", "zv8prompt\rhello" },
      { " \t plain\r\n", "plain" },
   };

   for (auto & c : cases)
   {

      EXPECT_STREQ(::user::aura_file_text(c.pszFile).c_str(), c.pszText) << c.pszFile;

   }

}


TEST(ShellDesktopSources, WithEveryOptionClearAPlainDocumentEndsWithoutAnIconAndLeavesTheCache)
{

   desktop_fixture f(::user::shell::e_desktop_icon_none);

   f.m_pnode->m_strType = "text/plain";

   f.m_pnode->m_maptypeimage[256] = f.picture(256);

   const auto strPath = f.entry("a.txt", "text");

   int iKind = 0;

   EXPECT_EQ(f.m_pshell->get_file_image(strPath, iKind, 0), DESKTOP_TEST_NOT_YET);

   ASSERT_TRUE(f.cached(strPath)) << "pending while queued";

   EXPECT_LT(f.compute(strPath), 0);

   EXPECT_FALSE(f.cached(strPath)) << "dropped, so that a later request asks again";

   EXPECT_TRUE(f.m_pnode->m_straPathAsked.empty());

   EXPECT_TRUE(f.m_pshell->m_mapset.empty());

}


TEST(ShellDesktopSources, AnAuraFileIsReadButGetsNoIcon)
{

   desktop_fixture f(::user::shell::e_desktop_icon_entry | ::user::shell::e_desktop_icon_file_type | ::user::shell::e_desktop_icon_path);

   f.m_pnode->m_strType = "text/plain";

   f.m_pnode->m_maptypeimage[256] = f.picture(256);

   f.m_pnode->m_mappathimage[256] = f.picture(256);

   const auto strPath = f.entry("x.AURA", "zv8prompt\r\nsay hello\r\n");

   EXPECT_STREQ(f.m_pshell->read_aura_file(strPath).c_str(), "say hello");

   ::user::shell::image_request request;

   request.m_key.m_strPath = strPath;

   EXPECT_TRUE(f.m_pshell->fetch_image(&request));

   EXPECT_EQ(request.m_iImage, DESKTOP_TEST_NOT_YET);

   EXPECT_TRUE(f.m_pshell->m_mapset.empty()) << "no later source is asked";

   EXPECT_TRUE(f.m_pnode->m_straPathAsked.empty());

}


TEST(ShellDesktopSources, OnlyAFinalPathWithASchemeAndAHostIsAskedAsAnAddress)
{

   struct case_t { const char * pszPath; int iAsked; };

   const case_t cases[] =
   {
      { "http://host/a.txt", 1 },
      { "https://host:8080/", 1 },
      { "file:///etc/a.txt", 0 },
      { "scheme:///a.txt", 0 },
      { "/home/a.txt", 0 },
      { "c:/a.txt", 0 },
   };

   for (auto & c : cases)
   {

      desktop_fixture f(::user::shell::e_desktop_icon_none);

      ::user::shell::image_request request;

      request.m_key.m_strPath = c.pszPath;

      EXPECT_FALSE(f.m_pshell->fetch_image(&request)) << c.pszPath;

      EXPECT_EQ(f.m_pshell->m_iUrlAsked, c.iAsked) << c.pszPath;

   }

}


TEST(ShellDesktopSources, AnEntrysIconIsFittedInto16And48AndSharedByEveryEntryNamingIt)
{

   desktop_fixture f(::user::shell::e_desktop_icon_entry);

   f.m_pshell->m_mappicture["/icons/app.png"] = f.picture(32);

   const auto strEntry1 = f.entry("one.desktop", "[Desktop Entry]\nName=One\nIcon=/icons/app.png\n");

   const auto strEntry2 = f.entry("two.Desktop", "[Desktop Entry]\r\nicon=/icons/app.png\r\n");

   const int iImage = f.compute(strEntry1);

   ASSERT_GE(iImage, 0);

   ASSERT_EQ(f.m_pshell->m_mapset.size(), 2u) << "only 16 and 48 are filled by this source";

   ASSERT_TRUE(f.m_pshell->m_mapset[16]);

   ASSERT_TRUE(f.m_pshell->m_mapset[48]);

   EXPECT_EQ(f.m_pshell->m_mapset[16]->m_size.cx, 16);

   EXPECT_EQ(f.m_pshell->m_mapset[48]->m_size.cy, 48);

   EXPECT_TRUE(f.m_pshell->has_key("/icons/app.png"));

   f.m_pshell->m_straLoaded.clear();

   // The icon's own key has variant 0, whatever variant the entry is asked with.
   EXPECT_EQ(f.compute(strEntry2, 3), iImage);

   EXPECT_TRUE(f.m_pshell->m_straLoaded.empty()) << "the icon's index is found, nothing loaded again";

   EXPECT_TRUE(f.cached(strEntry1));

}


TEST(ShellDesktopSources, AThemeNameIsLookedUpAmongTheResourceIconsOnly)
{

   desktop_fixture f(::user::shell::e_desktop_icon_entry);

   f.m_pshell->m_mappicture["/resource/icons/16/text-editor.png"] = f.picture(16);

   f.m_pshell->m_mappicture["/resource/icons/48/text-editor.png"] = f.picture(48);

   const auto strEntry = f.entry("editor.desktop", "Icon=text-editor\n");

   EXPECT_GE(f.compute(strEntry), 0);

   EXPECT_EQ(f.m_pshell->m_straLoaded, (std::vector < std::string >{ "/resource/icons/16/text-editor.png", "/resource/icons/48/text-editor.png" }));

}


TEST(ShellDesktopSources, URLsUNCPathsAndOtherReferencesAreNeverOpened)
{

   const char * pszaRefused[] = { "http://evil/x.png", "file:///icons/x.png", "\\\\server\\share\\x.png", "//server/share/x.png", "icons/x.png", " x" };

   for (auto pszRefused : pszaRefused)
   {

      {

         desktop_fixture f(::user::shell::e_desktop_icon_entry);

         f.m_pshell->m_mappicture[pszRefused] = f.picture(48);

         const auto strEntry = f.entry("e.desktop", std::string("Icon=") + pszRefused + "\n");

         EXPECT_LT(f.compute(strEntry), 0) << "entry: " << pszRefused;

         EXPECT_TRUE(f.m_pshell->m_straLoaded.empty()) << "entry: " << pszRefused;

         EXPECT_FALSE(f.m_pshell->has_key(pszRefused)) << "nothing reserved: " << pszRefused;

      }

      {

         desktop_fixture f(::user::shell::e_desktop_icon_entry);

         f.m_pnode->m_mapiconpath[16] = pszRefused;

         f.m_pnode->m_mapiconpath[48] = pszRefused;

         f.m_pshell->m_mappicture[pszRefused] = f.picture(48);

         EXPECT_LT(f.compute(f.entry("doc.odt", "x")), 0) << "node: " << pszRefused;

         EXPECT_TRUE(f.m_pshell->m_straLoaded.empty()) << "node: " << pszRefused;

      }

   }

}


TEST(ShellDesktopSources, ANodesIconPathsStandForEachOtherWhenOnlyOneIsKnown)
{

   for (int iKnown : { 16, 48 })
   {

      desktop_fixture f(::user::shell::e_desktop_icon_entry);

      f.m_pnode->m_mapiconpath[iKnown] = "/icons/doc.png";

      f.m_pshell->m_mappicture["/icons/doc.png"] = f.picture(64);

      EXPECT_GE(f.compute(f.entry("doc.odt", "x")), 0) << iKnown;

      EXPECT_EQ(f.m_pshell->m_straLoaded, (std::vector < std::string >{ "/icons/doc.png", "/icons/doc.png" })) << iKnown;

   }

}


TEST(ShellDesktopSources, AnEntryWhoseIconFailsToLoadKeepsNoEmptyIndex)
{

   desktop_fixture f(::user::shell::e_desktop_icon_entry);

   const auto strEntry = f.entry("late.desktop", "Icon=/icons/late.png\n");

   EXPECT_LT(f.compute(strEntry), 0);

   EXPECT_FALSE(f.m_pshell->has_key("/icons/late.png")) << "the reservation is undone";

   EXPECT_FALSE(f.cached(strEntry));

   f.m_pshell->m_mappicture["/icons/late.png"] = f.picture(48);

   EXPECT_GE(f.compute(strEntry), 0);

   EXPECT_EQ(f.m_pshell->m_mapset.size(), 2u) << "the icon is drawn once it loads";

}


TEST(ShellDesktopSources, AnEntryWithoutAnIconLineEndsWithIndexMinusOne)
{

   desktop_fixture f(::user::shell::e_desktop_icon_entry);

   ::user::shell::image_request request;

   request.m_key.m_strPath = f.entry("none.desktop", "[Desktop Entry]\nName=None\n");

   EXPECT_FALSE(f.m_pshell->get_desktop_entry_image(&request));

   EXPECT_EQ(request.m_iImage, -1);

}


TEST(ShellDesktopSources, AFileTypeWithoutPicturesKeepsNoEmptyIndexAndAllOfItsFilesShareOne)
{

   desktop_fixture f(::user::shell::e_desktop_icon_file_type);

   f.m_pnode->m_strType = "text/plain";

   const auto strA = f.entry("a.txt", "a");

   const auto strB = f.entry("b.txt", "b");

   EXPECT_LT(f.compute(strA), 0);

   EXPECT_FALSE(f.m_pshell->has_key("", "text/plain")) << "the reservation is undone";

   EXPECT_FALSE(f.cached(strA));

   f.m_pnode->m_maptypeimage[256] = f.picture(256);

   f.m_pnode->m_maptypeimage[32] = f.picture(32);

   const int iImage = f.compute(strA);

   ASSERT_GE(iImage, 0);

   EXPECT_EQ(f.m_pshell->m_mapset[48].get(), f.m_pnode->m_maptypeimage[256].get()) << "a size without a picture takes the larger one's";

   EXPECT_EQ(f.m_pshell->m_mapset[16].get(), f.m_pnode->m_maptypeimage[32].get());

   EXPECT_EQ(f.compute(strB), iImage);

}


TEST(ShellDesktopSources, AnExistingPathTakesItsOwnPictureBeforeItsTypeWhenBothAreOn)
{

   for (bool bExists : { true, false })
   {

      desktop_fixture f(::user::shell::e_desktop_icon_file_type | ::user::shell::e_desktop_icon_path);

      f.m_pnode->m_strType = "text/plain";

      f.m_pnode->m_maptypeimage[256] = f.picture(256);

      f.m_pnode->m_mappathimage[256] = f.picture(256);

      const ::string strPath = bExists ? f.entry("there.txt", "x") : (::string) f.m_folder.path("missing.txt");

      EXPECT_GE(f.compute(strPath), 0) << bExists;

      EXPECT_EQ(f.m_pshell->m_mapset[256].get(), (bExists ? f.m_pnode->m_mappathimage : f.m_pnode->m_maptypeimage)[256].get()) << bExists;

   }

   // A path of no known type goes on to its own picture.
   desktop_fixture f(::user::shell::e_desktop_icon_file_type | ::user::shell::e_desktop_icon_path);

   f.m_pnode->m_mappathimage[256] = f.picture(256);

   EXPECT_GE(f.compute((::string) f.m_folder.path("untyped.txt")), 0);

   EXPECT_EQ(f.m_pshell->m_mapset[256].get(), f.m_pnode->m_mappathimage[256].get());

}


TEST(ShellDesktopSources, APathsPictureReservesOnlyWhenTheLargestSizeHasOne)
{

   desktop_fixture f(::user::shell::e_desktop_icon_path);

   const auto strPath = f.entry("p.txt", "x");

   f.m_pnode->m_mappathimage[48] = f.picture(48);

   EXPECT_LT(f.compute(strPath), 0);

   EXPECT_TRUE(f.m_pshell->m_mapset.empty());

   EXPECT_EQ(f.m_pshell->image_list(16)->get_image_count(), 0) << "nothing reserved";

   f.m_pnode->m_mappathimage[256] = f.picture(256);

   EXPECT_GE(f.compute(strPath), 0);

   EXPECT_EQ(f.m_pshell->m_mapset[32].get(), f.m_pnode->m_mappathimage[48].get());

   EXPECT_EQ(f.m_pshell->m_mapset[256].get(), f.m_pnode->m_mappathimage[256].get());

}


namespace
{


   // A back-end that implements one form of the path lookup only.
   class one_form_shell :
      public ::user::shell
   {
   public:


      bool m_bWide;
      std::vector < std::string > m_straAsked;


      explicit one_form_shell(bool bWide) : m_bWide(bWide) {}


      using ::user::shell::get_image_by_path;


      int get_image_by_path(int iKind, const ::string & strPath) override
      {
         if (m_bWide)
         {
            return ::user::shell::get_image_by_path(iKind, strPath);
         }
         m_straAsked.push_back(strPath.c_str());
         return 7;
      }

      int get_image_by_path(int iKind, const ::wstring & wstrPath) override
      {
         if (!m_bWide)
         {
            return ::user::shell::get_image_by_path(iKind, wstrPath);
         }
         m_straAsked.push_back(::string(wstrPath.c_str(), wstrPath.length()).c_str());
         return 9;
      }


   };


} // namespace


TEST(ShellImageByPath, EachFormReachesTheOneABackEndImplementsAndNeitherLoopsWithoutOne)
{

   const char * pszPath = "/h\xC3\xA9llo/\xE2\x82\xAC.txt";

   const ::wstring wstrPath(pszPath, (long long) strlen(pszPath));

   for (bool bWide : { false, true })
   {

      auto pshell = ::pointer < one_form_shell >::adopt(new one_form_shell(bWide));

      EXPECT_EQ(pshell->get_image_by_path(0, ::string(pszPath)), bWide ? 9 : 7);

      EXPECT_EQ(pshell->get_image_by_path(0, wstrPath), bWide ? 9 : 7);

      EXPECT_EQ(pshell->m_straAsked, (std::vector < std::string >{ pszPath, pszPath })) << bWide;

   }

   auto pshell = ::pointer < ::user::shell >::adopt(new ::user::shell());

   EXPECT_EQ(pshell->get_image_by_path(0, ::string(pszPath)), -1);

   EXPECT_EQ(pshell->get_image_by_path(0, wstrPath), -1);

}
