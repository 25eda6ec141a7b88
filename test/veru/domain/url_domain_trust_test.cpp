#include "url_domain_test_support.h"

#include "veru/domain/url_domain.h"

#include <gtest/gtest.h>


using ::domain_test::UrlDomainTest;


TEST_F(UrlDomainTest, TrustComparisonMatchesRegistrableDomainsWholeAfterNormalising)
{

   struct case_t { const char * pszHost; const char * pszService; bool bSame; };

   const case_t cases[] =
   {
      { "example.com", "www.example.com", true },
      { "api.example.com", "example.com", true },
      { "EXAMPLE.com.", "example.com", true },
      { "shop.Example.CO.UK", "example.co.uk", true },
      // Text suffixes and substrings are no match.
      { "evilexample.com", "example.com", false },
      { "example.com.evil.net", "example.com", false },
      { "example.co.uk", "co.uk", false },
      { "b\xC3\xBC" "cher.example", "xn--bcher-kva.example", true },
      { "b\xC3\xA4" "cher.example", "xn--bcher-kva.example", false },
      { "exa mple.com", "exa mple.com", false },
      { "localhost", "localhost", false },
      { "", "", false },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::url_domain::is_same_registrable_domain(c.pszHost, c.pszService), c.bSame) << c.pszHost << " / " << c.pszService;

   }

   EXPECT_EQ(::url_domain::normalized_host("WWW.Example.COM."), "www.example.com");

}
