#include "veru/atom/atom.h"
#include "veru/internet/internet.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   using region_test = bool (*)(::internet::internet *, const ::atom &);


#define REGION_TEST(NAME) [](::internet::internet * pinternet, const ::atom & atom) { return pinternet->NAME(atom); }


   struct region_case
   {

      const char * m_pszRegion;
      region_test m_ptest;
      const char * m_pszCode;
      bool m_bExpected;

   };


   // The department's list as the system would fill it; the system's own list is empty.
   class listed_internet :
      public ::internet::internet
   {
   public:


      explicit listed_internet(std::initializer_list < const char * > extensions)
      {

         for (auto pszExtension : extensions)
         {

            m_straExtension.add(pszExtension);

         }

      }


   };


} // namespace


TEST(Internet, EachRegionAnswersForItsOwnCodesExactly)
{

   auto pinternet = ::pointer < ::internet::internet >::adopt(new ::internet::internet());

   const region_case cases[] =
   {
      { "europe", REGION_TEST(is_europe), "uk", true },
      { "europe", REGION_TEST(is_europe), "en_uk", true },
      { "europe", REGION_TEST(is_europe), "UK", false },
      { "europe", REGION_TEST(is_europe), "ukr", false },
      { "asia", REGION_TEST(is_asia), "tr", true },
      { "middle east", REGION_TEST(is_middle_east), "tr", true },
      { "africa", REGION_TEST(is_africa), "za", true },
      { "africa", REGION_TEST(is_africa), "zaf", false },
      { "america", REGION_TEST(is_america), "br", true },
      { "america", REGION_TEST(is_america), "america", true },
      { "america", REGION_TEST(is_america), "ht", true },
      { "america", REGION_TEST(is_america), "bz", true },
      { "america", REGION_TEST(is_america), "us", true },
      { "america", REGION_TEST(is_america), "uk", false },
      { "latin america", REGION_TEST(is_latin_america), "us", false },
      { "latin america", REGION_TEST(is_latin_america), "mx", true },
      { "latin america", REGION_TEST(is_latin_america), "cu", true },
      { "north america", REGION_TEST(is_north_america), "mx", true },
      { "north america", REGION_TEST(is_north_america), "br", false },
      { "central america", REGION_TEST(is_central_america), "central_america", true },
      { "central america", REGION_TEST(is_central_america), "centralam", true },
      { "central america", REGION_TEST(is_central_america), "bz", true },
      { "caribbean", REGION_TEST(is_caribbean), "caribe", true },
      { "south america", REGION_TEST(is_south_america), "amdesur", true },
      { "oceania", REGION_TEST(is_oceania), "nz", true },
      { "oceania", REGION_TEST(is_oceania), "au ", false },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(c.m_ptest(pinternet, ::atom(c.m_pszCode)), c.m_bExpected) << c.m_pszRegion << " " << c.m_pszCode;

   }

}


TEST(Internet, AnIntegerOrEmptyAtomIsInNoRegion)
{

   auto pinternet = ::pointer < ::internet::internet >::adopt(new ::internet::internet());

   const region_test tests[] =
   {
      REGION_TEST(is_europe), REGION_TEST(is_asia), REGION_TEST(is_africa),
      REGION_TEST(is_america), REGION_TEST(is_caribbean), REGION_TEST(is_middle_east),
      REGION_TEST(is_south_america), REGION_TEST(is_latin_america), REGION_TEST(is_north_america),
      REGION_TEST(is_central_america), REGION_TEST(is_oceania),
   };

   const ::atom atoms[] = { ::atom(), ::atom(1, 0x7575), ::atom(0, 42), ::atom("") };

   for (size_t i = 0; i < std::size(tests); i++)
   {

      for (auto & atom : atoms)
      {

         EXPECT_FALSE(tests[i](pinternet, atom)) << "test " << i << " atom " << atom.as_string().c_str();

      }

   }

}


TEST(Internet, APublicExtensionEndsTheNameInAnyAsciiCase)
{

   auto pinternet = ::pointer < listed_internet >::adopt(new listed_internet({ "com", "co.uk", "za" }));

   struct case_t { const char * pszName; bool bExpected; };

   const case_t cases[] =
   {
      { "example.com", true },
      { "Example.COM", true },
      { "shop.CO.Uk", true },
      { "om", false },
      { "COM", true },
      { "site.ZA", true },
      { "example.org", false },
      { "", false },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(pinternet->is_public_domain_extension(c.pszName), c.bExpected) << c.pszName;

   }

   auto pinternetEmpty = ::pointer < listed_internet >::adopt(new listed_internet({ "" }));

   EXPECT_TRUE(pinternetEmpty->is_public_domain_extension("anything"));

}


TEST(Internet, WithoutAListTextTheSystemListsNoExtension)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   ::string_array stra;

   stra.add("  net \r\n");
   stra.add(" \t ");

   psystem->get_public_internet_domain_extension_list(stra);

   ASSERT_EQ(stra.get_count(), 1);
   EXPECT_STREQ(stra[0].c_str(), "net");

   auto pinternet = ::pointer < ::internet::internet >::adopt(new ::internet::internet());

   EXPECT_FALSE(pinternet->is_public_domain_extension("example.com"));

}


TEST(Internet, SchemesAreReadByTheUrlParserWithoutCase)
{

   struct case_t { const char * pszUrl; bool bHttp; bool bFtp; };

   const case_t cases[] =
   {
      { "HTTPS://x", true, false },
      { "http://x/a", true, false },
      { "ftp://x", false, true },
      { "FtPs://x", false, true },
      { "httpx://x", false, false },
      { "file:///c:/a", false, false },
      { "no scheme", false, false },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(is_http_or_https(c.pszUrl), c.bHttp) << c.pszUrl;
      EXPECT_EQ(is_ftp_or_ftps(c.pszUrl), c.bFtp) << c.pszUrl;

   }

}


#undef REGION_TEST
