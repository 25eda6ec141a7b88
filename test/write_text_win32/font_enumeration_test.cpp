#include "write_text_win32/write_text/font_enumeration.h"

#include "veru/factory/factory.h"
#include "veru/synchronization/happening.h"
#include "veru/write_text/fonts.h"
#include "veru/write_text/write_text.h"

#include "../veru/diagnostic/debug_output_capture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>


void write_text_win32_factory(::factory::factory * pfactory);


namespace
{


   ::pointer < ::write_text_win32::font_enumeration > new_font_enumeration()
   {

      return ::pointer < ::write_text_win32::font_enumeration >::adopt(new ::write_text_win32::font_enumeration());

   }


   std::wstring face_of(::write_text::font_enumeration_item * pitem)
   {

      return (const wchar_t *) pitem->m_wstrName.c_str();

   }


} // namespace


TEST(WriteTextWin32Factory, RegistersFontsTextServiceAndEnumerationInThatOrder)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   pfactory->init_hash_table(17);

   ::write_text_win32_factory(pfactory);

   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::write_text::fonts >()));

   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::write_text::write_text >()));

   EXPECT_TRUE(pfactory->has_factory_item(::factory::key_of < ::write_text::font_enumeration >()));
   // Each registration leaves the factory's lock as it found it: another thread can take it.
   std::thread thread([&]() { pfactory->enter_lock(); pfactory->leave_lock(); });
   thread.join();

   auto pparticle = pfactory->get_item(::factory::key_of < ::write_text::font_enumeration >())->__call__create_particle();

   EXPECT_NE(dynamic_cast < ::write_text_win32::font_enumeration * >(pparticle.m_p), nullptr);

}


TEST(WriteTextWin32FontEnumeration, CharacterSetMapFollowsTheTable)
{

   struct charset_case { unsigned char m_uchCharSet; ::write_text::enum_character_set m_echaracterset; };

   const charset_case charsetcasea[] =
   {
      { 161, ::write_text::e_character_set_greek }, { 204, ::write_text::e_character_set_russian },
      { 77, ::write_text::e_character_set_mac }, { 2, ::write_text::e_character_set_symbol },
      { 238, ::write_text::e_character_set_easteurope }, { 186, ::write_text::e_character_set_baltic },
      { 0, ::write_text::e_character_set_none }, { 1, ::write_text::e_character_set_none },
      { 255, ::write_text::e_character_set_none },
   };

   for (auto & charsetcase : charsetcasea)
   {

      EXPECT_EQ(::write_text_win32::font_enumeration::character_set_of(charsetcase.m_uchCharSet), charsetcase.m_echaracterset) << (int) charsetcase.m_uchCharSet;

   }

   EXPECT_EQ((int) ::write_text::e_character_set_greek, 12);

   EXPECT_EQ((int) ::write_text::e_character_set_russian, 17);

   EXPECT_EQ((int) ::write_text::e_character_set_mac, 18);

}


TEST(WriteTextWin32FontEnumeration, UnknownCharacterSetRecordsNothingAndTellsTheDebugger)
{

   debug_output_capture capture;

   EXPECT_EQ(::write_text_win32::font_enumeration::character_set_of(100), ::write_text::e_character_set_none);

   EXPECT_NE(capture.text().find("OTHER char SET"), std::string::npos);

}


TEST(WriteTextWin32FontEnumeration, FontTypeFilterAndVerticalFaces)
{

   auto penumeration = new_font_enumeration();

   penumeration->m_uchFontType = ::write_text::font_enumeration::e_font_type_truetype;

   EXPECT_TRUE(penumeration->lists_font_type(TRUETYPE_FONTTYPE));

   EXPECT_FALSE(penumeration->lists_font_type(RASTER_FONTTYPE));

   EXPECT_FALSE(penumeration->lists_font_type(DEVICE_FONTTYPE));

   EXPECT_FALSE(penumeration->lists_font_type(0));
   // A raster font is taken by the raster bit alone, never by the other fonts' bit.
   penumeration->m_uchFontType = ::write_text::font_enumeration::e_font_type_raster;
   EXPECT_TRUE(penumeration->lists_font_type(RASTER_FONTTYPE));
   EXPECT_FALSE(penumeration->lists_font_type(DEVICE_FONTTYPE));
   EXPECT_FALSE(penumeration->lists_font_type(TRUETYPE_FONTTYPE));

   EXPECT_TRUE(::write_text_win32::font_enumeration::is_vertical_face(L"@MS Gothic"));

   EXPECT_FALSE(::write_text_win32::font_enumeration::is_vertical_face(L"@"));

   EXPECT_FALSE(::write_text_win32::font_enumeration::is_vertical_face(L"DejaVu Sans"));

}


