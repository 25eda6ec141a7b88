#include "veru/file/path.h"
#include "veru/payload_text/parsed_url.h"


namespace file
{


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


   ::string path::name() const
   {

      return ::string(name_range());

   }


   ::scoped_string path::name_range() const
   {

      auto pszBegin = begin();

      auto psz = end();

      while (psz > pszBegin && psz[-1] != '\\' && psz[-1] != '/')
      {

         psz--;

      }

      return ::scoped_string(psz, (long long) (end() - psz));

   }


   path path::folder() const
   {

      auto pszEnd = end() - name_range().length();

      if (pszEnd > begin())
      {

         pszEnd--;

      }

      ::file::path pathFolder;

      pathFolder.assign_chars(begin(), (long long) (pszEnd - begin()));

      pathFolder.m_iPathType = m_iPathType;

      return pathFolder;

   }


   namespace
   {


      bool is_separator(char ch)
      {

         return ch == '/' || ch == '\\';

      }


   } // namespace


   path & path::operator += (const ::scoped_string & scopedstr)
   {

      append(scopedstr);

      return *this;

   }


   path & path::operator /= (const ::scoped_string & scopedstr)
   {

      auto pszBegin = scopedstr.begin();

      auto pszEnd = scopedstr.end();

      while (pszBegin < pszEnd && is_separator(*pszBegin))
      {

         pszBegin++;

      }

      if (is_empty())
      {

         ::string::operator = (::scoped_string(scopedstr.begin(), (long long) (pszEnd - scopedstr.begin())));

         return *this;

      }

      auto pszLeft = begin();

      auto pszLeftEnd = end();

      while (pszLeftEnd > pszLeft + 1 && is_separator(pszLeftEnd[-1]))
      {

         pszLeftEnd--;

      }

      ::string str(pszLeft, (long long) (pszLeftEnd - pszLeft));

      if (!is_separator(pszLeftEnd[-1]))
      {

         str += '/';

      }

      str.append(pszBegin, (long long) (pszEnd - pszBegin));

      ::string::operator = (str);

      return *this;

   }


   ::file::path operator / (const ::file::path & path, const ::scoped_string & scopedstr)
   {

      ::file::path pathJoined(path);

      pathJoined /= scopedstr;

      return pathJoined;

   }


} // namespace file
