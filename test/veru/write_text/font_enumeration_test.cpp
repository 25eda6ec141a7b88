#include "veru/factory/factory.h"
#include "veru/handler/topic.h"
#include "veru/platform/system.h"
#include "veru/synchronization/happening.h"
#include "veru/task/task.h"
#include "veru/function/callable_function.h"
#include "veru/signal/signal.h"
#include "veru/write_text/font_enumeration.h"
#include "veru/write_text/font_topic.h"
#include "veru/write_text/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>


namespace
{


   // Lists the families it is given, as a back-end lists the installed ones.
   class listed_font_enumeration :
      public ::write_text::font_enumeration
   {
   public:


      std::vector < std::string > m_familya;
      int m_iRuns = 0;


      bool on_enumerate_fonts(::write_text::font_enumeration_item_array & itema) override
      {
         m_iRuns++;
         for (auto & str : m_familya)
         {
            itema.add(::pointer < ::write_text::font_enumeration_item >::adopt(new ::write_text::font_enumeration_item(::wstring(str.c_str()))).get());
         }
         return true;
      }


   };


   ::pointer < listed_font_enumeration > listed_enumeration(const std::vector < std::string > & familya)
   {
      auto penumeration = ::pointer < listed_font_enumeration >::adopt(new listed_font_enumeration());
      penumeration->m_familya = familya;
      return penumeration;
   }


   std::vector < std::string > names_of(::write_text::font_enumeration * penumeration)
   {
      std::vector < std::string > names;
      for (auto & pitem : *penumeration->m_pitema)
      {
         names.emplace_back(pitem->m_strName.begin(), (size_t) pitem->m_strName.length());
      }
      return names;
   }


   // A fonts department over a system whose factory makes listed enumerations.
   struct listed_fonts
   {
      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::write_text::fonts > m_pfonts;

      listed_fonts()
      {
         m_psystem->m_pfactoryProcess->add_factory_item < listed_font_enumeration, ::write_text::font_enumeration >();
         m_pfonts = ::pointer < ::write_text::fonts >::adopt(new ::write_text::fonts());
         m_pfonts->initialize(m_psystem.get());
      }
   };


} // namespace


TEST(FontEnumeration, StartsUpdatingWithoutAListOrSerial)
{
   auto penumeration = listed_enumeration({});
   EXPECT_EQ(penumeration->m_iUpdateSerial, -1);
   EXPECT_TRUE(penumeration->m_bUpdating);
   EXPECT_FALSE(penumeration->m_pitema);
   EXPECT_FALSE(penumeration->m_phappeningComplete->lock_for({ 0, 0 }));
   EXPECT_FALSE(penumeration->has_font_name("Arial"));
}


TEST(FontEnumeration, SortIsBytewiseWithPrefixesFirst)
{
   auto penumeration = listed_enumeration({ "abc", "Abc", "Ab", "", "Zed", "Abc" });
   penumeration->update();
   const std::vector < std::string > expected = { "", "Ab", "Abc", "Abc", "Zed", "abc" };
   EXPECT_EQ(names_of(penumeration.get()), expected);
   EXPECT_TRUE(penumeration->m_phappeningComplete->lock_for({ 0, 0 }));
   EXPECT_FALSE(penumeration->m_bUpdating);
   EXPECT_EQ(penumeration->m_iUpdateSerial, 0);
   // Sorting on its own puts a published list back in order.
   std::reverse(penumeration->m_pitema->begin(), penumeration->m_pitema->end());
   penumeration->sort();
   EXPECT_EQ(names_of(penumeration.get()), expected);
}


TEST(FontEnumeration, NamesMatchIgnoringCaseOnly)
{
   auto penumeration = listed_enumeration({ "DejaVu Sans", "Liberation Serif" });
   penumeration->update();
   EXPECT_TRUE(penumeration->has_font_name("DEJAVU SANS"));
   EXPECT_FALSE(penumeration->has_font_name(""));
   EXPECT_FALSE(penumeration->has_font_name("DejaVu"));
   auto pitem = penumeration->find_best_match("liberation serif");
   ASSERT_TRUE(pitem);
   EXPECT_EQ(pitem->m_strName, "Liberation Serif");
   EXPECT_FALSE(penumeration->find_best_match("Courier"));
   EXPECT_FALSE(penumeration->find_best_match(""));
   ::string str;
   EXPECT_EQ(penumeration->resolve_font_name(str, "Courier"), "sans-serif");
   EXPECT_EQ(penumeration->resolve_font_name(str, "dejavu sans"), "DejaVu Sans");
}


