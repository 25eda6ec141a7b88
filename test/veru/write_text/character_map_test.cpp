#include "veru/write_text/character_map.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>


namespace
{


   // Debian's font files; under Wine through its Z: drive.
   std::string font_file_bytes(const char * pszName)
   {

#ifdef _WIN32
      const std::string strFolder = "Z:\\usr\\share\\fonts\\truetype\\";
#else
      const std::string strFolder = "/usr/share/fonts/truetype/";
#endif

      std::ifstream stream(strFolder + pszName, std::ios::binary);

      return std::string((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

   }


   const char * const ROBOTO = "roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";
   const char * const DEJAVU = "dejavu/DejaVuSans.ttf";
   const char * const INCONSOLATA = "inconsolata/Inconsolata.otf";


} // namespace


TEST(CharacterMap, AFontFileListsTheCharactersItHasGlyphsFor)
{

   struct glyph_case
   {
      const char * m_pszFile;
      unsigned int m_uCode;
      bool m_bHas;
   };

   const glyph_case casea[] =
   {
      { ROBOTO, 'A', true },
      { ROBOTO, 0x2033, true },
      { ROBOTO, 0x25CA, true },
      { ROBOTO, 0x25E9, false },
      { ROBOTO, 0x4E00, false },
      { DEJAVU, 'A', true },
      { DEJAVU, 0x25E9, true },
      { DEJAVU, 0x4E00, false },
      { INCONSOLATA, 'A', true },
      { INCONSOLATA, 0x25E9, false },
      { DEJAVU, 0, false },
      { DEJAVU, 0xFFFF, false },
      { DEJAVU, 0x10FFFF, false },
   };

   for (auto & c : casea)
   {

      auto str = font_file_bytes(c.m_pszFile);

      ASSERT_GT(str.size(), 1000u) << c.m_pszFile;

      ::write_text::character_map charactermap;

      ASSERT_TRUE(charactermap.load(str.data(), (long long) str.size())) << c.m_pszFile;

      EXPECT_EQ(charactermap.has(c.m_uCode), c.m_bHas) << c.m_pszFile << " U+" << std::hex << c.m_uCode;

   }

}


// Font bytes come from files: a cut or foreign file reads nothing past its end (the sanitizer
// lane sees every byte read) and lists at most what it holds.
TEST(CharacterMap, CutOrForeignBytesAreReadWithinTheirEnd)
{

   const auto str = font_file_bytes(DEJAVU);

   ASSERT_GT(str.size(), 100000u);

   ::write_text::character_map whole;

   ASSERT_TRUE(whole.load(str.data(), (long long) str.size()));

   for (long long iCut : { 0LL, 4LL, 11LL, 12LL, 13LL, 100LL, 300LL, 1000LL, 5000LL, 20000LL, 100000LL, (long long) str.size() - 1 })
   {

      // Exactly the cut's bytes, so that one read past them is caught.
      const std::vector < char > bytes(str.begin(), str.begin() + iCut);

      ::write_text::character_map charactermap;

      const bool bLoaded = charactermap.load(bytes.data(), iCut);

      EXPECT_EQ(bLoaded, !charactermap.is_empty()) << iCut;

      EXPECT_FALSE(charactermap.has(0x4E00)) << iCut;

      for (auto & range : charactermap.m_rangea)
      {

         EXPECT_TRUE(whole.has(range.first) && whole.has(range.second)) << iCut;

      }

   }

   const std::string strForeign = "This is a text file, not a font; it has no tables at all.";

   ::write_text::character_map charactermap;

   EXPECT_FALSE(charactermap.load(strForeign.data(), (long long) strForeign.size()));

   EXPECT_TRUE(charactermap.is_empty());

   EXPECT_FALSE(charactermap.has('A'));

}
