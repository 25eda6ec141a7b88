#include "veru/string/c_string_ends.h"

#include <gtest/gtest.h>


TEST(CStringEnds, ComparesTheTailWithCase)
{

   struct ends_case { const char * psz; const char * pszSuffix; bool bEnds; };

   const ends_case endscasea[] =
   {
      { "archive.zip", ".zip", true },
      { "archive.ZIP", ".zip", false },
      { "zip", ".zip", false },
      { "", "", true },
      { "", ".zip", false },
      { "archive.zip", "", true },
      { ".zip", ".zip", true },
      { "archive.zipx", ".zip", false },
      { "archive.zip", "p", true },
      { "archive.zip", "z", false },
   };

   for (auto & endscase : endscasea)
   {

      EXPECT_EQ(::c_string_ends(endscase.psz, endscase.pszSuffix), endscase.bEnds) << "\"" << endscase.psz << "\" ends with \"" << endscase.pszSuffix << "\"";

   }

}
