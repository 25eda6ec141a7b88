#include "veru/language/language.h"
#include "veru/language/language_map.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/matter/settings_access.h"

#include <gtest/gtest.h>

#include <map>
#include <string>


namespace
{


   ::pointer < ::user::language > new_language()
   {

      return ::pointer < ::user::language >::adopt(new ::user::language());

   }


   std::string stored(const ::user::language & language, const char * pszMsgid)
   {

      return language.stored_text(pszMsgid).c_str();

   }


   // Files by path, as the file service would read them.
   class memory_files :
      public ::settings_access
   {
   public:


      std::map < std::string, std::string > m_mapFile;
      ::settings_access * m_psettingsaccessPrevious;


      memory_files() : m_psettingsaccessPrevious(::get_settings_access()) { ::set_settings_access(this); }
      ~memory_files() override { ::set_settings_access(m_psettingsaccessPrevious); }


      ::string read_text(const ::file::path & path) override
      {

         auto it = m_mapFile.find(path.c_str());

         return it == m_mapFile.end() ? ::string() : ::string(it->second.c_str());

      }


      void write_text(const ::file::path & path, const ::scoped_string & scopedstrText) override
      {

      }


      ::string computer_name() override
      {

         return {};

      }


   };


   // A language whose text is built in, as a derived class supplies it.
   class built_in_language :
      public ::user::language
   {
   public:


      int m_iTextCalls = 0;


      ::string get_po_text(bool bPartial) override
      {

         m_iTextCalls++;

         return m_strName == "pt" ?
            "msgid \"IDS_LANGUAGE\"\nmsgstr \"Português\"\nmsgid \"Open\"\nmsgstr \"Abrir\"\n" :
            "msgid \"IDS_LANGUAGE\"\nmsgstr \"English\"\n";

      }


   };


   const char * const HEADER_AND_ENTRY =
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\n"
      "# a comment\n"
      "msgid \"Open\"\n"
      "msgstr \"Abrir\"\n";


} // namespace


TEST(Language, ByteOrderMarkParsesLikeTheSameTextWithoutIt)
{

   auto planguagePlain = new_language();

   auto planguageMarked = new_language();

   EXPECT_TRUE(planguagePlain->parse_po(HEADER_AND_ENTRY, false));
   EXPECT_TRUE(planguageMarked->parse_po(::string("\xEF\xBB\xBF") + HEADER_AND_ENTRY, false));

   for (auto planguage : { planguagePlain, planguageMarked })
   {

      EXPECT_EQ(planguage->m_mapString.get_count(), 1);
      EXPECT_EQ(stored(*planguage, "Open"), "Abrir");

   }

}


TEST(Language, HeaderEntryFillsHeaderAndStoresNothing)
{

   auto planguage = new_language();

   EXPECT_FALSE(planguage->parse_po("msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n", false));

   EXPECT_TRUE(planguage->m_mapString.is_empty());

   auto pnode = planguage->m_mapHeader.find_node("Content-Type");

   ASSERT_NE(pnode, nullptr);
   EXPECT_STREQ(pnode->m_value.c_str(), " text/plain; charset=UTF-8\n");

}


TEST(Language, ContinuationLinesJoinAndEscapesBecomeLineFeeds)
{

   auto planguage = new_language();

   planguage->parse_po(
      "msgid \"\"\nmsgstr \"\"\n"
      "msgid \"Greeting\"\nmsgstr \"\"\n\"Hello, \"\n\"world.\"\n"
      "msgid \"Lines\"\nmsgstr \"a\\\\nb \\\"q\\\" c\\nd\"\n"
      "msgid \"Digit\"\nmsgstr \"kept\"\n7 \"lost\"\n", false);

   EXPECT_EQ(stored(*planguage, "Greeting"), "Hello, world.");
   EXPECT_EQ(stored(*planguage, "Lines"), "a\nb \"q\" c\nd");
   EXPECT_EQ(stored(*planguage, "Digit"), "kept") << "a line that starts with a digit holds no keyword: a continuation without quoted text";

}


TEST(Language, PartialParseStopsAfterTheLanguageEntry)
{

   auto planguage = new_language();

   EXPECT_TRUE(planguage->parse_po("msgid \"\"\nmsgstr \"\"\nmsgid \"IDS_LANGUAGE\"\nmsgstr \"English\"\nmsgid \"Open\"\nmsgstr \"Open it\"\n", true));

   EXPECT_EQ(stored(*planguage, "IDS_LANGUAGE"), "English");
   EXPECT_EQ(planguage->m_mapString.find_node("Open"), nullptr);

}


TEST(Language, TranslateOfUnknownMsgidGivesItAndInsertsNothing)
{

   auto planguage = new_language();

   planguage->parse_po(HEADER_AND_ENTRY, false);

   EXPECT_STREQ(planguage->translate("Open").c_str(), "Abrir");
   EXPECT_STREQ(planguage->translate("Close").c_str(), "Close");
   EXPECT_EQ(planguage->m_mapString.get_count(), 1);

}