TEST(FontEnumeration, BestMatchOfNamesDifferingInCaseIsTheFirstSorted)
{
   auto penumeration = listed_enumeration({ "mono", "Mono" });
   EXPECT_EQ(penumeration->m_iRuns, 0);
   auto pitem = penumeration->find_best_match("MONO");
   EXPECT_EQ(penumeration->m_iRuns, 1) << "no list: an update runs first";
   ASSERT_TRUE(pitem);
   EXPECT_EQ(pitem->m_strName, "Mono");
   auto penumerationEmpty = listed_enumeration({});
   penumerationEmpty->update();
   penumerationEmpty->m_familya = { "Mono" };
   EXPECT_TRUE(penumerationEmpty->find_best_match("mono")) << "an empty list: an update runs first";
   EXPECT_EQ(penumerationEmpty->m_iRuns, 2);
}


TEST(FontEnumeration, HandleUpdateReportsAnUnchangedEmptyList)
{
   auto penumeration = listed_enumeration({});
   penumeration->update();
   EXPECT_EQ(penumeration->m_iUpdateSerial, 0);
   ::topic topic(::atom(::write_text::e_atom_font_id, ::write_text::id_font_enumeration));
   penumeration->handle_topic(&topic, nullptr);
   EXPECT_EQ(topic.m_atom.m_iId, ::write_text::id_font_list_unchanged);
   EXPECT_EQ(penumeration->m_iUpdateSerial, 0);
   penumeration->m_familya = { "Sans" };
   ::topic topicChanged(::atom(::write_text::e_atom_font_id, ::write_text::id_font_enumeration));
   penumeration->handle_topic(&topicChanged, nullptr);
   EXPECT_EQ(penumeration->m_iUpdateSerial, 1);
   EXPECT_NE(topicChanged.m_iTopicWord & ::write_text::e_topic_word_font_list_published, 0);
}


TEST(FontEnumeration, FontListChangeIsPassedOnOnceAndNeverBackToItself)
{
   // The enumeration fires the same id on the system's manager; when it listens there too,
   // the id came straight back to it and repeated without end.
   auto pmanager = ::pointer < ::manager >::adopt(new ::manager());
   auto penumeration = listed_enumeration({ "Sans" });
   penumeration->m_pmanagerSystem = pmanager.get();
   int iDelivered = 0;
   pmanager->get_signal_default(::atom(::write_text::e_atom_font_id, ::write_text::id_font_list_changed))->add_function_subscriber(
      ::function_of < void(::topic *, ::handler_context *) >([&](::topic * ptopic, ::handler_context * phandlercontext)
      {
         iDelivered++;
         penumeration->handle_topic(ptopic, phandlercontext);
      }));
   ::topic topic(::atom(::write_text::e_atom_font_id, ::write_text::id_font_list_changed));
   penumeration->handle_topic(&topic, nullptr);
   EXPECT_EQ(iDelivered, 1);
   EXPECT_EQ(penumeration->m_iRuns, 1);
   EXPECT_NE(topic.m_iTopicWord & ::write_text::e_topic_word_font_list_published, 0);
}


TEST(FontEnumeration, TheFirstRunPublishesOnlyAWholeList)
{
   // The first run filled the published list on its own task while readers walked it.
   auto penumeration = listed_enumeration({ "B", "A" });
   penumeration->enumerate();
   EXPECT_EQ(names_of(penumeration.get()), (std::vector < std::string >{ "A", "B" }));
   auto pitemaBefore = penumeration->m_pitema;
   penumeration->enumerate();
   EXPECT_NE(penumeration->m_pitema.get(), pitemaBefore.get()) << "a run never writes into the published list";
   EXPECT_EQ(pitemaBefore->get_count(), 2);
   EXPECT_EQ(penumeration->m_pitema->get_count(), 4) << "a run appends to what was published";
}


