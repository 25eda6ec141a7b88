#include <gtest/gtest.h>

#include "veru/exception/file_exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/write_text/font.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "matter_startup.h"


namespace
{


   using ::led_design_test::matter_startup;


   struct face_case
   {

      const char * m_pszPath;
      // The first four bytes: TrueType outlines, or the compact ones.
      const char * m_pszTag;

   };


   // The checkout's source/app folder, found up from this executable (under the build folder).
   std::filesystem::path program_sources()
   {

      wchar_t wsz[MAX_PATH];

      std::filesystem::path path(std::wstring(wsz, ::GetModuleFileNameW(nullptr, wsz, MAX_PATH)));

      for (auto pathUp = path.parent_path(); pathUp.has_relative_path(); pathUp = pathUp.parent_path())
      {

         if (std::filesystem::is_directory(pathUp / "source" / "app" / "led_design"))
         {

            return pathUp / "source" / "app";

         }

      }

      return {};

   }


   // Every "matter://..." literal of the sources that names a resource, not just the scheme
   // or a folder.
   std::set < std::string > matter_paths_named_in(const std::filesystem::path & pathFolder)
   {

      const std::regex regexPath("\"(matter://[^\"]*[^\"/])\"");

      std::set < std::string > paths;

      for (auto & entry : std::filesystem::recursive_directory_iterator(pathFolder))
      {

         auto strExtension = entry.path().extension().string();

         if (strExtension != ".cpp" && strExtension != ".h")
         {

            continue;

         }

         std::ifstream stream(entry.path(), std::ios::binary);

         std::stringstream text;

         text << stream.rdbuf();

         const auto str = text.str();

         for (std::sregex_iterator i(str.begin(), str.end(), regexPath), end; i != end; ++i)
         {

            paths.insert((*i)[1].str());

         }

      }

      return paths;

   }


} // namespace


// Every resource the program's code names by a matter:// path comes out of its archive, and so
// does the window icon the main window's specification names; the pictures are PNGs of the
// sizes they are shown at.
TEST(ProgramMatter, EveryResourceTheSourcesNameIsInTheArchive)
{

   matter_startup startup;

   auto pathSources = program_sources();

   ASSERT_FALSE(pathSources.empty());

   auto paths = matter_paths_named_in(pathSources);

   EXPECT_TRUE(paths.contains("matter://res/d.png"));

   EXPECT_TRUE(paths.contains("matter://font/truetype/Roboto-Regular.ttf"));

   paths.insert("matter://main/icon.png");

   auto pfilecontext = startup.m_papplication->get_file_context();

   for (auto & strPath : paths)
   {

      ::memory memory;

      EXPECT_NO_THROW(memory = pfilecontext->as_memory(::payload(strPath.c_str()))) << strPath;

      EXPECT_GT(memory.size(), 0) << strPath;

   }

   struct picture_t { const char * m_pszPath; unsigned int m_uWidth; unsigned int m_uHeight; };

   const picture_t picturea[] = { { "matter://res/d.png", 24, 24 }, { "matter://res/s.png", 24, 24 }, { "matter://main/icon.png", 32, 32 }, { "matter://res/logo.png", 456, 256 },
      { "matter://res/s00.png", 25, 25 }, { "matter://res/s01.png", 25, 25 }, { "matter://res/s02.png", 25, 25 }, { "matter://res/s03.png", 25, 25 },
      { "matter://res/s04.png", 25, 25 }, { "matter://res/s05.png", 25, 25 }, { "matter://res/s06.png", 25, 25 }, { "matter://res/s07.png", 25, 25 } };

   for (auto & picture : picturea)
   {

      auto memory = pfilecontext->as_memory(::payload(picture.m_pszPath));

      ASSERT_GT(memory.size(), 24) << picture.m_pszPath;

      auto p = (const unsigned char *) memory.data();

      EXPECT_EQ(std::memcmp(p, "\x89PNG\r\n\x1a\n", 8), 0) << picture.m_pszPath;

      auto big_endian = [p](int i) { return ((unsigned int) p[i] << 24) | ((unsigned int) p[i + 1] << 16) | ((unsigned int) p[i + 2] << 8) | p[i + 3]; };

      EXPECT_EQ(big_endian(16), picture.m_uWidth) << picture.m_pszPath << " width";

      EXPECT_EQ(big_endian(20), picture.m_uHeight) << picture.m_pszPath << " height";

   }

}


