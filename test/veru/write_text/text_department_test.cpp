#include "veru/factory/factory.h"
#include "veru/memory/memory.h"
#include "veru/nano2d/font_sink.h"
#include "veru/platform/system.h"
#include "veru/signal/manager.h"
#include "veru/signal/signal.h"
#include "veru/synchronization/happening.h"
#include "veru/function/callable_function.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_enumeration.h"
#include "veru/write_text/font_topic.h"
#include "veru/write_text/fonts.h"
#include "veru/write_text/internal_font.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // A text department whose files are texts it makes up, counting every read.
   class counting_write_text :
      public ::write_text::write_text
   {
   public:


      std::vector < std::string > m_patha;


      ::memory read_file_memory(const ::scoped_string & scopedstrPath) override
      {
         m_patha.emplace_back(scopedstrPath.begin(), (size_t) scopedstrPath.length());
         if (m_patha.back() == "empty.ttf")
         {
            return {};
         }
         return ::memory("font", 4);
      }


   };


   // Remembers the bytes it was loaded from.
   class recording_internal_font :
      public ::write_text::internal_font
   {
   public:


      long long m_iLoadedSize = -1;


      void load_from_memory(const ::memory & memory) override { m_iLoadedSize = (long long) memory.size(); }


   };


   class silent_font_enumeration :
      public ::write_text::font_enumeration
   {
   public:


      bool on_enumerate_fonts(::write_text::font_enumeration_item_array &) override { return true; }


   };


   // Counts its runs, as a back-end lists the installed families.
   class counting_font_enumeration :
      public ::write_text::font_enumeration
   {
   public:


      std::atomic < int > m_iRuns{ 0 };


      bool on_enumerate_fonts(::write_text::font_enumeration_item_array &) override { m_iRuns++; return true; }


   };


   class text_fixture
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < counting_write_text > m_pwritetext = ::pointer < counting_write_text >::adopt(new counting_write_text());


      text_fixture()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::font, ::write_text::font >();
         m_psystem->m_pfactoryProcess->add_factory_item < recording_internal_font, ::write_text::internal_font >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::fonts, ::write_text::fonts >();
         m_psystem->m_pfactoryProcess->add_factory_item < silent_font_enumeration, ::write_text::font_enumeration >();
         m_pwritetext->initialize(m_psystem.get());

      }


   };


} // namespace


TEST(TextDepartment, WeightPairsFollowTheStandardClasses)
{
   struct case_t { int weight; short weightClass; short limited; };
   const case_t cases[] = { { 400, 400, 400 }, { 0, 0, 0 }, { 1000, 950, 1000 }, { 40000, 950, 32767 }, { -5, 0, -1 }, { 326, 350, 326 }, { 32767, 950, 32767 }, { 550, 500, 550 }, { 551, 600, 551 } };
   for (auto & c : cases)
   {
      auto pair = ::write_text::write_text::weight_pair(c.weight);
      EXPECT_EQ(pair.m_iClass, c.weightClass) << c.weight;
      EXPECT_EQ(pair.m_iWeight, c.limited) << c.weight;
   }
}


TEST(TextDepartment, FontKeyRoundsTheSizeUpToThousandths)
{
   ::write_text::write_text writetext;
   ::write_text::font_key key;
   EXPECT_EQ(writetext.get_font_key(key, "sans", 12.0f).m_iSize, 12000);
   EXPECT_EQ(writetext.get_font_key(key, "sans", 10.0001f).m_iSize, 10001);
   EXPECT_EQ(key.m_strName, "sans");
   EXPECT_EQ(writetext.get_font_key(key, nullptr, 1.f).m_strName, "");
}