TEST(FontEnumeration, TheDoneEventWaitsUntilTheRunsListIsPublished)
{
   // The event came before the list: a reader that waited found none, or the old one.
   for (bool bUpdate : { false, true })
   {
      auto penumeration = listed_enumeration({ "Sans" });
      std::thread thread;
      {
         std::lock_guard lock(penumeration->m_mutexList);
         thread = std::thread([&]() { bUpdate ? penumeration->update() : penumeration->enumerate(); });
         EXPECT_FALSE(penumeration->m_phappeningComplete->lock_for({ 0, 300000000 })) << (bUpdate ? "update" : "enumerate");
      }
      thread.join();
      EXPECT_TRUE(penumeration->m_phappeningComplete->lock_for({ 0, 0 }));
      ASSERT_TRUE(penumeration->m_pitema);
      EXPECT_EQ(names_of(penumeration.get()), (std::vector < std::string >{ "Sans" }));
   }
   // A later run resets the event at its start: a reader arriving meanwhile waits for it.
   auto penumeration = listed_enumeration({ "Sans" });
   penumeration->enumerate();
   std::thread thread;
   bool bReset = false;
   {
      std::lock_guard lock(penumeration->m_mutexList);
      thread = std::thread([&]() { penumeration->update(); });
      for (int i = 0; i < 1000 && !bReset; i++)
      {
         bReset = !penumeration->m_phappeningComplete->lock_for({ 0, 0 });
         if (!bReset) ::task_sleep({ 0, 10000000 });
      }
   }
   thread.join();
   EXPECT_TRUE(bReset);
}


TEST(FontsDepartment, ScoresAndDefaultName)
{
   struct case_t { const char * family; const char * requested; double score; };
   const case_t cases[] = { { "Arial", "ARIAL", 1.0 }, { "", "", 0.0 }, { "Arial", "Aria", 0.0 }, { "Aria", "Arial", 0.0 } };
   for (auto & c : cases) EXPECT_EQ(::write_text::fonts::font_name_match_score(c.family, c.requested), c.score) << c.family << "/" << c.requested;
   ::string str;
   ::write_text::fonts fonts;
   EXPECT_EQ(fonts.get_default_font_name(str), "sans-serif");
}


TEST(FontsDepartment, SourceNamesAreNormalisedAndChecked)
{
   struct case_t { const char * source; const char * normalised; bool valid; };
   const case_t cases[] = { { "", "system", true }, { "SYSTEM", "system", true }, { " system \r\n", "system", true }, { "a_b", "a-b", true }, { "../lib", "../lib", false }, { "a b", "a b", false } };
   for (auto & c : cases)
   {
      auto str = ::write_text::fonts::normalized_source_name(c.source);
      EXPECT_EQ(str, c.normalised) << c.source;
      EXPECT_EQ(::write_text::fonts::is_valid_source_name(str), c.valid) << c.source;
   }
}


TEST(FontsDepartment, EnumerationsAreKeptUnderTheNormalisedName)
{
   // The caller's raw name was the key of enumerate_fonts, the normalised one of the lookup:
   // every lookup made another enumeration and scanned the system's fonts again.
   listed_fonts fixture;
   auto & pfonts = fixture.m_pfonts;
   auto penumeration = pfonts->get_font_enumeration("");
   ASSERT_NE(penumeration, nullptr);
   EXPECT_TRUE(penumeration->m_phappeningComplete->lock_for({ 30, 0 }));
   EXPECT_EQ(pfonts->get_font_enumeration(" System "), pfonts->get_font_enumeration("SYSTEM"));
   pfonts->enumerate_fonts("System");
   ::pointer < ::write_text::font_enumeration > penumerationRaw;
   EXPECT_FALSE(pfonts->m_mapFontEnumeration.lookup("System", penumerationRaw));
   EXPECT_EQ(penumeration->m_pfonts, pfonts.get());
   // Let the runs end before the department goes.
   for (int i = 0; i < 3000; i++)
   {
      auto p = pfonts->get_font_enumeration("system");
      if (p != penumeration && p->m_phappeningComplete->lock_for({ 0, 0 })) break;
      ::task_sleep({ 0, 10000000 });
   }
}