TEST(ProgramMatter, StartUpLooksResourcesUpInTheArchiveAndFindsTheFaces)
{

   matter_startup startup;

   ASSERT_TRUE(startup.m_psystem->m_pdirectorysystem->m_bArchiveMatter);

   EXPECT_FALSE(startup.m_psystem->m_pdirectorysystem->m_bRemoteMatter);

   auto pfilecontext = startup.m_papplication->get_file_context();

   const face_case facea[] =
   {
      { "matter://font/truetype/Roboto-Regular.ttf", "\x00\x01\x00\x00" },
      { "matter://font/truetype/Roboto-Bold.ttf", "\x00\x01\x00\x00" },
      { "matter://font/truetype/FontAwesome-Solid.ttf", "\x00\x01\x00\x00" },
      { "matter://font/truetype/Inconsolata-Regular.ttf", "OTTO" },
      { "matter://font/truetype/DejaVuSans.ttf", "\x00\x01\x00\x00" },
   };

   for (auto & face : facea)
   {

      auto memory = pfilecontext->as_memory(::payload(face.m_pszPath));

      ASSERT_GT(memory.size(), 12) << face.m_pszPath;

      EXPECT_EQ(std::memcmp(memory.data(), face.m_pszTag, 4), 0) << face.m_pszPath;

   }

   EXPECT_THROW(pfilecontext->as_memory(::payload("matter://font/truetype/NoSuchFace.ttf")), ::file::exception) << "a resource the archive lacks";

}


TEST(ProgramMatter, SampleTextsComeFromTheArchiveByCharacterSetAndFontsFallBackToTheirFamily)
{

   matter_startup startup;

   auto pnode = ::platform::system_node();

   ASSERT_TRUE(pnode);

   EXPECT_STREQ(pnode->character_set_sample_text(::write_text::e_character_set_greek).c_str(), "Δείγμα κειμένου");

   EXPECT_STREQ(pnode->character_set_sample_text(::write_text::e_character_set_easteurope).c_str(), "Sample Text");

   EXPECT_STREQ(pnode->character_set_sample_text(::write_text::e_character_set_hangul).c_str(), "샘플 텍스트");

   EXPECT_TRUE(pnode->character_set_sample_text(::write_text::e_character_set_ansi).is_empty()) << "none for ANSI";

   EXPECT_EQ(pnode->m_mapCharacterSetSampleText.get_count(), 13);

   EXPECT_EQ(pnode->m_mapCharacterSetByValueName.get_count(), 20);

   int iBaltic = 0;

   EXPECT_TRUE(pnode->m_mapCharacterSetByValueName.lookup("e_character_set_baltic", iBaltic));

   EXPECT_EQ(iBaltic, 19);

   EXPECT_FALSE(pnode->m_mapCharacterSetByValueName.lookup("e_character_set_count", iBaltic));

   pnode->initialize_character_sets();

   EXPECT_EQ(pnode->m_mapCharacterSetByValueName.get_count(), 20) << "filled once";

   EXPECT_EQ(pnode->m_mapCharacterSetSampleText.get_count(), 13);

   ::write_text::font fontGreek;

   fontGreek.m_echaracterseta.add(::write_text::e_character_set_greek);

   EXPECT_STREQ(fontGreek.sample_text().c_str(), "Δείγμα κειμένου");

   ::write_text::font fontDefault;

   fontDefault.set_family_name("DejaVu Sans");

   EXPECT_STREQ(fontDefault.sample_text().c_str(), "DejaVu Sans") << "the default set has no sample text";

}
