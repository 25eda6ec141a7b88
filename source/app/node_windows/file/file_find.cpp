#include "node_windows/file/file_find.h"

#include "veru/datetime/broken_down_time.h"
#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"

#include <cstring>
#include <cwchar>


namespace
{


   unsigned long long file_time_value(const FILETIME & filetime)
   {

      return ((unsigned long long) filetime.dwHighDateTime << 32) | filetime.dwLowDateTime;

   }


   // Sized by the path itself, so that a folder deeper than 260 characters still answers;
   // empty when Windows cannot make it.
   ::wstring full_path(const ::wstring & wstrPath)
   {

      auto dwLength = ::GetFullPathNameW(wstrPath.c_str(), 0, nullptr, nullptr);

      if (dwLength == 0)
      {

         return {};

      }

      ::wstring wstrFull;

      auto pwsz = wstrFull.get_buffer(dwLength);

      auto dwFull = ::GetFullPathNameW(wstrPath.c_str(), dwLength, pwsz, nullptr);

      if (dwFull == 0 || dwFull >= dwLength)
      {

         return {};

      }

      wstrFull.set_length(dwFull);

      return wstrFull;

   }


} // namespace


namespace veru_windows
{


   bool is_dot_name(const wchar_t * pwszName)
   {

      return pwszName[0] == L'.' && (pwszName[1] == 0 || (pwszName[1] == L'.' && pwszName[2] == 0));

   }


   file_find::file_find()
   {

   }


   file_find::~file_find()
   {

      close();

   }


   ::file::path file_find::file_name()
   {

      if (!m_pfinddataCurrent)
      {

         return {};

      }

      auto bFolder = (m_pfinddataCurrent->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;

      auto eflag = ::file::e_flag_exists | (bFolder ? ::file::e_flag_folder : ::file::e_flag_file);

      auto iSize = (long long) (((unsigned long long) m_pfinddataCurrent->nFileSizeHigh << 32) | m_pfinddataCurrent->nFileSizeLow);

      return ::file::path(::string(m_pfinddataCurrent->cFileName), ::file::e_path_file, eflag, false, iSize);

   }


   ::file::path file_find::file_path()
   {

      auto str = m_strFolder;

      if (!str.is_empty() && str[str.length() - 1] != '\\' && str[str.length() - 1] != '/')
      {

         str += m_chSeparator;

      }

      return ::file::path(str + ::string(file_name()));

   }


   ::string file_find::file_title()
   {

      // A name may take up to 765 bytes of UTF-8: no fixed buffer, which would refuse the
      // longer ones.
      ::string strName(file_name());

      auto pszName = strName.c_str();

      auto pszDot = ::strrchr(pszName, '.');

      return pszDot ? ::string(pszName, (long long) (pszDot - pszName)) : strName;

   }


   ::string file_find::file_url()
   {

      return "file://" + ::string(file_path());

   }


   ::string file_find::folder()
   {

      return m_strFolder;

   }


   long long file_find::file_time_seconds(const FILETIME & filetime)
   {

      SYSTEMTIME systemtime{};

      ::FileTimeToSystemTime(&filetime, &systemtime);

      ::broken_down_time time;

      time.m_iYear = systemtime.wYear;

      time.m_iMonth = systemtime.wMonth - 1;

      time.m_iDay = systemtime.wDay;

      time.m_iHour = systemtime.wHour;

      time.m_iMinute = systemtime.wMinute;

      time.m_iSecond = systemtime.wSecond;

      auto iSeconds = ::broken_down_time_to_seconds(time);

      if (iSeconds == -1)
      {

         ::throw_exception(::e_status((long long) -2147481646));

      }

      return iSeconds;

   }


   bool file_find::last_write_time(long long & iSeconds)
   {

      if (!m_pfinddataCurrent)
      {

         return false;

      }

      iSeconds = file_time_seconds(m_pfinddataCurrent->ftLastWriteTime);

      return true;

   }


   bool file_find::last_write_file_time(unsigned long long & uFileTime)
   {

      if (!m_pfinddataCurrent)
      {

         return false;

      }

      uFileTime = file_time_value(m_pfinddataCurrent->ftLastWriteTime);

      return true;

   }


   bool file_find::last_access_time(long long & iSeconds)
   {

      if (!m_pfinddataCurrent)
      {

         return false;

      }

      iSeconds = file_time_seconds(m_pfinddataCurrent->ftLastAccessTime);

      return true;

   }


   bool file_find::last_access_file_time(unsigned long long & uFileTime)
   {

      if (!m_pfinddataCurrent)
      {

         return false;

      }

      uFileTime = file_time_value(m_pfinddataCurrent->ftLastAccessTime);

      return true;

   }


   bool file_find::creation_time(long long & iSeconds)
   {

      if (!m_pfinddataCurrent)
      {

         return false;

      }

      iSeconds = file_time_seconds(m_pfinddataCurrent->ftCreationTime);

      return true;

   }


   bool file_find::creation_file_time(unsigned long long & uFileTime)
   {

      if (!m_pfinddataCurrent)
      {

         return false;

      }

      uFileTime = file_time_value(m_pfinddataCurrent->ftCreationTime);

      return true;

   }


   bool file_find::is_dots()
   {

      return m_pfinddataCurrent && (m_pfinddataCurrent->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && is_dot_name(m_pfinddataCurrent->cFileName);

   }


   bool file_find::find_file(const ::file::path & pathPattern, int)
   {

      close();

      m_hfind = nullptr;

      if (!m_pfinddataNext)
      {

         m_pfinddataNext = &m_finddataSecond;

      }

      ::wstring wstrPattern(pathPattern.is_empty() ? "*.*" : pathPattern.c_str());

      auto hfind = ::FindFirstFileW(wstrPattern.c_str(), m_pfinddataNext);

      if (hfind == INVALID_HANDLE_VALUE)
      {

         return false;

      }

      m_hfind = hfind;

      auto wstrFull = full_path(wstrPattern);

      if (wstrFull.is_empty())
      {

         m_strFolder.clear();

         close();

         m_hfind = nullptr;

         ::SetLastError(ERROR_INVALID_NAME);

         return false;

      }

      auto pwszFull = wstrFull.c_str();

      auto pwszBackslash = ::wcsrchr(pwszFull, L'\\');

      auto pwszSlash = ::wcsrchr(pwszFull, L'/');

      auto pwszCut = pwszBackslash > pwszSlash ? pwszBackslash : pwszSlash;

      m_strFolder = ::string(pwszFull, pwszCut ? (long long) (pwszCut - pwszFull) : wstrFull.length());

      return true;

   }


   bool file_find::find_next_file()
   {

      if (!m_hfind || m_hfind == INVALID_HANDLE_VALUE)
      {

         return false;

      }

      auto pfinddata = m_pfinddataCurrent ? m_pfinddataCurrent : &m_finddataFirst;

      m_pfinddataCurrent = m_pfinddataNext;

      m_pfinddataNext = pfinddata;

      return ::FindNextFileW(m_hfind, pfinddata) != FALSE;

   }


   void file_find::close()
   {

      if (m_hfind && m_hfind != INVALID_HANDLE_VALUE)
      {

         ::FindClose(m_hfind);

         m_hfind = nullptr;

      }

   }


} // namespace veru_windows
