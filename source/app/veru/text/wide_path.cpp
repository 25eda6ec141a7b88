#include "veru/text/wide_path.h"

#include "veru/string/string.h"



namespace
{


   constexpr wd16_character g_wszLongPathPrefix[] = { '\\', '\\', '?', '\\', 0 };

   constexpr wd16_character g_wszDevicePrefix[] = { '\\', '\\', '.', '\\', 0 };

   constexpr wd16_character g_wszNetworkPrefix[] = { '\\', '\\', 0 };

   constexpr wd16_character g_wszNetworkLongPathPrefix[] = { '\\', '\\', '?', '\\', 'U', 'N', 'C', '\\', 0 };


   bool is_wide_blank(wd16_character wch)
   {

      return wch == ' ' || wch == '\t' || wch == '\r' || wch == '\n';

   }


   bool wide_begins_with(const ::wstring & wstr, const wd16_character * pwszPrefix)
   {

      long long i = 0;

      for (; pwszPrefix[i] != 0; i++)
      {

         if (i >= wstr.length() || wstr[i] != pwszPrefix[i])
         {

            return false;

         }

      }

      return true;

   }


   ::wstring concatenate(const wd16_character * pwszPrefix, const wd16_character * p, long long iCount)
   {

      ::wstring wstr(pwszPrefix);

      wstr.append(p, iCount);

      return wstr;

   }


} // namespace


namespace wide_path
{


   ::wstring from_utf8_normalized(const char * pszPath)
   {

      ::wstring wstr(pszPath);

      normalize_separators(wstr);

      return wstr;

   }


   void normalize_separators(::wstring & wstrPath)
   {

      const wd16_character * p = wstrPath.begin();

      const wd16_character * pEnd = wstrPath.end();

      while (pEnd > p && is_wide_blank(pEnd[-1]))
      {

         pEnd--;

      }

      while (p < pEnd && is_wide_blank(*p))
      {

         p++;

      }

      if (p >= pEnd)
      {

         wstrPath.clear();

         return;

      }

      ::wstring wstrNormalized;

      wd16_character * pTarget = wstrNormalized.get_buffer_for_overwrite(pEnd - p);

      long long iLength = 0;

      for (; p < pEnd; p++)
      {

         wd16_character wch = *p == '/' ? (wd16_character) '\\' : *p;

         // Index 1 may repeat the backslash of index 0: that pair names a server.
         if (wch == '\\' && iLength >= 2 && pTarget[iLength - 1] == '\\')
         {

            continue;

         }

         pTarget[iLength++] = wch;

      }

      wstrNormalized.set_length(iLength);

      wstrPath = wstrNormalized;

   }


   ::wstring with_long_path_prefix(const ::wstring & wstrPath)
   {

      if (wide_begins_with(wstrPath, g_wszLongPathPrefix) || wide_begins_with(wstrPath, g_wszDevicePrefix))
      {

         return wstrPath;

      }

      if (wide_begins_with(wstrPath, g_wszNetworkPrefix))
      {

         return concatenate(g_wszNetworkLongPathPrefix, wstrPath.begin() + 2, wstrPath.length() - 2);

      }

      return concatenate(g_wszLongPathPrefix, wstrPath.begin(), wstrPath.length());

   }


} // namespace wide_path
