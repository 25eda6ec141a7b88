#include "veru/string/rear_find_char.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>


TEST(RearFindChar, FindsTheLastMatchBeforeTheFinalCharacter)
{

   struct search_case { const char * psz; char ch; long long iExpected; };

   const search_case searchcasea[] =
   {
      { "a/b/", '/', 1 },
      { "a/b", '/', 1 },
      { "/", '/', -1 },
      { "", '/', -1 },
      { "//", '/', 0 },
      { "abc", '/', -1 },
      { "name.tar.gz", '.', 8 },
      { "x.", '.', -1 },
   };

   for (auto & searchcase : searchcasea)
   {

      EXPECT_EQ(::rear_find_char(::scoped_string(searchcase.psz), searchcase.ch), searchcase.iExpected) << "\"" << searchcase.psz << "\" for '" << searchcase.ch << "'";

   }

}


TEST(RearFindChar, IndexCountsFromTheRangeStart)
{

   const char * psz = "p/q/r/s";

   EXPECT_EQ(::rear_find_char(::scoped_string(psz + 2, 4), '/'), 1) << "range \"q/r/\"";

}


TEST(RearFindChar, NullRangeFindsNothing)
{

   EXPECT_EQ(::rear_find_char(::scoped_string((const char *) nullptr), '/'), -1);

}
