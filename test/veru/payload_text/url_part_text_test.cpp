#include "veru/payload_text/parsed_url.h"
#include "veru/payload_text/url_part_text.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>


TEST(UrlPartText, FirstRangeIsDecodedAndSecondIsAViewOfTheText)
{

   ::url::parsed_url parsedurl("https://a%20b+c.example/x?y=1");

   EXPECT_EQ(::url_part_decoded_text(parsedurl.m_urlparts), "https://a b c.example");

   auto scopedstrScheme = ::url_part_text(parsedurl.m_urlparts);

   EXPECT_EQ(::string(scopedstrScheme), "https");
   EXPECT_EQ(scopedstrScheme.m_begin, parsedurl.m_str.m_begin);

   ::url::parsed_url parsedurlPlain("no url here");

   EXPECT_TRUE(::url_part_decoded_text(parsedurlPlain.m_urlparts).is_empty());
   EXPECT_TRUE(::url_part_text(parsedurlPlain.m_urlparts).is_empty());

}