TEST(TextDepartment, FileMemoryAndPrivateFontsAreMadeOnce)
{
   text_fixture fixture;
   ::pointer < ::memory > pmemory1, pmemory2;
   fixture.m_pwritetext->get_file_memory(pmemory1, "a.ttf");
   fixture.m_pwritetext->get_file_memory(pmemory2, "a.ttf");
   EXPECT_EQ(pmemory1.get(), pmemory2.get());
   EXPECT_EQ(fixture.m_pwritetext->m_patha.size(), 1u);
   auto pinternalfont = dynamic_cast < recording_internal_font * >(fixture.m_pwritetext->get_internal_font("empty.ttf"));
   ASSERT_NE(pinternalfont, nullptr);
   EXPECT_EQ(pinternalfont->m_iLoadedSize, -1) << "an empty file loads nothing";
   EXPECT_EQ(fixture.m_pwritetext->get_internal_font("empty.ttf"), pinternalfont);
   auto pinternalfontLoaded = dynamic_cast < recording_internal_font * >(fixture.m_pwritetext->get_internal_font("a.ttf"));
   EXPECT_EQ(pinternalfontLoaded->m_iLoadedSize, 4);
   EXPECT_EQ(fixture.m_pwritetext->m_patha.size(), 2u);
}


// Every window draws on its own thread: the department's maps are filled under its lock.
TEST(TextDepartment, ThreadsAskingForOneFileShareOneReadAndOneFont)
{
   text_fixture fixture;
   constexpr int iThreads = 8;
   std::vector < ::memory * > memorya(iThreads);
   std::vector < ::write_text::internal_font * > fonta(iThreads);
   std::atomic < bool > bGo{ false };
   std::vector < std::thread > threada;
   for (int i = 0; i < iThreads; i++)
   {
      threada.emplace_back([&, i]()
         {
            while (!bGo)
            {
               std::this_thread::yield();
            }
            ::pointer < ::memory > pmemory;
            fixture.m_pwritetext->get_file_memory(pmemory, "a.ttf");
            memorya[(size_t) i] = pmemory.get();
            fonta[(size_t) i] = fixture.m_pwritetext->get_internal_font("b.ttf");
         });
   }
   bGo = true;
   for (auto & thread : threada)
   {
      thread.join();
   }
   for (int i = 0; i < iThreads; i++)
   {
      EXPECT_EQ(memorya[(size_t) i], memorya[0]) << i;
      EXPECT_EQ(fonta[(size_t) i], fonta[0]) << i;
   }
   EXPECT_EQ(fixture.m_pwritetext->m_patha.size(), 2u) << "each file is read once";
}


TEST(TextDepartment, TheFontsDepartmentIsAnnouncedOnceWhenMade)
{
   text_fixture fixture;
   auto pmanager = ::pointer < ::manager >::adopt(new ::manager());
   fixture.m_pwritetext->m_pmanagerSystem = pmanager.get();
   int iAnnounced = 0;
   pmanager->get_signal_default(::atom(::write_text::e_atom_font_id, ::write_text::id_font_enumeration))->add_function_subscriber(
      ::function_of < void(::topic *, ::handler_context *) >([&](::topic *, ::handler_context *) { iAnnounced++; }));
   // The end step before any fonts department was made has nothing to finalize.
   fixture.m_pwritetext->department_operation_11();
   auto pfonts = fixture.m_pwritetext->get_fonts();
   ASSERT_NE(pfonts, nullptr);
   EXPECT_EQ(fixture.m_pwritetext->get_fonts(), pfonts);
   EXPECT_EQ(iAnnounced, 1);
   fixture.m_pwritetext->finalize();
   EXPECT_FALSE(fixture.m_pwritetext->m_pfonts) << "the department lets its fonts department go";
}


TEST(TextDepartment, TheTextLockIsHeldFromLockToUnlock)
{
   text_fixture fixture;
   auto & pwritetext = fixture.m_pwritetext;
   auto free_elsewhere = [&]
   {
      bool bFree = false;
      std::thread([&] { bFree = pwritetext->m_mutexWriteText.try_lock(); if (bFree) pwritetext->m_mutexWriteText.unlock(); }).join();
      return bFree;
   };
   pwritetext->lock_text();
   EXPECT_FALSE(free_elsewhere());
   pwritetext->unlock_text();
   EXPECT_TRUE(free_elsewhere());
}


