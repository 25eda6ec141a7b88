#include "veru/file/path.h"

#include "veru/object/particle.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/payload_text/url_coding.h"
#include "veru/string/c_string_ends.h"
#include "veru/string_array/path_array.h"
#include "veru/text/utf8_sequence.h"

#include <cstring>
#include <vector>


namespace
{


   bool is_path_separator(char ch)
   {

      return ch == '/' || ch == '\\';

   }


   // The index after the run of separators that starts at i.
   long long leading_run_end(const char * psz, long long iLength, long long i)
   {

      while (i < iLength && is_path_separator(psz[i]))
      {

         i++;

      }

      return i;

   }


   // A ".." above a relative path's start stays: nothing before it to remove.
   bool is_parent_part(const char * p, long long iLength)
   {

      return iLength == 2 && p[0] == '.' && p[1] == '.';

   }


   // Whether the listed separator at k ends the two separators before a host: "://" of a
   // URL or the leading "//" of a server path. A ".." there would climb into the host and
   // name another machine ("http://h/../x" as "http://x").
   bool ends_host_marker(const char * psz, const std::vector < long long > & positions, long long k)
   {

      if (k < 1 || positions[(size_t) k - 1] != positions[(size_t) k] - 1)
      {

         return false;

      }

      if (k >= 2 && positions[(size_t) k - 2] == positions[(size_t) k] - 2)
      {

         return false;

      }

      long long iRunStart = positions[(size_t) k] - 1;

      return iRunStart == 0 || (iRunStart >= 2 && psz[iRunStart - 1] == ':');

   }


   bool text_begins(const ::string & str, const ::string & strPrefix)
   {

      return str.length() >= strPrefix.length() && ::strncmp(str.c_str(), strPrefix.c_str(), (size_t) strPrefix.length()) == 0;

   }


} // namespace


bool file_path_normalize_text(::string & str, bool & bUrl)
{

   bUrl = false;

   long long iLength = str.length();

   if (iLength <= 0)
   {

      return false;

   }

   char * psz = str.get_buffer(iLength);

   std::vector < long long > positions;

   long long i = 0;

   if (iLength >= 2 && psz[0] == '\\' && psz[1] == '\\')
   {

      positions.push_back(0);

      positions.push_back(1);

      i = 2;

   }

   // Every move carries the NUL, so the text's length is taken again after it.
   auto move_rest = [&](long long iTarget, long long iSource)
   {

      ::memmove(psz + iTarget, psz + iSource, (size_t) (iLength - iSource + 1));

      iLength -= iSource - iTarget;

   };

   bool bFolder = false;

   while (i < iLength)
   {

      if (!is_path_separator(psz[i]))
      {

         i += 1 + ::utf8_continuation_count((unsigned char) psz[i]);

         continue;

      }

      positions.push_back(i);

      if (i + 1 >= iLength)
      {

         if (i >= 2)
         {

            positions.pop_back();

            psz[i] = '\0';

            iLength = i;

         }

         bFolder = true;

         break;

      }

      char chNext = psz[i + 1];

      if (is_path_separator(chNext))
      {

         positions.push_back(i + 1);

         if (i > 1 && psz[i - 1] == ':')
         {

            bUrl = true;

         }

         if (i + 2 >= iLength)
         {

            bFolder = true;

            break;

         }

         i += 2;

         continue;

      }

      if (chNext == '.' && i + 2 >= iLength)
      {

         bFolder = true;

         break;

      }

      if (chNext == '.' && is_path_separator(psz[i + 2]))
      {

         // The separator left at i is recorded again when the walk reaches it.
         positions.pop_back();

         move_rest(i, i + 2);

         continue;

      }

      if (chNext == '.' && psz[i + 2] == '.' && i + 3 >= iLength)
      {

         bFolder = true;

         break;

      }

      if (chNext == '.' && psz[i + 2] == '.' && is_path_separator(psz[i + 3]))
      {

         long long k = (long long) positions.size() - 2;

         // The part this ".." removes: after the separator before it, or from the text's start.
         long long iPartStart = k >= 0 ? positions[(size_t) k] + 1 : 0;

         if (is_parent_part(psz + iPartStart, i - iPartStart))
         {

            i++;

            continue;

         }

         if (ends_host_marker(psz, positions, k))
         {

            // Nothing above the host to climb to: the "/.." goes, as above a root.
            positions.pop_back();

            move_rest(i, i + 3);

            continue;

         }

         if (k < 0 && i > 0 && !::memchr(psz, ':', (size_t) i))
         {

            // The first part of a relative path goes with its separator and the "..".
            positions.clear();

            move_rest(0, i + 4);

            i = 0;

            continue;

         }

         long long iTarget = k >= 0 ? positions[(size_t) k] : positions[0];

         // The separator left at the target is recorded again when the walk reaches it.
         positions.resize(k > 0 ? (size_t) k : 0);

         move_rest(iTarget, i + 3);

         i = iTarget;

         continue;

      }

      i++;

   }

   str.set_length(iLength);

   return bFolder;

}