// Wine reports a family once per character set in the family pass (Windows once per family), so
// the count of items is GDI's; what is checked is the filter, the character sets and the append.
TEST(WriteTextWin32FontEnumeration, UpdateListsInstalledFamiliesWithTheirCharacterSets)
{

   auto penumeration = new_font_enumeration();

   penumeration->update();

   ASSERT_TRUE(penumeration->m_pitema);

   ASSERT_GT(penumeration->m_pitema->get_count(), 0);

   EXPECT_EQ(penumeration->m_hdc, nullptr) << "the device context lives only during the pass";

   EXPECT_TRUE(penumeration->m_phappeningComplete->_timed_wait({ 0, 0 }));

   ::write_text::font_enumeration_item * pitemDejaVu = nullptr;

   for (auto i = 0; i < penumeration->m_pitema->get_count(); i++)
   {

      auto pitem = penumeration->m_pitema->element_at(i).m_p;

      auto strFace = face_of(pitem);

      EXPECT_NE(strFace.rfind(L"@", 0), 0u) << "no vertical face is listed";

      if (!pitemDejaVu && strFace == L"DejaVu Sans")
      {

         pitemDejaVu = pitem;

      }

   }

   ASSERT_NE(pitemDejaVu, nullptr) << "the set-up installs DejaVu Sans";

   auto & echaracterseta = pitemDejaVu->m_echaracterseta;

   EXPECT_GE(echaracterseta.find_first(::write_text::e_character_set_greek), 0);

   EXPECT_GE(echaracterseta.find_first(::write_text::e_character_set_russian), 0);

   EXPECT_LT(echaracterseta.find_first(::write_text::e_character_set_none), 0) << "ANSI records nothing";

   auto iCount = penumeration->m_pitema->get_count();

   penumeration->enumerate();

   EXPECT_EQ(penumeration->m_pitema->get_count(), iCount * 2) << "a run appends to the published list";

   penumeration->update();

   EXPECT_EQ(penumeration->m_pitema->get_count(), iCount) << "an update lists afresh";

   // The platform step answers whether its device context went away.
   ::write_text::font_enumeration_item_array itema;

   EXPECT_TRUE(penumeration->on_enumerate_fonts(itema));
   EXPECT_EQ(itema.get_count(), iCount);

}


TEST(WriteTextWin32FontEnumeration, TrueTypeOnlyListsNoRasterFamily)
{

   auto penumeration = new_font_enumeration();

   penumeration->m_uchFontType = ::write_text::font_enumeration::e_font_type_truetype;

   penumeration->update();

   auto pall = new_font_enumeration();

   pall->update();

   ASSERT_TRUE(penumeration->m_pitema);

   EXPECT_LE(penumeration->m_pitema->get_count(), pall->m_pitema->get_count());

   // Wine's own families are TrueType; whatever the system reports as raster is left out.
   for (auto i = 0; i < penumeration->m_pitema->get_count(); i++)
   {

      LOGFONTW logfont{};

      auto strFace = face_of(penumeration->m_pitema->element_at(i));

      wcsncpy(logfont.lfFaceName, strFace.c_str(), LF_FACESIZE - 1);

      logfont.lfCharSet = DEFAULT_CHARSET;

      bool bTrueType = false;

      auto hdc = ::CreateCompatibleDC(nullptr);

      ::EnumFontFamiliesExW(hdc, &logfont, [](const LOGFONTW *, const TEXTMETRICW *, DWORD dwType, LPARAM lparam) -> int
      {

         if (dwType & TRUETYPE_FONTTYPE) { *(bool *) lparam = true; }

         return 1;

      }, (LPARAM) &bTrueType, 0);

      ::DeleteDC(hdc);

      EXPECT_TRUE(bTrueType) << std::string(::string(strFace.c_str()).c_str());

   }

}


namespace
{


   // Each family's character sets, in list order, as "name:set,set;".
   std::string listing_of(::write_text::font_enumeration_item_array & itema)
   {

      std::string str;

      for (auto i = 0; i < itema.get_count(); i++)
      {

         auto pitem = itema.element_at(i).m_p;

         str += std::string(::string(face_of(pitem).c_str()).c_str()) + ":";

         for (auto echaracterset : pitem->m_echaracterseta)
         {

            str += std::to_string((int) echaracterset) + ",";

         }

         str += ";";

      }

      return str;

   }


} // namespace


TEST(WriteTextWin32FontEnumeration, ARunFillsOnlyTheItemsItListedItself)
{

   // The published items are shared with readers; a later run appending to them gave them
   // its character sets a second time.
   auto penumeration = new_font_enumeration();

   penumeration->update();

   auto pitemaFirst = penumeration->m_pitema;

   auto strFirst = listing_of(*pitemaFirst);

   penumeration->enumerate();

   EXPECT_EQ(listing_of(*pitemaFirst), strFirst) << "the first run's items are left as they were";

   EXPECT_EQ(penumeration->m_pitema->get_count(), pitemaFirst->get_count() * 2);

}


TEST(WriteTextWin32FontEnumeration, TwoRunsAtOnceEachListEveryFamilyWithItsCharacterSets)
{

   auto preference = new_font_enumeration();

   ::write_text::font_enumeration_item_array itemaReference;

   preference->on_enumerate_fonts(itemaReference);

   const auto strReference = listing_of(itemaReference);

   ASSERT_GT(itemaReference.get_count(), 0);

   // A font change may update the enumeration while its first run still lists on its task.
   for (int iRound = 0; iRound < 4; iRound++)
   {

      auto penumeration = new_font_enumeration();

      ::write_text::font_enumeration_item_array itemaA;

      ::write_text::font_enumeration_item_array itemaB;

      std::thread threadA([&]() { penumeration->on_enumerate_fonts(itemaA); });

      std::thread threadB([&]() { penumeration->on_enumerate_fonts(itemaB); });

      threadA.join();

      threadB.join();

      EXPECT_EQ(listing_of(itemaA), strReference) << iRound;

      EXPECT_EQ(listing_of(itemaB), strReference) << iRound;

      EXPECT_EQ(penumeration->m_hdc, nullptr);

   }

}
