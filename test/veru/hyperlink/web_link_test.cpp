#include "veru/hyperlink/web_link.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>


TEST(WebLink, OnlyHttpAndHttpsAddressesWithAHostPass)
{

   struct case_t { const char * pszLink; bool bWebLink; };

   const case_t cases[] =
   {
      { "https://vestrel.example/", true },
      { "http://vestrel.example/a?b=c&d=%20e#f", true },
      { "HTTPS://Vestrel.Example", true },
      { "https://h\xC3\xA9llo.example/\xE2\x82\xAC", true },
      { "", false },
      { "https://", false },
      { "http:///etc/passwd", false },
      { "https:\\\\server\\share", false },
      { "http:\\\\vestrel.example", false },
      { "https://\\\\server\\share", false },
      { "calc.exe", false },
      { "C:\\Windows\\System32\\cmd.exe", false },
      { "\\\\server\\share\\setup.exe", false },
      { "file:///C:/Windows/win.ini", false },
      { "javascript:alert(1)", false },
      { "ms-settings:privacy", false },
      { "mailto:team@vestrel.example", false },
      { " https://vestrel.example/", false },
      { "https://vestrel.example/ -x", false },
      { "https://vestrel.example/\"x", false },
      { "https://vestrel.example/\tx", false },
      { "https://vestrel.example/\x7F", false },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::is_web_link(c.pszLink), c.bWebLink) << c.pszLink;

   }

}


TEST(WebLink, ANulInsideTheTextIsRefused)
{

   const char sz[] = "https://vestrel.example/\0calc.exe";

   EXPECT_FALSE(::is_web_link(::scoped_string(sz, (long long) sizeof(sz) - 1)));

}


TEST(WebLink, LinksToOpenAreWebAndMailLinksOnly)
{

   struct case_t { const char * pszLink; bool bOpenable; };

   const case_t cases[] =
   {
      { "https://vestrel.example/", true },
      { "mailto:team@vestrel.example", true },
      { "MailTo:team@vestrel.example?subject=LED%20wall", true },
      { "mailto:", false },
      { "mailto", false },
      { "mailto:team@vestrel.example \"x", false },
      { "mailto:a\tb", false },
      { " mailto:team@vestrel.example", false },
      { "file:///C:/Windows/win.ini", false },
      { "notepad.exe", false },
      { "shell:startup", false },
      { "", false },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::is_openable_link(c.pszLink), c.bOpenable) << c.pszLink;

   }

}