TEST(Language, BaseHasNoPoTextAndLoadNeedsAnIdAndName)
{

   auto planguage = new_language();

   planguage->m_strName = "en";

   EXPECT_FALSE(planguage->load(false));

   EXPECT_FALSE(planguage->load(false)) << "a second full load answers as the first did";

   auto planguagePartial = new_language();

   planguagePartial->m_strName = "en";

   EXPECT_FALSE(planguagePartial->load(true));

   EXPECT_FALSE(planguagePartial->load(true)) << "a second partial load answers as the first did";

   auto planguageFull = new_language();

   planguageFull->m_strName = "en";
   planguageFull->m_iId = 1;

   EXPECT_THROW(planguageFull->load(false), ::exception);

}


TEST(LanguageMap, FirstListedFolderWins)
{

   memory_files files;

   files.m_mapFile["first/stringtable.po"] = "msgid \"\"\nmsgstr \"\"\nmsgid \"Open\"\nmsgstr \"First\"\n";
   files.m_mapFile["second/stringtable.po"] = "msgid \"\"\nmsgstr \"\"\nmsgid \"Open\"\nmsgstr \"Second\"\nmsgid \"Save\"\nmsgstr \"Salvar\"\n";

   auto pmap = ::pointer < ::user::language_map >::adopt(new ::user::language_map());

   ::string_array straFolder;

   straFolder.add(::string("first"));
   straFolder.add(::string("second"));

   EXPECT_TRUE(pmap->set_language(straFolder, "pt"));

   EXPECT_STREQ(pmap->get_language().c_str(), "pt");
   EXPECT_STREQ(pmap->translate("Open").c_str(), "First");
   EXPECT_STREQ(pmap->translate("Save").c_str(), "Salvar");
   EXPECT_STREQ(pmap->translate("Unknown").c_str(), "Unknown");

}


TEST(LanguageMap, EmptyNameOrNoFilesFail)
{

   memory_files files;

   auto pmap = ::pointer < ::user::language_map >::adopt(new ::user::language_map());

   ::string_array straFolder;

   straFolder.add(::string("none"));

   EXPECT_FALSE(pmap->set_language(straFolder, ""));
   EXPECT_STREQ(pmap->get_language().c_str(), "");
   EXPECT_STREQ(pmap->translate("Open").c_str(), "Open");

   EXPECT_FALSE(pmap->set_default_language(straFolder));
   EXPECT_STREQ(pmap->get_language().c_str(), "_std");

   const ::user::language_table_entry languagetableUnnamed[] = { { 0, nullptr } };

   pmap->m_planguagetable = languagetableUnnamed;

   EXPECT_FALSE(pmap->set_default_language(straFolder)) << "a language table without a name";
   EXPECT_STREQ(pmap->get_language().c_str(), "_std");

   pmap->m_planguagetable = nullptr;

}


TEST(LanguageMap, CollectTranslationsGivesEmptyForALanguageThatLacksTheMsgid)
{

   auto pmap = ::pointer < ::user::language_map >::adopt(new ::user::language_map());

   static const ::user::language_table_entry languagetable[] = { { 1, "en" }, { 2, "pt" }, { 0, nullptr } };

   for (auto pentry = languagetable; pentry->m_pszName; pentry++)
   {

      auto planguage = ::pointer < built_in_language >::initialize_new(pmap, new built_in_language());

      pmap->m_maplanguage[pentry->m_pszName] = planguage;

   }

   pmap->set_language_table(languagetable);

   ::string_array straFolder;

   EXPECT_TRUE(pmap->set_language(straFolder, "pt"));
   EXPECT_STREQ(pmap->translate("Open").c_str(), "Abrir");

   ::string_array straName;

   EXPECT_EQ(pmap->get_language_names(straName), 1);
   ASSERT_EQ(straName.get_count(), 2);
   EXPECT_STREQ(straName.element_at(0).c_str(), "English");
   EXPECT_STREQ(straName.element_at(1).c_str(), "Português");

   auto straOpen = pmap->get_translations("Open", true);

   ASSERT_EQ(straOpen.get_count(), 2);
   EXPECT_STREQ(straOpen.element_at(0).c_str(), "");
   EXPECT_STREQ(straOpen.element_at(1).c_str(), "Abrir");

   EXPECT_STREQ(pmap->get_language_text("pt", true).c_str(), "msgid \"IDS_LANGUAGE\"\nmsgstr \"Português\"\nmsgid \"Open\"\nmsgstr \"Abrir\"\n");
   EXPECT_STREQ(pmap->get_language_text("fr", false).c_str(), "");

}
