#include "veru/international/locale_schema.h"
#include "veru/message/action_context.h"
#include "veru/platform/application.h"
#include "veru/text_table/context.h"
#include "veru/text_table/table.h"
#include "veru/text_table/translator.h"

#include <gtest/gtest.h>


namespace
{


   class TextTableTest :
      public ::testing::Test
   {
   public:


      ::pointer < ::text::table > m_ptable;
      ::pointer < ::text::context > m_pcontext;


      void SetUp() override
      {

         m_ptable = ::pointer < ::text::table >::adopt(new ::text::table());

         m_ptable->initialize(m_ptable);

         m_pcontext = ::pointer < ::text::context >::adopt(new ::text::context());

         m_pcontext->m_ptable = m_ptable;

      }


      ::text::schema * add_schema(const char * pszLocale, const char * pszSchema)
      {

         return m_ptable->get_locale(pszLocale)->get_schema(pszSchema);

      }


      void set_locale(const char * pszLocale, const char * pszSchema)
      {

         m_pcontext->m_plocaleschema->m_strLocale = pszLocale;

         m_pcontext->m_plocaleschema->m_strSchema = pszSchema;

         m_pcontext->update();

      }


   };


} // namespace


TEST_F(TextTableTest, FreshTableHoldsEnAndStdEachWithItsEmptySchema)
{

   EXPECT_EQ(m_ptable->m_maplocale.get_count(), 2);

   for (auto psz : { "en", "_std" })
   {

      auto plocale = m_ptable->find_locale(psz);

      ASSERT_NE(plocale, nullptr) << psz;
      EXPECT_EQ(plocale->get_count(), 1);

      auto pschema = plocale->find_schema(psz);

      ASSERT_NE(pschema, nullptr);
      EXPECT_TRUE(pschema->is_empty());

   }

   EXPECT_EQ(m_ptable->m_pschemaEn.m_p, m_ptable->find_locale("en")->find_schema("en"));
   EXPECT_EQ(m_ptable->m_pschemaStd.m_p, m_ptable->find_locale("_std")->find_schema("_std"));
   EXPECT_EQ(m_ptable->find_locale("pt"), nullptr);
   EXPECT_EQ(m_ptable->m_maplocale.get_count(), 2);

   ::platform::application application;

   application.m_pcontext = &application;

   auto ptableOwned = ::pointer < ::text::table >::adopt(new ::text::table());

   ptableOwned->initialize(&application);

   EXPECT_EQ(ptableOwned->m_pcontext, &application) << "initialized as an object of its owner's context";

   EXPECT_TRUE(ptableOwned->m_pschemaEn);

   application.m_pcontext = nullptr;

}


TEST_F(TextTableTest, NewContextUpdatedAgainstFreshTable)
{

   m_pcontext->update();

   EXPECT_EQ(m_pcontext->m_plocale.m_p, m_ptable->find_locale("_std"));
   EXPECT_FALSE(m_pcontext->m_pschemaDistinct);
   EXPECT_EQ(m_pcontext->m_pschema.m_p, m_ptable->m_pschemaStd.m_p);
   EXPECT_FALSE(m_pcontext->m_pschemaLocaleEn);
   EXPECT_EQ(m_pcontext->m_pschemaLocaleStd.m_p, m_ptable->m_pschemaStd.m_p);
   EXPECT_TRUE(m_pcontext->m_schemaaFallback.is_empty());

}


TEST_F(TextTableTest, ContextFindsLocaleOnlyByExactIdAndDistinctSchema)
{

   auto pschemaBr = add_schema("pt-br", "pt-br");

   auto pschemaFormal = add_schema("pt-br", "formal");

   set_locale("PT-BR", "PT-BR");

   EXPECT_FALSE(m_pcontext->m_plocale);

   set_locale("pt-br", "pt-br");

   EXPECT_TRUE(m_pcontext->m_plocale);
   EXPECT_FALSE(m_pcontext->m_pschemaDistinct);
   EXPECT_EQ(m_pcontext->m_pschema.m_p, pschemaBr);

   set_locale("pt-br", "formal");

   EXPECT_EQ(m_pcontext->m_pschemaDistinct.m_p, pschemaFormal);
   EXPECT_EQ(m_pcontext->m_pschema.m_p, pschemaFormal);

   auto pschemaFormalEn = add_schema("formal", "en");

   set_locale("pt-br", "formal");

   EXPECT_EQ(m_pcontext->m_pschemaLocaleEn.m_p, pschemaFormalEn);

   set_locale("pt-br", "pt-br");

   EXPECT_FALSE(m_pcontext->m_pschemaLocaleEn) << "the schema locale of pt-br has no en schema";

   set_locale("pt-br", "formal");

   set_locale("pt-br", "casual");

   EXPECT_FALSE(m_pcontext->m_pschemaLocaleEn) << "no locale is named casual";

   m_pcontext->set_language(::action_context(), "PT-BR");

   EXPECT_FALSE(m_pcontext->m_plocale) << "a new language is looked up again";

}


