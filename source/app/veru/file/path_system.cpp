#include "veru/file/path_system.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/last_error.h"
#include "veru/exception/throw_exception.h"
#include "veru/factory/construct.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/file_operation.h"
#include "veru/file/folder_list.h"
#include "veru/file/link.h"
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"
#include "veru/operating_system/command_line.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/http.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"
#include "veru/string_array/string_array.h"

#include <cstring>


namespace
{


   // A free numbered name is looked for this many times before moving aside gives up.
   constexpr long long MOVE_ASIDE_LIMIT = 10000;

   constexpr unsigned int PATH_STATUS_KEPT = 0x30;

   constexpr unsigned int PATH_STATUS_HIT = 0x20;

   constexpr unsigned int PATH_STATUS_PROVISIONAL = 0x80000000;

   bool is_blank(char ch)
   {

      return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

   }


   bool is_ascii_letter(char ch)
   {

      return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');

   }


   bool is_separator(char ch)
   {

      return ch == '/' || ch == '\\';

   }


   bool is_scheme_character(char ch)
   {

      return is_ascii_letter(ch) || (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '_';

   }


   ::string trimmed(const ::scoped_string & scopedstr)
   {

      auto psz = scopedstr.m_begin;

      auto pszEnd = psz + scopedstr.length();

      while (psz < pszEnd && is_blank(*psz))
      {

         psz++;

      }

      while (pszEnd > psz && is_blank(pszEnd[-1]))
      {

         pszEnd--;

      }

      return ::string(psz, (long long) (pszEnd - psz));

   }


   bool begins_ci(const ::scoped_string & scopedstr, const ::scoped_string & scopedstrPrefix)
   {

      return ::string::begins_ci(scopedstr, scopedstrPrefix);

   }


   bool ends_ci(const ::scoped_string & scopedstr, const char * pszSuffix)
   {

      auto iSuffix = (long long) ::strlen(pszSuffix);

      return scopedstr.length() >= iSuffix && ::string_order_ci(scopedstr.m_begin + scopedstr.length() - iSuffix, pszSuffix, iSuffix) == 0;

   }


   // A drive letter, ":" and a separator.
   bool begins_with_drive(const ::string & str)
   {

      return str.length() >= 3 && is_ascii_letter(str[0]) && str[1] == ':' && is_separator(str[2]);

   }


   ::string without_runs_of(const ::string & str, char ch)
   {

      auto psz = str.begin();

      auto pszEnd = str.end();

      while (pszEnd > psz && pszEnd[-1] == ch)
      {

         pszEnd--;

      }

      while (psz < pszEnd && *psz == ch)
      {

         psz++;

      }

      return ::string(psz, (long long) (pszEnd - psz));

   }


   ::string container_path_of(const ::string & strIdentifier)
   {

      return "icloud://" + strIdentifier;

   }


   bool lies_in_container(const ::file::path & path, const ::string & strContainer)
   {

      auto pathFolder = path.folder();

      return file_path_is_same(pathFolder, strContainer) || begins_ci(pathFolder, strContainer + "/");

   }


} // namespace


path_system::path_system()
{

}


path_system::~path_system()
{

}


::string path_system::native_path(const ::scoped_string & scopedstr)
{

   return scopedstr;

}


::string path_system::shell_path(const ::file::path & path)
{

   auto strNative = native_path(path);

   if (strNative.is_empty())
   {

      return strNative;

   }

   return ::operating_system::quoted_windows_argument(strNative);

}


::string path_system::operating_system_name()
{

   return "windows";

}


::string path_system::cloud_container_identifier(const char * pszIdentifier)
{

   if (pszIdentifier && *pszIdentifier)
   {

      return pszIdentifier;

   }

   return {};

}


::file::path path_system::cloud_container_path(const ::file::path & path, const char * pszIdentifier)
{

   auto strContainer = container_path_of(cloud_container_identifier(pszIdentifier));

   if (lies_in_container(path, strContainer))
   {

      return path;

   }

   return ::file::path(strContainer) / path;

}


::string path_system::cloud_relative_path(::string & strIdentifier, const ::file::path & path)
{

   strIdentifier = cloud_container_identifier(strIdentifier.c_str());

   auto strContainer = container_path_of(strIdentifier);

   if (!lies_in_container(path, strContainer))
   {

      return path;

   }

   auto psz = path.c_str();

   if (::strncmp(psz, strContainer.c_str(), (size_t) strContainer.length()) == 0)
   {

      psz += strContainer.length();

   }

   while (*psz == '/')
   {

      psz++;

   }

   return psz;

}


::string path_system::name_safe_text(const ::scoped_string & scopedstr)
{

   ::string str;

   for (auto psz = scopedstr.m_begin; psz < scopedstr.m_begin + scopedstr.length(); psz++)
   {

      auto ch = *psz;

      if (is_ascii_letter(ch) || (ch >= '0' && ch <= '9'))
      {

         str += ch;

         continue;

      }

      auto i = (int) (signed char) ch;

      str.append_format(i < 0 ? "--%x" : "-%x", i < 0 ? -i : i);

   }

   return str;

}


void path_system::update_real_path(::file::path & path)
{

   try
   {

      path = safe_real_path(path);

   }
   catch (...)
   {

   }

}


::file::path path_system::safe_real_path(const ::file::path & path)
{

   auto pathReal = _safe_real_path(path);

   return pathReal.is_empty() ? path : pathReal;

}


::file::path path_system::_safe_real_path(const ::file::path & path)
{

   try
   {

      return _real_path(path);

   }
   catch (...)
   {

      return path;

   }

}


::file::path path_system::real_path(const ::file::path & path)
{

   auto pathReal = _real_path(path);

   return pathReal.is_empty() ? path : pathReal;

}


::file::path path_system::_real_path(const ::file::path & path)
{

   throw ::interface_only();

}


bool path_system::relative_to_folder(::string & str, const ::scoped_string & scopedstrFolder)
{

   if (scopedstrFolder.length() <= 0)
   {

      return true;

   }

   if (str.is_empty())
   {

      return false;

   }

   ::file::path pathFolder(scopedstrFolder);

   // Paths are normalised to "/", so the prefix is "/" for local folders as well.
   auto strPrefix = pathFolder + "/";

   if (str == pathFolder || str == strPrefix)
   {

      str.clear();

      return true;

   }

   ::file::path pathText(str);

   if (begins_ci(pathText, strPrefix))
   {

      str = ::string(pathText.c_str() + strPrefix.length(), pathText.length() - strPrefix.length());

      return true;

   }

   auto pathReal = real_path(pathText);

   auto pathRealFolder = real_path(::file::path(strPrefix));

   if (pathRealFolder.is_empty())
   {

      return false;

   }

   if (file_path_is_same(pathReal, pathRealFolder))
   {

      str.clear();

      return true;

   }

   // Building the path dropped the prefix's separator: without it "D:/ab" would lie in "D:/a".
   ::string strRealPrefix(pathRealFolder);

   if (!is_separator(strRealPrefix[strRealPrefix.length() - 1]))
   {

      strRealPrefix += "/";

   }

   if (begins_ci(pathReal, strRealPrefix))
   {

      str = ::string(pathReal.c_str() + strRealPrefix.length(), pathReal.length() - strRealPrefix.length());

      return true;

   }

   return false;

}


bool path_system::is_same_real_path(const ::file::path & path1, const ::file::path & path2)
{

   auto pathReal1 = real_path(path1);

   if (pathReal1.is_empty())
   {

      return false;

   }

   auto pathReal2 = real_path(path2);

   return pathReal1.length() == pathReal2.length() && ::string_order_ci(pathReal1.c_str(), pathReal2.c_str(), pathReal1.length()) == 0;

}


unsigned int path_system::file_kind(const ::file::path & path)
{

   auto uAttributes = ::file_attributes(path);

   if (uAttributes != e_file_attribute_invalid)
   {

      return (uAttributes & e_file_attribute_directory) ? ::file::e_type_directory : ::file::e_type_file;

   }

   auto uError = ::operating_system::last_error();

   if (uError == 2 || uError == 3)
   {

      return ::file::e_type_doesnt_exist;

   }

   ::throw_windows_last_error({}, uError);

}


unsigned int path_system::safe_file_kind(const ::file::path & path)
{

   auto uAttributes = ::file_attributes(path);

   if (uAttributes == e_file_attribute_invalid)
   {

      return ::file::e_type_doesnt_exist;

   }

   return (uAttributes & e_file_attribute_directory) ? ::file::e_type_directory : ::file::e_type_file;

}


bool path_system::node_path_query(long long iValue)
{

   return false;

}


::file::path path_system::full_path(const ::scoped_string & scopedstr)
{

   throw ::interface_only();

}


bool path_system::is_absolute_path(const ::scoped_string & scopedstr)
{

   auto str = trimmed(scopedstr);

   if (str.is_empty())
   {

      return false;

   }

   return is_separator(str[0]) || begins_with_drive(str);

}


::pointer < ::file::link > path_system::resolve_link(const ::file::path & path, unsigned int elinkMask)
{

   if (!ends_ci(path, ".desktop"))
   {

      return {};

   }

   auto pfilecontext = ::pointer < ::file_context >::adopt(new ::file_context());

   auto stra = pfilecontext->lines(::payload(path));

   if (string_array_keep_prefixed(stra, "exec=") <= 0)
   {

      return {};

   }

   auto plink = ::new_file_link(this);

   ::string str(stra[0].c_str() + 5, stra[0].length() - 5);

   while (ends_ci(str, "%u"))
   {

      str.set_length(str.length() - 2);

   }

   str = without_runs_of(without_runs_of(trimmed(str), '"'), '\'');

   ::file::path pathTarget(str);

   plink->m_pathFolder = pathTarget.folder();

   plink->m_pathTarget = pathTarget;

   return plink;

}


void path_system::rename(const ::file::path & pathNew, const ::file::path & pathExisting)
{

   throw ::interface_only();

}


::file::path path_system::numbered_path(const ::file::path & path, long long n, int iWidth)
{

   if (n <= 0)
   {

      return path;

   }

   auto pathFolder = path.folder();

   ::string strBase = pathFolder.is_empty() ? ::string(path_title(path)) : ::string(pathFolder / path_title(path));

   ::string strExtensions(path_extensions(path));

   ::string str(strBase);

   str.append_format(" - %0*lld", iWidth > 1 ? iWidth : 1, n);

   if (!strExtensions.is_empty())
   {

      str += '.';

      str += strExtensions;

   }

   return ::file::path(str);

}


void path_system::move_existing_aside(const ::file::path & path, int iWidth)
{

   if (!(file_kind(path) & ::file::e_flag_exists))
   {

      return;

   }

   for (long long n = 2; n < MOVE_ASIDE_LIMIT; n++)
   {

      auto pathAside = numbered_path(path, n, iWidth);

      if (file_kind(pathAside) & ::file::e_flag_exists)
      {

         continue;

      }

      try
      {

         rename(pathAside, path);

         return;

      }
      catch (const ::exception &)
      {

         // Taken between the test and the rename: the next number is tried.
         if (!(file_kind(pathAside) & ::file::e_flag_exists))
         {

            throw;

         }

      }

   }

   ::throw_plain_exception();

}


unsigned int path_system::platform_path_status(const ::file::path & path)
{

   return 0;

}


void path_system::update_path_status(::file::path & path)
{

   path.m_eflag = (path.m_eflag & PATH_STATUS_KEPT) | platform_path_status(path);

}


::file::path path_system::resolve_relative_path(const ::file::path & pathName, const ::file::path & pathFolder)
{

   if (pathName.is_empty() || pathFolder.is_empty() || is_absolute_path(pathName))
   {

      return pathName;

   }

   auto psz = pathName.c_str();

   if (psz[0] == '.' && psz[1] == '/')
   {

      psz += 2;

   }

   return pathFolder / psz;

}


::string path_system::default_search_path()
{

   return {};

}


::file::path path_system::find_in_search_path(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrList, ::variable_lookup * plookup)
{

   ::string strName(scopedstrName);

   if (strName.find(::scoped_string("/")))
   {

      ::string strFolder;

      if (plookup)
      {

         plookup->find_variable(strFolder, "slashed_pwd");

      }

      auto path = resolve_relative_path(::file::path(strName), ::file::path(strFolder));

      update_path_status(path);

      return path;

   }

   ::file::path pathResult;

   pathResult.m_eflag = ::file::e_type_doesnt_exist;

   for (auto & strFolder : folder_list_entries(scopedstrList))
   {

      auto pathCandidate = ::file::path(strFolder) / strName;

      update_path_status(pathCandidate);

      if (pathCandidate.m_eflag & PATH_STATUS_HIT)
      {

         return pathCandidate;

      }

      if ((pathCandidate.m_eflag & PATH_STATUS_PROVISIONAL) && (!m_pdirectorysystem || m_pdirectorysystem->is_folder_acceptable(pathCandidate.folder())))
      {

         pathResult = pathCandidate;

      }

   }

   return pathResult;

}


::file::path path_system::find_program(const ::scoped_string & scopedstrName, ::variable_lookup * plookup)
{

   auto path = find_program_in_path(scopedstrName, plookup);

   return path.m_eflag != 0 ? path : ::file::path();

}


::file::path path_system::find_program_in_path(const ::scoped_string & scopedstrName, ::variable_lookup * plookup)
{

   ::string strList;

   if (!plookup || !plookup->find_variable(strList, "PATH"))
   {

      strList = default_search_path();

   }

   return find_in_search_path(scopedstrName, strList, plookup);

}


::file::path path_system::unix_drive_path(const ::file::path & path)
{

   if (path.length() < 4 || !begins_with_drive(path))
   {

      return path;

   }

   char szDrive[] = { '/', (char) (path[0] | 0x20), '/', 0 };

   return ::file::path(::string(szDrive) + ::string(path.c_str() + 3, path.length() - 3));

}


bool path_system::create_symbolic_link(const ::file::path & pathLink, const ::file::path & pathTarget)
{

   throw ::interface_only();

}


::file::path path_system::path_in_folder(const ::file::path & pathName, const ::file::path & pathFolder)
{

   auto pathBase = pathFolder;

   if (pathBase.is_empty() && m_pdirectorysystem)
   {

      pathBase = m_pdirectorysystem->startup_current_folder();

   }

   if (pathName.is_empty())
   {

      return pathBase;

   }

   auto psz = pathName.c_str();

   if (is_separator(psz[0]))
   {

      return pathName;

   }

   while (is_scheme_character(*psz))
   {

      psz++;

   }

   if (*psz == ':')
   {

      return pathName;

   }

   return pathBase / pathName;

}


::scoped_string path_title(const ::scoped_string & scopedstr)
{

   auto pszBegin = scopedstr.m_begin;

   auto pszEnd = pszBegin + scopedstr.length();

   auto psz = pszEnd;

   while (psz > pszBegin && !is_separator(psz[-1]))
   {

      psz--;

   }

   auto pszDot = psz;

   while (pszDot < pszEnd && *pszDot != '.')
   {

      pszDot++;

   }

   return ::scoped_string(psz, (long long) (pszDot - psz));

}


::scoped_string path_extensions(const ::scoped_string & scopedstr)
{

   auto pszBegin = scopedstr.m_begin;

   auto pszEnd = pszBegin + scopedstr.length();

   auto psz = pszEnd - 1;

   while (psz > pszBegin && psz[-1] != '/')
   {

      psz--;

   }

   if (pszEnd - pszBegin < 2)
   {

      psz = pszBegin;

   }

   while (psz < pszEnd && *psz != '.')
   {

      psz++;

   }

   if (psz >= pszEnd)
   {

      return {};

   }

   return ::scoped_string(psz + 1, (long long) (pszEnd - psz - 1));

}


::file::path path_system::path_from_url_text(const ::file::path & path)
{

   ::pointer < ::platform::http > phttp;

   ::factory::__øconstruct(this, ::factory::process_factory(), phttp);

   auto pfileBody = ::pointer < ::memory_file >::adopt(new ::memory_file());

   ::property_set setOptions;

   phttp->get(pfileBody, path_url_parts(path), setOptions, ::veru::time(300, 0));

   auto pproperty = setOptions.find_property("http_status_code");

   auto iStatus = pproperty ? pproperty->as_int64() : 0;

   // An error page is not the text the address names.
   if (iStatus < 200 || iStatus >= 300)
   {

      return {};

   }

   auto pmemory = pfileBody->memory_object();

   return pmemory ? ::file::path(pmemory->get_string()) : ::file::path();

}


::url::parsed_url path_url_parts(const ::scoped_string & scopedstr)
{

   if (::url::url_host_start(scopedstr.m_begin, scopedstr.m_begin + scopedstr.length()))
   {

      return ::url::parsed_url(scopedstr);

   }

   return ::url::parsed_url(::string::concatenate(::scoped_string("file://"), scopedstr));

}


::collection::count string_array_keep_prefixed(::string_array & stra, const ::scoped_string & scopedstrPrefix)
{

   for (auto i = stra.get_upper_bound(); i >= 0; i--)
   {

      if (!begins_ci(stra[i], scopedstrPrefix))
      {

         stra.erase(i);

      }

   }

   return stra.get_count();

}


::collection::index string_array_find_prefixed(const ::string_array & stra, const ::scoped_string & scopedstrPrefix, ::collection::index iFirst, ::collection::index iLast)
{

   auto iCount = stra.get_count();

   iFirst = iFirst < 0 ? iCount + iFirst : iFirst;

   iLast = iLast < 0 ? iCount + iLast : iLast;

   if (iCount == 0 && iLast < 0)
   {

      return -1;

   }

   if (iFirst < 0 || iFirst >= iCount || iLast < 0 || iLast >= iCount)
   {

      ::throw_exception(::error_index_out_of_bounds);

   }

   for (auto i = iFirst; i <= iLast; i++)
   {

      if (begins_ci(stra[i], scopedstrPrefix))
      {

         return i;

      }

   }

   return -1;

}