::string file_path_normalized(const ::scoped_string & scopedstr)
{

   ::string str(scopedstr);

   bool bUrl = false;

   file_path_normalize_text(str, bUrl);

   return str;

}


::string file_path_name(const ::scoped_string & scopedstr)
{

   auto pszBegin = scopedstr.m_begin;

   auto psz = pszBegin + scopedstr.length();

   auto pszEnd = psz;

   while (psz > pszBegin && !is_path_separator(psz[-1]))
   {

      psz--;

   }

   return ::string(psz, (long long) (pszEnd - psz));

}


::string file_path_folder(const ::scoped_string & scopedstr)
{

   auto psz = scopedstr.m_begin;

   long long iLength = scopedstr.length();

   long long iLast = iLength - 1;

   while (iLast >= 0 && !is_path_separator(psz[iLast]))
   {

      iLast--;

   }

   if (iLast < 0)
   {

      return {};

   }

   long long iRun = iLast;

   while (iRun > 0 && is_path_separator(psz[iRun - 1]))
   {

      iRun--;

   }

   if (iLast > iRun && iRun > 0 && psz[iRun - 1] == ':')
   {

      long long iColon = iRun - 1;

      bool bSeparatorBefore = false;

      for (long long j = 0; j < iColon; j++)
      {

         bSeparatorBefore = bSeparatorBefore || is_path_separator(psz[j]);

      }

      if (!bSeparatorBefore)
      {

         if (iLast + 1 >= iLength)
         {

            return {};

         }

         return ::string(psz, iLast + 1);

      }

   }

   return ::string(psz, iRun);

}


namespace
{


   // Normalised as a path even when it is a "data:" text.
   ::string same_form(const ::scoped_string & scopedstr)
   {

      ::string str(scopedstr);

      int etype = ::file::e_path_file;

      ::file::path::normalize(str, etype);

      return str;

   }


} // namespace


bool file_path_is_same(const ::scoped_string & scopedstr1, const ::scoped_string & scopedstr2)
{

   auto path1 = same_form(scopedstr1);

   auto path2 = same_form(scopedstr2);

   if (path1.length() != path2.length())
   {

      return false;

   }

   return path1.is_empty() || ::string_order_ci(path1.c_str(), path2.c_str(), path1.length()) == 0;

}


bool file_path_equals(const char * psz, const ::scoped_string & scopedstr)
{

   ::file::path path(scopedstr);

   auto iLength = (long long) (psz ? ::strlen(psz) : 0);

   return iLength == path.length() && (iLength == 0 || ::string_order_ci(psz, path.c_str(), iLength) == 0);

}


bool file_path_is_root(const ::file::path & path)
{

   return path.length() == 1 && path[0] == '/';

}


namespace file
{


