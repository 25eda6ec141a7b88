#include "url_domain_test_support.h"

#include "veru/domain/url_domain.h"
#include "veru/exception/exception.h"

#include <gtest/gtest.h>


using ::domain_test::UrlDomainTest;

#include <cstring>
#include <string>


namespace
{


   std::string domain_part_text(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


   // name | suffix | domain | prefix | top-level domain | host
   std::string parts_of(const ::url_domain & domain)
   {

      return domain_part_text(domain.m_strName) + "|" + domain_part_text(domain.m_strSuffix) + "|" + domain_part_text(domain.m_strDomain) + "|" + domain_part_text(domain.m_strPrefix) + "|" + domain_part_text(domain.m_strTopLevelDomain) + "|" + domain_part_text(domain.m_strHost);

   }


} // namespace


TEST_F(UrlDomainTest, HostsSplitIntoNameSuffixDomainPrefixTopLevelDomainAndHost)
{

   struct case_t { const char * pszHost; const char * pszParts; long long iLabelCount; bool bWww; };

   const case_t cases[] =
   {
      { "www.example.com", "example|com|example.com||com|example.com", 2, true },
      { "a.b.example.co.uk", "example|co.uk|example.co.uk|a.b|uk|a.b.example.co.uk", 5, false },
      { "example.co.uk", "example|co.uk|example.co.uk||uk|example.co.uk", 3, false },
      { "mail.example.de", "example|de|example.de|mail|de|mail.example.de", 3, false },
      { "localhost", "localhost||localhost|||localhost", 1, false },
      { "www.localhost", "localhost||localhost|||localhost", 1, true },
      { "x.y.nom.br", "x.y|nom.br|x.y.nom.br||br|x.y.nom.br", 4, false },
      { "a.x.y.nom.br", "x.y|nom.br|x.y.nom.br|a|br|a.x.y.nom.br", 5, false },
      { "shop.south.am", "shop|south.am|shop.south.am||south.am|shop.south.am", 3, false },
      { "a.shop.north.am", "shop|north.am|shop.north.am|a|north.am|a.shop.north.am", 4, false },
      { "WWW.Example.COM", "Example|COM|Example.COM||COM|Example.COM", 2, true },
      // The suffix table is exact about letter case (the trust comparison lower-cases first).
      { "example.CO.UK", "CO|UK|CO.UK|example|UK|example.CO.UK", 3, false },
      { "example.com.", "example|com.|example.com.|||example.com.", 3, false },
      { ".com", "|com|.com||com|.com", 2, false },
      { "a..b.com", "b|com|b.com|a.|com|a..b.com", 4, false },
      { "shop.example.ab.com", "example|ab.com|example.ab.com|shop|com|shop.example.ab.com", 4, false },
      { "x.example.org.pl", "example|org.pl|example.org.pl|x|pl|x.example.org.pl", 4, false },
   };

   for (auto & c : cases)
   {

      ::url_domain domain;

      domain.analyse_host(c.pszHost);

      EXPECT_EQ(parts_of(domain), c.pszParts) << c.pszHost;
      EXPECT_EQ(domain.m_iLabelCount, c.iLabelCount) << c.pszHost;
      EXPECT_EQ(domain.m_bWww, c.bWww) << c.pszHost;

   }

}


TEST_F(UrlDomainTest, PartsLackingFromTheHostStayUnset)
{

   ::url_domain domain;

   domain.analyse_host("localhost");

   EXPECT_EQ(domain.m_pszTopLevelDomain, nullptr);
   EXPECT_EQ(domain.m_pszPrefix, nullptr);
   EXPECT_EQ(domain.m_pszSuffix, nullptr);
   EXPECT_EQ(domain.m_pszName, domain.m_strOriginalName.m_begin);

   domain.analyse_host("");

   EXPECT_EQ(domain.m_pszName, nullptr);
   EXPECT_EQ(domain.m_pszHost, nullptr);
   EXPECT_TRUE(domain.get_host_without_www("").is_empty());
   EXPECT_EQ(domain.get_host_without_www("www.shop.example.co.uk"), "shop.example.co.uk");

}


TEST_F(UrlDomainTest, SecondAnalysisLeavesNoStalePart)
{

   ::url_domain domain;

   domain.analyse_host("a.b.example.co.uk");
   domain.analyse_host("localhost");

   EXPECT_EQ(parts_of(domain), "localhost||localhost|||localhost");
   EXPECT_EQ(domain.m_pszPrefix, nullptr);
   EXPECT_EQ(domain.m_iPrefixLen, 0);
   EXPECT_EQ(domain.m_pszSuffix, nullptr);

   domain.analyse_host("www.example.com");
   domain.analyse_host("example.org");

   EXPECT_FALSE(domain.m_bWww);

   domain.analyse_host("");

   EXPECT_EQ(parts_of(domain), "|||||");
   EXPECT_TRUE(domain.m_strUnicodeName.is_empty()) << "no name, no Unicode form of the last one";

}


TEST_F(UrlDomainTest, UnicodeNameComesFromTheHostNameComponent)
{

   ::url_domain domain;

   domain.analyse_host("www.xn--bcher-kva.com");

   EXPECT_EQ(domain.m_strName, "xn--bcher-kva");
   EXPECT_EQ(domain.m_strUnicodeName, "b\xC3\xBC" "cher");

}


TEST_F(UrlDomainTest, SuffixTableCoversItsListedPairsOnly)
{

   struct case_t { const char * pszTop; const char * pszSecond; bool bPublic; };

   const case_t cases[] =
   {
      { "xx", "co", true }, { "xx", "com", true }, { "com", "ab", true }, { "com", "asia", true },
      { "com", "abc", false }, { "xn--fiqs8s", "anything", true }, { "at", "or", true }, { "br", "wiki", true },
      { "br", "wik", false }, { "jp", "ne", true }, { "uk", "me", true }, { "uk", "net", false },
      { "ru", "spb", true }, { "tr", "web", true }, { "UK", "org", false }, { "de", "org", false },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::is_public_second_level(c.pszTop, (long long) ::strlen(c.pszTop), c.pszSecond, (long long) ::strlen(c.pszSecond)), c.bPublic) << c.pszSecond << "." << c.pszTop;

   }

}
