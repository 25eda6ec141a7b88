#include "veru/international/locale_schema.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>


namespace
{


   using pair_vector = std::vector < std::pair < std::string, std::string > >;


   pair_vector pairs_of(const ::text::international::locale_schema & localeschema)
   {

      pair_vector pairs;

      EXPECT_EQ(localeschema.m_straLocale.get_count(), localeschema.m_straSchema.get_count());

      for (::collection::index i = 0; i < localeschema.m_straLocale.get_count(); i++)
      {

         pairs.emplace_back(localeschema.m_straLocale.element_at(i).c_str(), localeschema.m_straSchema.element_at(i).c_str());

      }

      return pairs;

   }


   ::pointer < ::text::international::locale_schema > new_locale_schema()
   {

      return ::pointer < ::text::international::locale_schema >::adopt(new ::text::international::locale_schema());

   }


} // namespace


TEST(LocaleSchema, NewSchemaHoldsOnlyItsOwnStdIds)
{

   auto plocaleschema = new_locale_schema();

   EXPECT_STREQ(plocaleschema->m_strLocale.c_str(), "_std");
   EXPECT_STREQ(plocaleschema->m_strSchema.c_str(), "_std");
   EXPECT_TRUE(pairs_of(*plocaleschema).empty());

}


TEST(LocaleSchema, AddLocaleVariantKeepsOwnIdsAndListsAPairOnce)
{

   auto plocaleschema = new_locale_schema();

   EXPECT_TRUE(plocaleschema->add_locale_variant("en", "_std"));
   EXPECT_TRUE(plocaleschema->add_locale_variant("en", "_std"));
   EXPECT_TRUE(plocaleschema->add_locale_variant("EN", "_std"));
   EXPECT_FALSE(plocaleschema->add_locale_variant("", "_std"));
   EXPECT_FALSE(plocaleschema->add_locale_variant("pt", ""));

   EXPECT_STREQ(plocaleschema->m_strLocale.c_str(), "_std");
   EXPECT_STREQ(plocaleschema->m_strSchema.c_str(), "_std");
   EXPECT_EQ(pairs_of(*plocaleschema), (pair_vector{ { "en", "_std" }, { "EN", "_std" } }));

}


TEST(LocaleSchema, AddLocaleVariantFillsEmptyOwnIds)
{

   auto plocaleschema = new_locale_schema();

   plocaleschema->m_strLocale.clear();
   plocaleschema->m_strSchema.clear();

   plocaleschema->add_locale_variant("pt-br", "x");

   EXPECT_STREQ(plocaleschema->m_strLocale.c_str(), "pt-br");
   EXPECT_STREQ(plocaleschema->m_strSchema.c_str(), "x");

}


TEST(LocaleSchema, ExpandAddsOwnSchemaThenLocaleParts)
{

   auto plocaleschema = new_locale_schema();

   plocaleschema->add_locale_variant("pt-br", "_std");

   plocaleschema->expand(false);

   EXPECT_EQ(pairs_of(*plocaleschema), (pair_vector{ { "pt-br", "_std" }, { "br", "_std" }, { "pt", "_std" }, { "pt-br", "pt-br" } }));

}


TEST(LocaleSchema, ExpandWithRightToLeftAppendsRlSchemas)
{

   struct case_expand { pair_vector m_pairsAdded; pair_vector m_pairsExpanded; };

   const case_expand caseexpanda[] =
   {
      { { { "pt-br", "_std" } }, { { "pt-br", "_std" }, { "br", "_std" }, { "pt", "_std" }, { "pt-br", "pt-br" }, { "pt-br", "pt-br_rl" }, { "pt-br", "_std_rl" } } },
      // The first pair counts too.
      { { { "ar", "ar" } }, { { "ar", "ar" }, { "ar", "ar_rl" }, { "ar", "_std_rl" } } },
   };

   for (auto & caseexpand : caseexpanda)
   {

      auto plocaleschema = new_locale_schema();

      for (auto & pair : caseexpand.m_pairsAdded)
      {

         plocaleschema->add_locale_variant(pair.first.c_str(), pair.second.c_str());

      }

      plocaleschema->expand(true);

      EXPECT_EQ(pairs_of(*plocaleschema), caseexpand.m_pairsExpanded) << caseexpand.m_pairsAdded.front().first;

   }

}


TEST(LocaleSchema, ExpandOfOwnLocalePairInsertsPartsAfterIt)
{

   auto plocaleschema = new_locale_schema();

   plocaleschema->add_locale_variant("pt-br", "pt-br");

   plocaleschema->expand(false);

   EXPECT_EQ(pairs_of(*plocaleschema), (pair_vector{ { "pt-br", "pt-br" }, { "br", "pt-br" }, { "pt", "pt-br" } }));

}


TEST(LocaleSchema, ExpandSplitsEachPartAgainUntilNoHyphenIsLeft)
{

   auto plocaleschema = new_locale_schema();

   plocaleschema->add_locale_variant("a-b-c", "s");

   plocaleschema->expand(false);

   EXPECT_EQ(pairs_of(*plocaleschema), (pair_vector{ { "a-b-c", "s" }, { "b-c", "s" }, { "c", "s" }, { "b", "s" }, { "a", "s" }, { "a-b-c", "a-b-c" } }));

}


// A crafted id of thousands of parts once took a pass over the whole list per part.
TEST(LocaleSchema, ExpandOfAnIdOfManyPartsListsEachSuffixOnce)
{

   const int iHyphens = 1000;

   auto plocaleschema = new_locale_schema();

   plocaleschema->add_locale_variant(::string(std::string((size_t) iHyphens, '-').append("x").c_str()), "s");

   plocaleschema->expand(false);

   auto pairs = pairs_of(*plocaleschema);

   ASSERT_EQ(pairs.size(), (size_t) iHyphens + 2);

   EXPECT_EQ(pairs[1].first, std::string((size_t) iHyphens - 1, '-') + "x");

   EXPECT_EQ(pairs[(size_t) iHyphens], (std::pair < std::string, std::string >("x", "s")));

}


TEST(LocaleSchema, ExpandComparesListedPartsIgnoringCase)
{

   auto plocaleschema = new_locale_schema();

   plocaleschema->add_locale_variant("PT", "_std");
   plocaleschema->add_locale_variant("pt-br", "_std");

   plocaleschema->expand(false);

   // "pt" counts as listed through "PT"; only "br" is inserted.
   EXPECT_EQ(pairs_of(*plocaleschema), (pair_vector{ { "PT", "_std" }, { "pt-br", "_std" }, { "br", "_std" }, { "PT", "PT" }, { "pt-br", "pt-br" } }));

}


TEST(LocaleSchema, RlSchemaIdAppendsSuffix)
{

   EXPECT_STREQ(::text::international::rl_schema_id("ar").c_str(), "ar_rl");
   EXPECT_STREQ(::text::international::rl_schema_id("ar").c_str(), "ar_rl");

}
