#include "veru/file/path.h"
#include "veru/html/html.h"
#include "veru/html/lite_html_entity_resolver.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>


namespace
{


   unsigned int color_word(const ::color::color & color)
   {

      unsigned int u;

      ::memcpy(&u, &color, sizeof(u));

      return u;

   }


   ::pointer < ::html::html > new_html_department()
   {

      auto phtml = ::pointer < ::html::html >::adopt(new ::html::html());

      phtml->initialize(phtml);

      return phtml;

   }


} // namespace


TEST(LiteHtmlEntityResolver, HoldsTheLatinOneNamesAndFiveOthersByExactCase)
{

   ::LiteHTMLEntityResolver resolver;

   EXPECT_EQ(resolver.m_charentityrefs.get_count(), 101);

   struct case_t { const char * pszName; int iByte; };

   const case_t cases[] =
   {
      { "nbsp", 32 }, { "iexcl", 161 }, { "yuml", 255 }, { "apos", 39 }, { "Agrave", 192 }, { "agrave", 224 },
      { "quot", 34 }, { "amp", 38 }, { "lt", 60 }, { "gt", 62 }, { "times", 215 }, { "divide", 247 }, { "szlig", 223 },
      { "AMP", -1 }, { "alpha", -1 }, { "hellip", -1 }, { "euro", -1 },
   };

   for (auto & c : cases)
   {

      unsigned char uch = 0;

      bool bFound = resolver.m_charentityrefs.lookup(c.pszName, uch);

      EXPECT_EQ(bFound ? (int) uch : -1, c.iByte) << c.pszName;

   }

}