TEST(FontsDepartment, ALaterEnumerationTakesTheEntryOnlyWhenItsRunHasEnded)
{
   listed_fonts fixture;
   auto & pfonts = fixture.m_pfonts;
   auto pfirst = pfonts->get_font_enumeration("system");
   ASSERT_TRUE(pfirst->m_phappeningComplete->lock_for({ 30, 0 }));
   ::pointer < ::write_text::font_enumeration > pstored;
   {
      // The later run stores its enumeration under the department's lock: held here, the
      // entry must still be the first one's after the call.
      std::lock_guard lock(pfonts->m_mutexFonts);
      pfonts->enumerate_fonts("system");
      pfonts->m_mapFontEnumeration.lookup("system", pstored);
      EXPECT_EQ(pstored.get(), pfirst.get());
   }
   for (int i = 0; i < 3000 && pfonts->get_font_enumeration("system").get() == pfirst.get(); i++)
   {
      ::task_sleep({ 0, 10000000 });
   }
   EXPECT_NE(pfonts->get_font_enumeration("system").get(), pfirst.get());
}


TEST(FontsDepartment, AnEnumerationHandedOutLivesOnWhenALaterOneTakesItsPlace)
{
   // The department handed out a bare pointer: the later enumeration's run, replacing the
   // map's entry, freed the first one under the caller still reading it.
   listed_fonts fixture;
   auto & pfonts = fixture.m_pfonts;
   auto pfirst = pfonts->get_font_enumeration("system");
   ASSERT_TRUE(pfirst);
   ASSERT_TRUE(pfirst->m_phappeningComplete->lock_for({ 30, 0 }));
   ::write_text::font_enumeration * pfirstAddress = pfirst;
   ::write_text::font_enumeration * plater = pfirstAddress;
   // The first run stores its enumeration once more after its end, which may come after a
   // later run's store: another enumeration is asked for until one has taken the place.
   for (int i = 0; i < 300 && plater == pfirstAddress; i++)
   {
      pfonts->enumerate_fonts("system");
      ::task_sleep({ 0, 100'000'000 });
      plater = pfonts->get_font_enumeration("system");
   }
   ASSERT_NE(plater, pfirstAddress) << "the later enumeration never took the first one's place";
   EXPECT_TRUE(pfirst->m_phappeningComplete->lock_for({ 0, 0 }));
   EXPECT_EQ(pfirst->m_pfonts, pfonts.get());
   EXPECT_FALSE(pfirst->has_font_name("Arial"));
}


TEST(FontEnumeration, FontFilesAreFoundByLowerCaseFamilyAndStyleKeyAfterTheRun)
{
   auto penumeration = listed_enumeration({ "DejaVu Sans" });
   penumeration->enumerate();
   penumeration->m_mapFontFile["dejavu sans"][4000] = "C:/fonts/DejaVuSans.ttf";
   penumeration->m_mapFontFile["dejavu sans"][7001] = "C:/fonts/DejaVuSans-BoldOblique.ttf";
   struct file_case
   {
      const char * pszFamily;
      int iWeight;
      bool bItalic;
      const char * pszPath;
   };
   const file_case cases[] =
   {
      { "DejaVu Sans", 400, false, "C:/fonts/DejaVuSans.ttf" },
      { "DEJAVU SANS", 700, true, "C:/fonts/DejaVuSans-BoldOblique.ttf" },
      { "DejaVu Sans", 700, false, "" },
      { "Other", 400, false, "" },
   };
   for (auto & c : cases)
   {
      EXPECT_EQ(penumeration->font_file_path(c.pszFamily, c.iWeight, c.bItalic), c.pszPath) << c.pszFamily << " " << c.iWeight;
   }
   EXPECT_EQ(penumeration->m_mapFontFile.get_count(), 1) << "an unknown family adds no entry";
   ::pair_map < int, ::string > mapStyles;
   ASSERT_TRUE(penumeration->m_mapFontFile.lookup("dejavu sans", mapStyles));
   EXPECT_EQ(mapStyles.get_count(), 2) << "an unknown style adds no entry";
}
