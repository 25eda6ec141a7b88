#include "veru/exception/interface_only.h"
#include "veru/factory/factory.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/memory/memory.h"
#include "veru/file/path.h"
#include "veru/platform/system.h"
#include "veru/string_array/path_array.h"
#include "veru/string_array/string_array.h"
#include "veru/user/shell/copydesk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace
{


   // A clipboard in memory in place of the system's: what is on it, and every native call.
   class copydesk_memory_clipboard :
      public ::user::copydesk
   {
   public:


      std::vector < std::string > m_straCall;
      bool m_bText = false;
      ::string m_strText;
      ::file::path_array m_pathaFiles;


      bool _set_file_list(const ::file::path_array & patha) override { m_straCall.push_back("set files"); m_pathaFiles = patha; return true; }
      bool _get_file_list(::file::path_array & patha, int *) override { m_straCall.push_back("get files"); for (auto & path : m_pathaFiles) patha.add(path); return m_pathaFiles.get_count() > 0; }
      bool _has_file_list() override { m_straCall.push_back("has files"); return m_pathaFiles.get_count() > 0; }
      bool _set_plain_text(const ::string & str) override { m_straCall.push_back(std::string("set text ") + str.c_str()); m_strText = str; m_bText = true; return true; }
      bool m_bTextUnreadable = false;

      bool _get_plain_text(::string & str) override { m_straCall.push_back("get text"); str = m_strText; return m_bText && !m_bTextUnreadable; }
      bool _has_plain_text() override { m_straCall.push_back("has text"); return m_bText; }
      bool _get_image(::image::image *) override { m_straCall.push_back("get image"); return false; }
      bool _set_image(::image::image *) override { m_straCall.push_back("set image"); return false; }
      bool _has_image() override { m_straCall.push_back("has image"); return false; }


      void hold_text(const std::string & str) { m_strText = str.c_str(); m_bText = true; }


   };


   // A folder that exists while the case runs, and the system whose file services probe it.
   struct copydesk_test_fixture
   {

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < copydesk_memory_clipboard > m_pclipboard = ::pointer < copydesk_memory_clipboard >::adopt(new copydesk_memory_clipboard());
      std::filesystem::path m_pathFolder = std::filesystem::temp_directory_path() / (std::string("copydesk_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());


      copydesk_test_fixture()
      {

         m_psystem->create_file_services();

         std::filesystem::create_directories(m_pathFolder);

         std::ofstream((m_pathFolder / "a.txt").string()) << "a";

      }


      ~copydesk_test_fixture()
      {

         std::error_code error;

         std::filesystem::remove_all(m_pathFolder, error);

      }


      std::string folder() const { return m_pathFolder.string(); }


   };


   // A clipboard holding a picture beside its text.
   class copydesk_picture_clipboard :
      public copydesk_memory_clipboard
   {
   public:


      bool _has_image() override { return true; }
      bool _get_image(::image::image * pimage) override { return pimage->create({ 2, 2 }); }


   };


   // The shortest animation.
   class copydesk_two_frame_image :
      public ::image::image
   {
   public:


      ::collection::count frame_count() override { return 2; }


   };


   // Its encoder writes what the case tells it: nothing, or a few bytes.
   class copydesk_encoding_context :
      public ::image::image_context
   {
   public:


      std::string m_strEncoded;
      std::vector < int > m_iaFormat;


      void encode_image(::memory & memory, ::image::image *, const ::image::save_options & saveoptions) override
      {

         m_iaFormat.push_back(saveoptions.format);

         memory.assign(m_strEncoded.data(), (memsize) m_strEncoded.size());

      }


   };


   std::vector < std::string > copydesk_path_texts(const ::file::path_array & patha)
   {

      std::vector < std::string > stra;

      for (auto & path : patha)
      {

         stra.push_back(path.c_str());

      }

      return stra;

   }


} // namespace


TEST(Copydesk, AnEmptyTextLeavesTheClipboardAloneUnlessForced)
{

   copydesk_test_fixture fixture;

   auto pclipboard = fixture.m_pclipboard;

   EXPECT_FALSE(pclipboard->set_plain_text("", false));

   EXPECT_FALSE(pclipboard->set_plain_text(::string("\0x", 2), false)) << "a first byte 0 counts as empty";

   EXPECT_TRUE(pclipboard->m_straCall.empty()) << "no native call";

   EXPECT_TRUE(pclipboard->set_plain_text("", true));

   EXPECT_TRUE(pclipboard->set_plain_text("x"));

   EXPECT_EQ(pclipboard->m_straCall, (std::vector < std::string > { "set text ", "set text x" }));

}


TEST(Copydesk, AFileListIsPastedAsItsPathsOnLinesWithoutATrailingSeparator)
{

   copydesk_test_fixture fixture;

   auto pclipboard = fixture.m_pclipboard;

   for (auto psz : { "C:\\a.txt", "C:\\b c\\d.png", "C:\\e" })
   {

      pclipboard->m_pathaFiles.add(::file::path(psz));

   }

   const auto pathaSet = pclipboard->m_pathaFiles;

   EXPECT_TRUE(pclipboard->set_file_list(pathaSet)) << "the native answer is passed on";

   pclipboard->hold_text("ignored");

   ::string str;

   ASSERT_TRUE(pclipboard->get_plain_text(str, true));

   ::string_array straLine;

   straLine.add_lines(str, false);

   ASSERT_EQ(straLine.get_count(), 3) << str.c_str();
   EXPECT_EQ(std::string(straLine[0].c_str()), ::file::path("C:\\a.txt").c_str());
   EXPECT_EQ(std::string(straLine[2].c_str()), ::file::path("C:\\e").c_str());
   EXPECT_EQ(std::string(str.c_str()).find("\r\n", std::string(str.c_str()).size() - 2), std::string::npos) << "no separator at the end";

   EXPECT_TRUE(pclipboard->has_plain_text()) << "a file list counts as text";

}


TEST(Copydesk, TextLinesNamingLocalPathsOrInternetAddressesAreAFileList)
{

   copydesk_test_fixture fixture;

   auto pclipboard = fixture.m_pclipboard;

   const auto strFolder = fixture.folder();

   const auto strFile = (fixture.m_pathFolder / "a.txt").string();

   struct case_t { std::string strText; std::vector < std::string > straKept; };

   const case_t cases[] =
   {
      { strFolder + "\r\nhello", { strFolder } },
      { "hello", {} },
      { "\r\n\n" + strFile + "\rmissing/x", { strFile } },
      { strFolder + "/nothing-here", {} },
      { "ftp://h/x\nFTPS://h/y\nhttps://h/z\nHTTP://h\nmailto:a@b", { "ftp://h/x", "FTPS://h/y", "https://h/z", "HTTP://h" } },
      { "data:text/plain,abc\nDATA:text/plain,A", { "data:text/plain,abc", "DATA:text/plain,A" } },
      // Shares and device paths are never probed, though these name the same folder here.
      { "\\\\?\\" + strFolder + "\n\\\\.\\" + strFolder + "\nfile://" + strFolder, {} },
#ifndef _WIN32
      { "/" + strFolder, {} },
#endif
   };

   for (const auto & c : cases)
   {

      ::file::path_array patha;

      const bool bAny = pclipboard->text_to_file_list(&patha, c.strText.c_str());

      EXPECT_EQ(bAny, !c.straKept.empty()) << c.strText;

      EXPECT_EQ(pclipboard->text_to_file_list(nullptr, c.strText.c_str()), !c.straKept.empty()) << c.strText;

      std::vector < std::string > straKept;

      for (auto & str : copydesk_path_texts(patha))
      {

         straKept.push_back(::file::path(str.c_str()).c_str());

      }

      std::vector < std::string > straExpected;

      for (auto & str : c.straKept)
      {

         straExpected.push_back(::file::path(str.c_str()).c_str());

      }

      EXPECT_EQ(straKept, straExpected) << c.strText;

   }

}


TEST(Copydesk, ClipboardTextNamingAFolderIsAFileListAndPlainTextIsNot)
{

   copydesk_test_fixture fixture;

   auto pclipboard = fixture.m_pclipboard;

   pclipboard->hold_text(fixture.folder() + "\r\nhello");

   EXPECT_TRUE(pclipboard->has_file_list());

   ::file::path_array patha;

   ASSERT_TRUE(pclipboard->get_file_list(patha));

   EXPECT_EQ(patha.get_count(), 1);

   pclipboard->hold_text("hello");

   EXPECT_FALSE(pclipboard->has_file_list());

   EXPECT_TRUE(pclipboard->has_plain_text());

   EXPECT_TRUE(pclipboard->has_image()) << "text is drawn into a picture on request";

   ::string str;

   ASSERT_TRUE(pclipboard->get_plain_text(str));

   EXPECT_EQ(std::string(str.c_str()), "hello");

   pclipboard->m_bText = false;

   EXPECT_FALSE(pclipboard->has_plain_text());

   EXPECT_FALSE(pclipboard->get_plain_text(str));

   EXPECT_TRUE(str.is_empty()) << "no text: the answer is empty";

   EXPECT_FALSE(pclipboard->has_image());

}


TEST(Copydesk, ThePlainServiceHasNoNativeOperations)
{

   auto pcopydesk = ::pointer < ::user::copydesk >::adopt(new ::user::copydesk());

   ::string str;

   EXPECT_THROW(pcopydesk->_set_plain_text("x"), ::interface_only);

   EXPECT_THROW(pcopydesk->get_plain_text(str, true), ::interface_only);

   EXPECT_THROW(pcopydesk->has_image(), ::interface_only);

   EXPECT_FALSE(pcopydesk->set_plain_text("")) << "an empty text makes no native call";

}


TEST(Copydesk, APictureIsPastedAsItsPngAddressAndAnEmptyEncodingFallsThroughToTheText)
{

   copydesk_test_fixture fixture;

   fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::image::image, ::image::image >();

   auto pcontext = ::pointer < copydesk_encoding_context >::adopt(new copydesk_encoding_context());

   pcontext->initialize(fixture.m_psystem.get());

   fixture.m_psystem->m_pimagecontext = pcontext;

   auto pclipboard = ::pointer < copydesk_picture_clipboard >::adopt(new copydesk_picture_clipboard());

   pclipboard->hold_text("beside");

   ::string str;

   pcontext->m_strEncoded = "abc";

   ASSERT_TRUE(pclipboard->get_plain_text(str));

   EXPECT_EQ(std::string(str.c_str()), "data:image/png;base64,YWJj");

   EXPECT_EQ(pcontext->m_iaFormat, (std::vector < int > { e_image_format_png }));

   EXPECT_FALSE(pclipboard->set_image(nullptr)) << "the native answer is passed on";

   ::pointer < ::image::image > pimageText;

   fixture.m_pclipboard->hold_text("beside");

   EXPECT_FALSE(fixture.m_pclipboard->get_image(pimageText)) << "no font to draw the text with";

   fixture.m_pclipboard->m_bTextUnreadable = true;

   EXPECT_FALSE(fixture.m_pclipboard->get_image(pimageText)) << "text that cannot be read is no picture";

   fixture.m_pclipboard->m_bText = false;

   EXPECT_FALSE(fixture.m_pclipboard->get_image(pimageText)) << "nothing on the clipboard";

   fixture.m_psystem->m_pfactoryProcess->add_factory_item < copydesk_two_frame_image, ::image::image >();

   ASSERT_TRUE(pclipboard->get_plain_text(str));

   EXPECT_EQ(std::string(str.c_str()), "data:image/gif;base64,YWJj") << "two frames are an animation";

   fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::image::image, ::image::image >();

   pcontext->m_strEncoded.clear();

   ASSERT_TRUE(pclipboard->get_plain_text(str));

   EXPECT_EQ(std::string(str.c_str()), "beside") << "an encoder that gave nothing is no picture text";

   ASSERT_TRUE(pclipboard->get_plain_text(str, true));

   EXPECT_EQ(std::string(str.c_str()), "beside");

   EXPECT_EQ(pcontext->m_iaFormat, (std::vector < int > { e_image_format_png, e_image_format_gif, e_image_format_png })) << "text only asks for no picture";

   fixture.m_psystem->m_pimagecontext.release();

   pcontext->finalize();

}