TEST(HtmlDepartment, ColourTableHoldsSystemAndFixedColoursByExactName)
{

   auto phtml = new_html_department();

   EXPECT_EQ(phtml->m_mapcolor.get_count(), 165);
   ASSERT_TRUE(phtml->m_pentityresolver);

   {

      // The entity resolver works in the department's context.
      ::platform::application application;

      application.m_pcontext = &application;

      auto phtmlInContext = ::pointer < ::html::html >::adopt(new ::html::html());

      phtmlInContext->initialize(&application);

      EXPECT_EQ(phtmlInContext->m_pentityresolver->m_pcontext, &application);

      phtmlInContext.release();

      application.m_pcontext = nullptr;

   }
   EXPECT_EQ(phtml->m_ushReserved, 0xFFFF);

   struct case_t { const char * pszName; long long iWord; long long iStatus; };

   const case_t cases[] =
   {
      { "activeborder", 0x8000000A, 9 },
      { "threedface", 0x8000000F, 9 },
      { "buttonface", 0x8000000F, 9 },
      { "infobackground", 0x80000018, 9 },
      { "scrollbar", 0x80000000, 9 },
      { "background", 0x80000001, 9 },
      { "activecaption", 0x80000002, 9 },
      { "inactivecaption", 0x80000003, 9 },
      { "menu", 0x80000004, 9 },
      { "window", 0x80000005, 9 },
      { "windowframe", 0x80000006, 9 },
      { "menutext", 0x80000007, 9 },
      { "windowtext", 0x80000008, 9 },
      { "captiontext", 0x80000009, 9 },
      { "inactiveborder", 0x8000000B, 9 },
      { "appworkspace", 0x8000000C, 9 },
      { "highlight", 0x8000000D, 9 },
      { "highlighttext", 0x8000000E, 9 },
      { "buttonshadow", 0x80000010, 9 },
      { "threedshadow", 0x80000010, 9 },
      { "graytext", 0x80000011, 9 },
      { "buttontext", 0x80000012, 9 },
      { "inactivecaptiontext", 0x80000013, 9 },
      { "buttonhighlight", 0x80000014, 9 },
      { "threedhighlight", 0x80000014, 9 },
      { "threeddarkshadow", 0x80000015, 9 },
      { "threedlightshadow", 0x80000016, 9 },
      { "infotext", 0x80000017, 9 },
      { "white", 0xFFFFFFFF, 1 },
      { "black", 0xFF000000, 1 },
      { "red", 0xFF0000FF, 1 },
      { "gray", 0xFF808080, 1 },
      { "yellowgreen", 0xFF32CD9A, 1 },
      { "tan", 0xFF8CB4D2, 1 },
      { "green", 0xFF008000, 1 },
      { "ivory", 0xFFF0FFFF, 1 },
      { "thistle", 0xFFD8BFD8, 1 },
      { "lemonchiffon", 0xFFCDFAFF, 1 },
      { "palevioletred", 0xFF9370DB, 1 },
      { "floralwhite", 0xFFF0FAFF, 1 },
      { "cyan", -1, -1 },
      { "magenta", -1, -1 },
      { "lavenderblush", -1, -1 },
      { "grey", -1, -1 },
      { "darkslategrey", -1, -1 },
      { "ActiveBorder", -1, -1 },
   };

   for (auto & c : cases)
   {

      ::status < ::color::color > statuscolor;

      if (!phtml->m_mapcolor.lookup(c.pszName, statuscolor))
      {

         EXPECT_EQ(c.iWord, -1) << c.pszName << " is absent";

         continue;

      }

      EXPECT_EQ((long long) color_word(statuscolor.m_value), c.iWord) << c.pszName;
      EXPECT_EQ((long long) statuscolor.m_estatus.m_estatus, c.iStatus) << c.pszName;

   }

   // Every fixed colour at once: its count and its channel sums, taken from an independent
   // list of the CSS level 3 keywords (the ten left out aside).
   long long iFixed = 0;
   long long iaSum[3] = {};

   for (auto & pair : phtml->m_mapcolor)
   {

      if (pair.m_value.m_estatus.m_estatus != 1)
      {
         continue;
      }

      auto uWord = color_word(pair.m_value.m_value);

      EXPECT_EQ(uWord >> 24, 0xFFu) << pair.m_key.c_str();

      iFixed++;

      for (int iChannel = 0; iChannel < 3; iChannel++)
      {
         iaSum[iChannel] += (uWord >> (8 * iChannel)) & 0xFF;
      }

   }

   EXPECT_EQ(iFixed, 137);
   EXPECT_EQ(iaSum[0], 22513) << "red";
   EXPECT_EQ(iaSum[1], 21658) << "green";
   EXPECT_EQ(iaSum[2], 20567) << "blue";

}


TEST(HtmlDepartment, IsHtmlDecidesByTheHeadOfTheTextThenByThePath)
{

   auto phtml = new_html_department();

   struct case_t { std::string strSource; bool bHtml; bool bKeepsText; const char * pszPath; };

   const case_t cases[] =
   {
      { std::string(3'000, ' ') + "<html>", false, false, "" },
      // The content decides: the path is not touched.
      { "  <HTML", true, true, "stale.path" },
      { std::string(2'040, 'x') + "<html>", true, true, "stale.path" },
      // The marker's last byte is the 2,048th, then one past it.
      { std::string(2'043, 'x') + "<html>", true, true, "stale.path" },
      { std::string(2'044, 'x') + "<html>", false, false, "" },
      { "page.HTM", true, false, "page.HTM" },
      { "page.xhtml", true, false, "page.xhtml" },
      { "page.html", true, false, "page.html" },
      { "notes.txt", false, false, "" },
      { "", false, false, "" },
   };

   for (auto & c : cases)
   {

      ::string str = "stale";
      ::file::path path("stale.path");

      ::payload payloadSource(::string(c.strSource.c_str(), (long long) c.strSource.size()));

      EXPECT_EQ(phtml->is_html(str, path, 0, payloadSource), c.bHtml) << c.strSource.substr(0, 20);
      EXPECT_EQ(str.length(), c.bKeepsText ? (long long) c.strSource.size() : 0) << c.strSource.substr(0, 20);
      EXPECT_STREQ(path.c_str(), c.pszPath) << c.strSource.substr(0, 20);

   }

}