TEST_F(TextTableTest, FallbacksFollowThePairsAndSkipMissingLocalesOnce)
{

   auto pschemaPt = add_schema("pt", "pt");

   auto pschemaStd = add_schema("pt", "std");

   auto & localeschema = *m_pcontext->m_plocaleschema;

   localeschema.add_locale_variant("xx", "_std");
   localeschema.add_locale_variant("XX", "a");
   localeschema.add_locale_variant("pt", "_std");
   localeschema.add_locale_variant("pt", "pt");

   m_pcontext->update();

   // ("pt","_std"): no schema "_std", its own "pt", then "std"; ("pt","pt"): "pt" and "std".
   ASSERT_EQ(m_pcontext->m_schemaaFallback.get_count(), 4);
   EXPECT_EQ(m_pcontext->m_schemaaFallback.element_at(0).m_p, pschemaPt);
   EXPECT_EQ(m_pcontext->m_schemaaFallback.element_at(1).m_p, pschemaStd);
   EXPECT_EQ(m_pcontext->m_schemaaFallback.element_at(2).m_p, pschemaPt);
   EXPECT_EQ(m_pcontext->m_schemaaFallback.element_at(3).m_p, pschemaStd);

}


TEST_F(TextTableTest, GetWithNullContextLeavesOutputUnchanged)
{

   (*m_ptable->m_pschemaEn)["id"] = "english";

   ::string str("before");

   EXPECT_FALSE(m_ptable->get(str, nullptr, "id"));
   EXPECT_STREQ(str.c_str(), "before");

   m_pcontext->update();

   EXPECT_TRUE(m_ptable->get(str, m_pcontext, "id"));
   EXPECT_STREQ(str.c_str(), "english");

}


TEST_F(TextTableTest, TextOnlyInBuiltInStdIsFoundButNotMatchedNorEaten)
{

   set_locale("en", "en");

   (*m_ptable->m_pschemaStd)["id"] = "Word";

   ::string str;

   EXPECT_TRUE(m_ptable->get(str, m_pcontext, "id"));
   EXPECT_STREQ(str.c_str(), "Word");
   EXPECT_FALSE(m_ptable->matches(m_pcontext, "id", "word"));

   ::string strText("Word 5");

   EXPECT_FALSE(m_ptable->begins_ci_eat(m_pcontext, "id", strText));
   EXPECT_STREQ(strText.c_str(), "Word 5");

}


TEST_F(TextTableTest, MatchesEmptyTextThroughAnEmptyFirstSchema)
{

   EXPECT_TRUE(m_ptable->matches(nullptr, "absent", ""));
   EXPECT_FALSE(m_ptable->matches(nullptr, "absent", "x"));

}


TEST_F(TextTableTest, LookupsFollowTheChainAndReadersInsertNothing)
{

   auto pschema = add_schema("pt", "pt");

   (*pschema)["month"] = "Março";
   (*m_ptable->m_pschemaEn)["month"] = "March";

   set_locale("pt", "pt");

   ::string str;

   EXPECT_TRUE(m_ptable->get(str, m_pcontext, "month"));
   EXPECT_STREQ(str.c_str(), "Março");
   // Only ASCII letters fold: "ç" and "Ç" stay different bytes.
   EXPECT_TRUE(m_ptable->matches(m_pcontext, "month", "MARçO"));
   EXPECT_FALSE(m_ptable->matches(m_pcontext, "month", "MARÇO"));
   EXPECT_TRUE(m_ptable->matches(m_pcontext, "month", "march"));
   EXPECT_FALSE(m_ptable->matches(m_pcontext, "month", "Marc"));
   EXPECT_FALSE(m_ptable->get(str, m_pcontext, "unknown"));

   EXPECT_EQ(pschema->get_count(), 1);
   EXPECT_EQ(m_ptable->m_pschemaEn->get_count(), 1);
   EXPECT_EQ(m_ptable->m_pschemaStd->get_count(), 0);

}


TEST_F(TextTableTest, BeginsCiEatSkipsEmptyTranslationAndLeavesTheRest)
{

   auto pschema = add_schema("pt", "pt");

   (*pschema)["month"] = "";
   (*m_ptable->m_pschemaEn)["month"] = "March";

   set_locale("pt", "pt");

   ::string strText("MARCH 5");

   EXPECT_TRUE(m_ptable->begins_ci_eat(m_pcontext, "month", strText));
   EXPECT_STREQ(strText.c_str(), " 5");

}


TEST_F(TextTableTest, ContextKeepsItsSchemasAliveAfterTheTableGoes)
{

   auto pschema = add_schema("pt", "pt");

   (*pschema)["id"] = "texto";

   set_locale("pt", "pt");

   m_pcontext->m_ptable.release();

   m_ptable.release();

   ASSERT_TRUE(m_pcontext->m_pschema);
   EXPECT_STREQ(m_pcontext->m_pschema->text("id").c_str(), "texto");

}


TEST(TextTranslator, StartsWithNoData)
{

   auto ptranslator = ::pointer < ::text::translator >::adopt(new ::text::translator());

   EXPECT_TRUE(ptranslator->m_dataa.is_empty());

}
