#include "../apex_layer_fixture.h"

#include "veru/file/directory_context.h"
#include "veru/payload/payload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   using ::apex_test::text_of;


   // Records what the resource lookup is asked.
   class recording_directory_context :
      public ::directory_context
   {
   public:

      std::vector < std::string > m_straAsked;

      ::file::path matter_path(const ::file::path & path) override
      {
         m_straAsked.push_back(text_of(path));
         return ::file::path("resolved") / path;
      }

   };


   class version_node :
      public ::apex_test::recording_node
   {
   public:

      ::string get_application_file_version() override { return "1.2.3.4"; }

   };


   class ApplicationUtility :
      public ::testing::Test,
      public ::apex_test::apex_layer_fixture
   {
   };


} // namespace


TEST_F(ApplicationUtility, SoundPathAsksTheDirectoryServiceForTheWaveFile)
{

   auto pdirectorycontext = ::pointer < recording_directory_context >::adopt(new recording_directory_context());
   pdirectorycontext->initialize(m_papplication);
   m_papplication->m_pdirectorycontext = pdirectorycontext;

   ::file::path path;
   EXPECT_EQ(text_of(m_papplication->sound_path(path, "click")), text_of(::file::path("resolved") / "click.wav"));
   EXPECT_EQ(text_of(path), text_of(::file::path("resolved") / "click.wav"));
   EXPECT_EQ(pdirectorycontext->m_straAsked, (std::vector < std::string >{ "click.wav" })) << "whether or not it exists";

   ::string strPlaylist("x");
   EXPECT_STREQ(m_papplication->default_playlist(strPlaylist).c_str(), "playlist/default");

}


TEST_F(ApplicationUtility, ModuleVersionTextIsTheNodes)
{

   auto pnode = ::pointer < version_node >::adopt(new version_node());
   m_psystem->m_pnode = pnode;

   ::string strVersion;
   EXPECT_STREQ(m_papplication->module_version_text(strVersion).c_str(), "1.2.3.4");

   m_psystem->m_pnode = nullptr;
   EXPECT_STREQ(m_papplication->module_version_text(strVersion).c_str(), "") << "no node, no version";

   m_psystem->m_pnode = m_pnode;

}


TEST_F(ApplicationUtility, PayloadTextOrFileContents)
{

   m_folder.write("config/notes.txt", "the file's own text");
   auto strPath = text_of(m_folder.path("config/notes.txt"));

   ::string str;
   EXPECT_STREQ(m_papplication->payload_text_or_file_contents(str, ::payload(strPath.c_str())).c_str(), "the file's own text");
   EXPECT_STREQ(m_papplication->payload_text_or_file_contents(str, ::payload("word")).c_str(), "word");
   EXPECT_STREQ(m_papplication->payload_text_or_file_contents(str, ::payload("")).c_str(), "");
   EXPECT_STREQ(m_papplication->payload_text_or_file_contents(str, ::payload()).c_str(), "");

}


TEST_F(ApplicationUtility, PayloadTextOrPathContentsNeverTakesTextForAFile)
{

   m_folder.write("config/notes.txt", "the file's own text");
   auto path = m_folder.path("config/notes.txt");
   auto strPath = text_of(path);

   ::string str;
   EXPECT_EQ(text_of(m_papplication->payload_text_or_path_contents(str, ::payload(strPath.c_str()))), strPath) << "a text stays a text";
   EXPECT_STREQ(m_papplication->payload_text_or_path_contents(str, ::payload("http://127.0.0.1:1/x")).c_str(), "http://127.0.0.1:1/x");
   EXPECT_STREQ(m_papplication->payload_text_or_path_contents(str, ::payload(path)).c_str(), "the file's own text");
   EXPECT_STREQ(m_papplication->payload_text_or_path_contents(str, ::payload("word")).c_str(), "word");

}