   void path_meta::assign(const path_meta & pathmeta)
   {

      ::file::file_time_set::operator = (pathmeta);

      m_etype = pathmeta.m_etype;

      m_iSize = pathmeta.m_iSize;

      m_eflag = pathmeta.m_eflag;

      m_iReserved = pathmeta.m_iReserved;

      m_iRelativeStart = pathmeta.m_iRelativeStart;

      if (m_pparticle.m_p != pathmeta.m_pparticle.m_p)
      {

         m_pparticle = pathmeta.m_pparticle;

      }

      m_eoption = pathmeta.m_eoption;

   }


   path::path(const ::scoped_string & scopedstr, int etype, unsigned int eflag, bool bNormalize, long long iSize) :
      ::string(scopedstr)
   {

      m_etype = detect_type(*this, etype);

      m_eflag = eflag;

      m_iSize = iSize;

      if (bNormalize && normalize(*this, m_etype))
      {

         m_eflag = (m_eflag | e_flag_folder) & ~(unsigned int) e_flag_file;

      }

   }


   path & path::operator = (const ::scoped_string & scopedstr)
   {

      ::string::operator = (::file::path(scopedstr));

      return *this;

   }


   path & path::assign(const path & path)
   {

      if (this != &path)
      {

         ::string::operator = (path);

         path_meta::assign(path);

      }

      return *this;

   }


   int path::detect_type(const ::scoped_string & scopedstr, int iKind)
   {

      if (iKind != e_path_none)
      {

         return iKind;

      }

      if (::string::begins_ci(scopedstr, ::scoped_string("data:")))
      {

         return e_path_data;

      }

      if (::url::url_host_start(scopedstr.begin(), scopedstr.begin() + scopedstr.length()))
      {

         return e_path_url;

      }

      return e_path_file;

   }


   bool path::normalize(::string & str, int & etype)
   {

      if (etype == e_path_data)
      {

         return true;

      }

      // The text ends at its first NUL: what follows one would never reach the system, but
      // could pass a check made on the whole text, or make the text look like a folder.
      auto iLength = (long long) ::strnlen(str.c_str(), (size_t) str.length());

      if (iLength < str.length())
      {

         str = ::string(str.c_str(), iLength);

      }

      // Either separator: "\D:\x" would otherwise become "/D:/x", which normalises again to "D:/x".
      if (str.length() >= 4 && str[2] == ':' && is_path_separator(str[0]))
      {

         str.erase(0, 1);

      }

      bool bUrl = false;

      bool bFolder = file_path_normalize_text(str, bUrl);

      if (bUrl && ::string::begins_ci(str, ::scoped_string("file:///")))
      {

         // The local path a "file:///" URL names; its kind is that of the local path.
         ::file::path pathLocal(::url::decode(::scoped_string(str.begin() + 7, str.length() - 7)));

         str = pathLocal;

         etype = pathLocal.m_etype;

         return bFolder;

      }

      etype = bUrl ? e_path_url : e_path_file;

      // Every separator, also those behind a trailing "/..", is written as "/".
      if (str.length() > 0 && str.find(::scoped_string("\\")))
      {

         str.replace("/", "\\");

      }

      return bFolder;

   }


   ::string path::name() const
   {

      return ::string(name_range());

   }


   ::scoped_string path::name_range() const
   {

      auto pszBegin = begin();

      auto psz = end();

      while (psz > pszBegin && !is_path_separator(psz[-1]))
      {

         psz--;

      }

      return ::scoped_string(psz, (long long) (end() - psz));

   }


   path path::folder() const
   {

      return ::file::path(file_path_folder(*this), m_etype, e_flag_none, true, -1);

   }


   path path::from_folder_and_name(const ::scoped_string & scopedstrFolder, const ::scoped_string & scopedstrName)
   {

      return join(::file::path(scopedstrFolder), scopedstrName);

   }


