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

#include <cstring>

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


} // namespace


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
