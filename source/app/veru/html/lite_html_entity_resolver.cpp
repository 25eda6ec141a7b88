#include "veru/html/lite_html_entity_resolver.h"


namespace
{


   // Code points 161 to 255, in order.
   const char * const g_pszaLatin1Name[] =
   {
      "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo", "not", "shy", "reg", "macr",
      "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot", "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest",
      "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml",
      "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN", "szlig",
      "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml",
      "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml",
   };


} // namespace


LiteHTMLEntityResolver::LiteHTMLEntityResolver()
{

   m_charentityrefs["quot"] = 34;
   m_charentityrefs["amp"] = 38;
   m_charentityrefs["apos"] = 39;
   m_charentityrefs["lt"] = 60;
   m_charentityrefs["gt"] = 62;
   // An ordinary space, not the no-break space of code point 160.
   m_charentityrefs["nbsp"] = 32;

   unsigned int uCodePoint = 161;

   for (auto pszName : g_pszaLatin1Name)
   {

      m_charentityrefs[pszName] = (unsigned char) uCodePoint++;

   }

}


LiteHTMLEntityResolver::~LiteHTMLEntityResolver() = default;
