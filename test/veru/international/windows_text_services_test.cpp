#if defined(_WIN32)

#include "veru/exception/encoding_exception.h"
#include "veru_windows_common/international/idn.h"
#include "veru_windows_common/text/expand_tabs.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>


TEST(ExpandTabs, TabsBecomeSpacesAndPositionsMoveWithTheirCharacters)
{

   ::string str("a\tb");

   long long iAtB = 2;

   long long iAtTab = 1;

   ::array_non_particle < long long * > ppositiona;

   ppositiona.add(&iAtB);

   ppositiona.add(&iAtTab);

   ::array_non_particle < long long > iaWidths;

   ::veru_windows_common::expand_tabs(str, 4, &iaWidths, ppositiona);

   EXPECT_STREQ(str.c_str(), "a   b");

   EXPECT_EQ(iAtB, 4);

   EXPECT_EQ(iAtTab, 1);

   ASSERT_EQ(iaWidths.get_count(), 1);

   EXPECT_EQ(iaWidths[0], 3);

   struct case_t { const char * pszText; const char * pszExpected; };

   // A character is one column whatever its lead byte announces: two bytes up to six.
   const case_t cases[] =
   {
      { "\t\t", "        " }, { "\xE2\x82\xAC\t", "\xE2\x82\xAC   " }, { "no tabs", "no tabs" },
      { "\xC3\xA9\t", "\xC3\xA9   " }, { "\xF0\x9F\x98\x80\t", "\xF0\x9F\x98\x80   " },
      { "\xF8\x88\x80\x80\x80\t", "\xF8\x88\x80\x80\x80   " }, { "\xFC\x84\x80\x80\x80\x80\t", "\xFC\x84\x80\x80\x80\x80   " },
   };

   for (const auto & c : cases)
   {

      ::string strCase(c.pszText);

      ::array_non_particle < long long * > ppositionaNone;

      ::veru_windows_common::expand_tabs(strCase, 4, ppositionaNone);

      EXPECT_STREQ(strCase.c_str(), c.pszExpected) << c.pszText;

   }

   ::string strCut("a\xC3");

   ::array_non_particle < long long * > ppositionaNone;

   try
   {

      ::veru_windows_common::expand_tabs(strCut, 4, ppositionaNone);

      FAIL() << "no exception";

   }
   catch (const ::encoding_exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "premature end of utf8 encoded string (2)");

   }

   EXPECT_STREQ(strCut.c_str(), "a\xC3");

}


TEST(WindowsIdn, HostNamesConvertBothWaysAndTheBaseKeepsThem)
{

   auto pidn = ::pointer < ::windows_common::nano::idn::idn >::adopt(new ::windows_common::nano::idn::idn());

   EXPECT_STREQ(pidn->to_ascii("").c_str(), "");

   auto pidnBase = ::pointer < ::nano::idn::idn >::adopt(new ::nano::idn::idn());

   EXPECT_STREQ(pidnBase->to_ascii("b\xC3\xBC" "cher.example").c_str(), "b\xC3\xBC" "cher.example");


   auto strAscii = pidn->to_ascii("b\xC3\xBC" "cher.example");

   wchar_t wsz[64] = {};

   if (strAscii.is_empty() && ::IdnToAscii(IDN_RAW_PUNYCODE, L"b\u00fccher.example", -1, wsz, 64) == 0 && (::GetLastError() == ERROR_INVALID_FLAGS || ::GetLastError() == ERROR_INVALID_PARAMETER))
   {

      // Wine refuses IDN_RAW_PUNYCODE (ERROR_INVALID_PARAMETER); a refusal gives the empty text, and the same name
      // converts there without the flag.
      ASSERT_GT(::IdnToAscii(0, L"b\u00fccher.example", -1, wsz, 64), 0);

      EXPECT_STREQ(wsz, L"xn--bcher-kva.example");

      GTEST_SKIP() << "IdnToAscii with IDN_RAW_PUNYCODE is refused here";

   }

   EXPECT_STREQ(strAscii.c_str(), "xn--bcher-kva.example");

   EXPECT_STREQ(pidn->to_unicode(strAscii).c_str(), "b\xC3\xBC" "cher.example");

}


#endif