TEST(TextDepartment, OnTheSystemsManagerTheAnnouncementEnumeratesAndAFontChangeUpdates)
{
   // The program's system is a manager: the fonts department's announcement is answered
   // there, and a font change fired there reaches the enumeration it made.
   text_fixture fixture;
   fixture.m_psystem->m_pfactoryProcess->add_factory_item < counting_font_enumeration, ::write_text::font_enumeration >();
   auto pmanager = ::pointer < ::manager >::adopt(new ::manager());
   fixture.m_pwritetext->set_system_manager(pmanager.get());
   auto pfonts = fixture.m_pwritetext->get_fonts();
   ASSERT_NE(pfonts, nullptr);
   ::pointer < ::write_text::font_enumeration > penumerationStored;
   ASSERT_TRUE(pfonts->m_mapFontEnumeration.lookup("system", penumerationStored)) << "the announcement started the system's enumeration";
   auto penumeration = dynamic_cast < counting_font_enumeration * >(penumerationStored.get());
   ASSERT_NE(penumeration, nullptr);
   ASSERT_TRUE(penumeration->m_phappeningComplete->lock_for({ 30, 0 }));
   EXPECT_EQ(penumeration->m_iRuns, 1);
   EXPECT_EQ(penumeration->m_iUpdateSerial, -1);
   pmanager->signal_default(::atom(::write_text::e_atom_font_id, ::write_text::id_font_list_changed));
   EXPECT_EQ(penumeration->m_iRuns, 2) << "one update, the id passed on does not come back";
   EXPECT_EQ(penumeration->m_iUpdateSerial, 0);
}


TEST(FontSink, FontsAreKeyedByFaceAndThousandthsOfTheSize)
{
   text_fixture fixture;
   auto pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());
   pfontsink->initialize(fixture.m_psystem.get());
   pfontsink->m_pwritetext = fixture.m_pwritetext;
   auto pfont = pfontsink->get_font("sans", 16.f);
   ASSERT_TRUE(pfont);
   EXPECT_DOUBLE_EQ(pfont->m_dFontSize, 12.8);
   EXPECT_EQ(pfont->m_iFontSize, 16000);
   EXPECT_EQ(pfont->m_eunitFontSize, ::write_text::e_unit_pixel);
   EXPECT_EQ(pfont->m_uOptionFlags & 1u, 1u);
   EXPECT_EQ(pfontsink->get_font("sans", 16.f).get(), pfont.get());
   auto pfontOther = pfontsink->get_font("sans", 16.0004f);
   EXPECT_NE(pfontOther.get(), pfont.get());
   EXPECT_EQ(pfontOther->m_iFontSize, 16001);
   EXPECT_EQ(pfontsink->m_mapFont["sans"].get_count(), 2);
}


TEST(FontSink, BuiltInFacesComeFromTheProgramsFontFiles)
{
   text_fixture fixture;
   auto pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());
   pfontsink->initialize(fixture.m_psystem.get());
   pfontsink->m_pwritetext = fixture.m_pwritetext;
   auto pfontSans = pfontsink->get_font("SANS", 10.f);
   EXPECT_TRUE(pfontSans->m_pinternalfont);
   auto & patha = fixture.m_pwritetext->m_patha;
   ASSERT_GE(patha.size(), 2u);
   EXPECT_EQ(patha[patha.size() - 2], "matter://font/truetype/Roboto-Regular.ttf");
   // The text face's fallback, for the characters it has no glyph for, at the same size.
   EXPECT_EQ(patha.back(), "matter://font/truetype/DejaVuSans.ttf");
   ASSERT_TRUE(pfontSans->m_pfontFallback);
   EXPECT_TRUE(pfontSans->m_pfontFallback->m_pinternalfont);
   EXPECT_EQ(pfontSans->m_pfontFallback->m_iFontSize, pfontSans->m_iFontSize);
   EXPECT_DOUBLE_EQ(pfontSans->m_pfontFallback->m_dFontSize, pfontSans->m_dFontSize);
   auto pfontBold = pfontsink->get_font("sans-bold", 10.f);
   EXPECT_EQ(pfontBold->m_iFontWeight, 700);
   EXPECT_FALSE(pfontBold->m_pfontFallback);
   auto pfontSystem = pfontsink->get_font("sans-b", 10.f);
   EXPECT_FALSE(pfontSystem->m_pinternalfont);
   EXPECT_EQ(pfontSystem->family_name(), "sans-b");
   EXPECT_EQ(pfontSystem->m_iFontWeight, 400);
   EXPECT_STREQ(::nano2d::font_sink::built_in_face_path("Icons"), "matter://font/truetype/FontAwesome-Solid.ttf");
}