   path path::join(const path & path, const ::scoped_string & scopedstr)
   {

      if (path.is_empty())
      {

         return ::file::path(scopedstr);

      }

      auto pszText = scopedstr.m_begin;

      auto pszTextEnd = pszText + scopedstr.length();

      bool bEndsScheme = ::c_string_ends(path.c_str(), "://");

      if (bEndsScheme || ::c_string_ends(path.c_str(), ":/") || path.m_etype == e_path_url)
      {

         ::string strText(pszText, (long long) (pszTextEnd - pszText));

         strText.replace("/", "\\");

         long long iSkip = leading_run_end(strText.c_str(), strText.length(), 0);

         ::scoped_string scopedstrRest(strText.c_str() + iSkip, strText.length() - iSkip);

         auto str = bEndsScheme ? ::string::concatenate(path, scopedstrRest) : path + "/" + ::string(scopedstrRest);

         return ::file::path(str, e_path_url, e_flag_none, true, -1);

      }

      while (pszText < pszTextEnd && is_path_separator(*pszText))
      {

         pszText++;

      }

      ::scoped_string scopedstrRest(pszText, (long long) (pszTextEnd - pszText));

      if (file_path_is_root(path))
      {

         return ::file::path(::string::concatenate(::scoped_string("/"), scopedstrRest), e_path_file, e_flag_none, true, -1);

      }

      // Separators meeting at the join collapse into one.
      auto pszLeft = path.begin();

      auto pszLeftEnd = path.end();

      while (pszLeftEnd > pszLeft + 1 && is_path_separator(pszLeftEnd[-1]))
      {

         pszLeftEnd--;

      }

      ::string str(pszLeft, (long long) (pszLeftEnd - pszLeft));

      str += '/';

      str += scopedstrRest;

      return ::file::path(str, e_path_file, e_flag_none, true, -1);

   }


   path & path::operator /= (const ::scoped_string & scopedstr)
   {

      auto pathJoined = join(*this, scopedstr);

      *this = static_cast < ::file::path && >(pathJoined);

      return *this;

   }


   path & path::operator += (const ::scoped_string & scopedstr)
   {

      ::string str(*this);

      str += scopedstr;

      int etype = m_etype;

      normalize(str, etype);

      ::string::operator = (str);

      return *this;

   }


   path_array & path::ascendants_path(path_array & patha, path_array * ppathaRemainder) const
   {

      if (is_empty() || file_path_is_root(*this))
      {

         return patha;

      }

      auto iFirst = patha.get_count();

      auto psz = c_str();

      long long iLength = length();

      long long i = 0;

      while (i < iLength)
      {

         long long j = i;

         while (j < iLength && !is_path_separator(psz[j]) && !(psz[j] == ':' && j + 1 < iLength && psz[j + 1] == '/'))
         {

            j++;

         }

         if (j >= iLength)
         {

            patha.add(*this);

            break;

         }

         if (psz[j] == ':')
         {

            long long iMarker = (j + 2 < iLength && psz[j + 2] == '/') ? 3 : 2;

            patha.add(::file::path(::scoped_string(psz, j + iMarker)));

            i = j + iMarker;

            continue;

         }

         if (j > 0)
         {

            patha.add(::file::path(::scoped_string(psz, j)));

         }

         i = leading_run_end(psz, iLength, j);

      }

      if (ppathaRemainder)
      {

         for (auto iAscendant = iFirst; iAscendant < patha.get_count(); iAscendant++)
         {

            ::file::path pathRemainder(*this);

            auto & pathAscendant = patha[iAscendant];

            if (text_begins(*this, pathAscendant))
            {

               pathRemainder.::string::operator = (::string(c_str() + pathAscendant.length(), iLength - pathAscendant.length()));

            }

            ppathaRemainder->add(pathRemainder);

         }

      }

      return patha;

   }


   ::file::path operator / (const ::file::path & path, const ::scoped_string & scopedstr)
   {

      return ::file::path::join(path, scopedstr);

   }


   ::file::path operator / (const ::file::path & path, const char * psz)
   {

      return ::file::path::join(path, ::scoped_string(psz));

   }


} // namespace file


::file::path operator / (const ::string & str, const char * psz)
{

   ::file::path pathRight{ ::scoped_string(psz) };

   return ::file::path::join(::file::path(str), pathRight);

}
