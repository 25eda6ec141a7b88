#include "veru/file/directory_context.h"
#include "veru/platform/application.h"

#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/file_operation.h"
#include "veru/file/file_system.h"
#include "veru/file/folder.h"
#include "veru/file/listing.h"
#include "veru/function/callable_function.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/url_coding.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <cstring>
#include <mutex>


namespace
{


   // A found item counts by its folder or file bit.
   constexpr unsigned int FOUND_MASK = ::file::e_flag_folder | ::file::e_flag_file;

   constexpr unsigned int MATTER_FLAG_REQUIRED = 0x10;

   constexpr unsigned int MATTER_FLAG_NOCACHE = 0x20;


   // One thread at a time reads, or fetches and writes, a folder's listing cache.
   std::mutex g_mutexMatterListing;


   struct matter_prefix
   {
      const char * m_pszPrefix;
      const char * m_pszRepository;
   };


   // The maker's own product ids first, then the common and the plain application ids.
   const matter_prefix g_matterprefixa[] =
   {
      { "app_core_", "app-core" },
      { "app_common_", "app-common" },
      { "app_", "app" },
   };


   ::string without_prefix_ci(const ::string & str, const char * pszPrefix)
   {

      if (::string::begins_ci(str, ::string(pszPrefix)))
      {

         return ::string(str.c_str() + ::strlen(pszPrefix));

      }

      return str;

   }


   ::string slashed(::string str)
   {

      str.replace("/", "\\");

      return str;

   }


   ::string separators_trimmed(const ::string & str)
   {

      auto p = str.c_str();

      auto pEnd = p + str.length();

      while (p < pEnd && (*p == '/' || *p == '\\'))
      {

         p++;

      }

      while (pEnd > p && (pEnd[-1] == '/' || pEnd[-1] == '\\'))
      {

         pEnd--;

      }

      return ::string(p, (long long) (pEnd - p));

   }


   // The text after the first "/matter/" of the trimmed reply; empty when there is none.
   ::string matter_reply_part(::string strReply)
   {

      strReply.trim();

      ::string strLower(strReply);

      strLower.make_lower();

      auto psz = ::strstr(strLower.c_str(), "/matter/");

      if (!psz)
      {

         return {};

      }

      return ::string(strReply.c_str() + (psz - strLower.c_str()) + 8);

   }


} // namespace


void directory_context::add_matter_locators(::string_array & straPrefix, const ::string_array & straAppFolder)
{

   // An application's context builds the list itself, from its locale and schema.
   if (m_pcontext)
   {

      ::string_array straRoot;

      for (auto & strFolder : straAppFolder)
      {

         straRoot.add(::platform::application::insert_matter_segment(strFolder));

      }

      m_pcontext->add_matter_locators(straPrefix, straRoot, m_pcontext->m_strLocale, m_pcontext->m_strSchema);

      return;

   }

   ::string_array straLocaleSchema(m_straLocaleSchema);

   for (auto psz : { "en/_std", "_std/_std", "404/_std" })
   {

      straLocaleSchema.add(psz);

   }

   for (auto & strFolder : straAppFolder)
   {

      auto pszSlash = ::strchr(strFolder.c_str(), '/');

      ::string strRepository = pszSlash ? ::string(strFolder.c_str(), (long long) (pszSlash - strFolder.c_str())) : strFolder;

      ::string strName = pszSlash ? ::string(pszSlash + 1) : ::string();

      for (auto & strLocaleSchema : straLocaleSchema)
      {

         straPrefix.add(strRepository + "/_matter/" + strName + "/" + strLocaleSchema);

      }

   }

}


void directory_context::matter_locator_folders(::string_array & stra, bool bIncludeMain)
{

   stra = m_straMatterLocator;

   if (bIncludeMain)
   {

      stra.add("app/main");

   }

}


::file::path directory_context::matter_locale_schema_path(const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema, const ::file::path & pathRoot, const ::scoped_string & scopedstrRepository)
{

   return ::file::path(::string(pathRoot / "_matter" / scopedstrRepository / (::string(scopedstrLocale) + "/" + ::string(scopedstrSchema))));

}


::file::path directory_context::matter_path(const ::file::path & path)
{

   ::string_array stra;

   matter_locator_folders(stra, true);

   return matter_from_path(path, stra);

}


::file::path directory_context::matter_path_without_main(const ::file::path & path)
{

   ::string_array stra;

   matter_locator_folders(stra, false);

   return matter_from_path(path, stra);

}


::file::path directory_context::matter_from_locators(const ::file::path_array & patha)
{

   ::string_array stra(m_straMatterLocator);

   return matter_from_locator(patha, stra);

}


::file::path directory_context::appmatter_path(const ::file::path & pathItem, const ::scoped_string & scopedstrRepository, const ::scoped_string & scopedstrName)
{

   return ::file::path(::string(::file::path("appmatter://") / scopedstrRepository / "_matter" / scopedstrName / "_std/_std" / ::string(pathItem)));

}


::file::path directory_context::appmatter_cache_path(const ::scoped_string & scopedstrAppId, const ::file::path & pathItem)
{

   ::string strAppId(scopedstrAppId);

   ::string strRepository;

   ::string strName;

   auto pszSlash = strAppId.is_empty() ? nullptr : ::strchr(strAppId.c_str() + 1, '/');

   if (pszSlash)
   {

      strRepository = ::string(strAppId.c_str(), (long long) (pszSlash - strAppId.c_str()));

      strName = ::string(pszSlash + 1);

   }
   else
   {

      strAppId.replace("_", "-");

      strAppId.replace("_", "\\");

      for (auto & prefix : g_matterprefixa)
      {

         if (::string::begins_ci(strAppId, ::string(prefix.m_pszPrefix)))
         {

            strRepository = prefix.m_pszRepository;

            strName = ::string(strAppId.c_str() + ::strlen(prefix.m_pszPrefix));

            break;

         }

      }

      if (strRepository.is_empty())
      {

         return {};

      }

   }

   return directory_system()->m_pathAppMatterCache / strRepository / "_matter" / strName / "_std" / "_std" / ::string(pathItem);

}


::file::path directory_context::matter_from_path(const ::scoped_string & scopedstr, const ::string_array & straAppFolder)
{

   auto str = without_prefix_ci(without_prefix_ci(::string(scopedstr), "matter://"), "appmatter://");

   ::file::path_array patha;

   patha.add(::file::path(str));

   return matter_from_locator(patha, straAppFolder);

}


::file::path directory_context::matter_from_locator(const ::file::path_array & patha, const ::string_array & straAppFolder)
{

   if (patha.is_empty() || straAppFolder.is_empty())
   {

      return {};

   }

   // The candidates and the answer's cache file are joined under their roots: an item
   // stepping out of them finds nothing.
   for (auto & pathItem : patha)
   {

      if (has_parent_step(pathItem))
      {

         trace_warning_format("matter_from_locator: the item \"%s\" leaves the resource root", pathItem.c_str());

         return {};

      }

   }

   auto pdirectorysystem = directory_system();

   auto pfilecontext = file_context();

   auto bNoCache = (patha[0].m_eflag & MATTER_FLAG_NOCACHE) != 0;

   ::file::path pathCache;

   if (pdirectorysystem->m_bRemoteMatter && !pdirectorysystem->m_pathAppMatterCache.is_empty())
   {

      pathCache = pdirectorysystem->m_pathAppMatterCache / straAppFolder[0] / (m_strMatterRepository + "/" + m_strMatterName) / (::string(patha[0]) + ".map_question");

      trace_information_format("cache map path: %s", pathCache.c_str());

      if (!bNoCache)
      {

         auto strCached = pfilecontext->safe_get_string(pathCache);

         if (::string::begins_ci(strCached, ::string("itdoesntexist.")))
         {

            strCached.clear();

         }

         if (!strCached.is_empty())
         {

            ::file::path pathTest(strCached);

            if (::string::begins_ci(strCached, ::string("appmatter://")))
            {

               pathTest = pdirectorysystem->m_pathAppMatter / ::string(strCached.c_str() + 12);

            }

            if (path_type(pathTest) & FOUND_MASK)
            {

               trace_information_format("!!Cache Hit: %s", pathTest.c_str());

               return ::file::path(strCached);

            }

            trace_information_format("...Cache Miss: %s", pathTest.c_str());

         }

      }

   }

   ::string_array straPrefix;

   add_matter_locators(straPrefix, straAppFolder);

   ::file::path pathFound;

   ::string strFound;

   bool bFolder = false;

   if (pdirectorysystem->m_bRemoteMatter)
   {

      strFound = remote_matter(patha, straPrefix, bFolder);

      pathFound = strFound.is_empty() ? ::file::path() : ::file::path(strFound);

   }
   else
   {

      for (auto & strPrefix : straPrefix)
      {

         for (auto & pathItem : patha)
         {

            auto strCandidate = slashed(strPrefix + "/" + ::string(pathItem));

            auto utype = pdirectorysystem->m_bArchiveMatter ? pfilecontext->resource_type(strCandidate) : path_type(pdirectorysystem->m_pathAppMatter / strCandidate);

            if (utype & FOUND_MASK)
            {

               bFolder = (utype & ::file::e_flag_folder) != 0;

               pathFound = pdirectorysystem->m_bArchiveMatter ? ::file::path("zipresource://" + strCandidate) : pdirectorysystem->m_pathAppMatter / strCandidate;

               strFound = pathFound;

               break;

            }

         }

         if (!pathFound.is_empty())
         {

            break;

         }

      }

   }

   if (!pathCache.is_empty())
   {

      write_matter_cache(pathCache, strFound, bFolder);

   }

   return pathFound;

}


void directory_context::write_matter_cache(const ::file::path & pathCache, const ::string & strFound, bool bFolder)
{

   ::string strRecord;

   if (strFound.is_empty())
   {

      strRecord.format("itdoesntexist.%lld", ::veru::time::now_in_nanoseconds() / 1000000);

   }
   else
   {

      strRecord = strFound + (bFolder ? "/" : "");

   }

   file_context()->put_text(pathCache, strRecord);

   auto strSide = strFound.is_empty() ? strRecord : without_prefix_ci(strFound, "appmatter://");

   while (strSide.length() > 0 && strSide[strSide.length() - 1] == '/')
   {

      strSide.set_length(strSide.length() - 1);

   }

   auto pathSide = directory_system()->m_pathAppMatter / (strSide + ".meta_information");

   if (::is_existing_file(pathSide))
   {

      ::delete_file(pathSide);

   }

}


// The service names the item after "/matter/"; a name that would leave the appmatter root
// is refused, and a folder is made under the root without removing anything in the way.
::string directory_context::remote_matter(const ::file::path_array & patha, const ::string_array & straPrefix, bool & bFolder)
{

   ::string_array straCandidate;

   for (auto & strPrefix : straPrefix)
   {

      for (auto & pathItem : patha)
      {

         straCandidate.add(strPrefix + "/" + ::string(pathItem));

      }

   }

   trace_information_format("Topic: %s", patha[0].c_str());

   ::property_set set;

   set.set_property("raw_http", ::payload(true));

   if (patha[0].m_eflag & MATTER_FLAG_REQUIRED)
   {

      set.set_property("required", ::payload(true));

   }

   if (patha[0].m_eflag & MATTER_FLAG_NOCACHE)
   {

      set.set_property("nocache", ::payload(true));

   }

   ::string strReply;

   http_get(strReply, ::file::path(m_strMatterService + "/api/matter/query?candidate=" + ::url::encode(straCandidate.join("|"))), set);

   trace_information_format("matter = %s", strReply.c_str());

   auto strPart = matter_reply_part(strReply);

   if (strPart.is_empty() || !is_safe_reply_name(strPart))
   {

      return {};

   }

   bFolder = strPart[strPart.length() - 1] == '/';

   if (bFolder)
   {

      directory_system()->create(directory_system()->m_pathAppMatter / strPart);

   }

   return "appmatter://" + strPart;

}


::file::path directory_context::matter_local_path(const ::file::path & path)
{

   if (::strncmp(path.c_str(), "matter://", 9) != 0)
   {

      return path;

   }

   auto pathLocal = directory_system()->application_folder() / "_matter";

   if (!(payload_type(::payload(pathLocal)) & ::file::e_flag_folder))
   {

      // The archive's extraction refuses member names that leave the target folder.
      if (auto pfolder = file_context()->resource_folder())
      {

         pfolder->extract(pathLocal, 0, 0, 0, ::function_of < bool(const ::file::path &) >([](const ::file::path &) { return true; }));

      }

   }

   return pathLocal / m_strMatterRepository / "_matter" / m_strMatterName / "_std/_std" / ::string(path.c_str() + 9);

}


bool directory_context::list_matter(const ::file::path & pathFolder, ::file::listing & listing)
{

   auto pathResolved = matter_path(pathFolder);

   auto pdirectorysystem = directory_system();

   if (pdirectorysystem->m_bRemoteMatter)
   {

      list_remote_matter(pathResolved, listing);

      return true;

   }

   if (pdirectorysystem->m_bArchiveMatter)
   {

      ::string strFolder = without_prefix_ci(::string(pathResolved), "zipresource:");

      strFolder = separators_trimmed(strFolder);

      listing.m_pathFolder = ::file::path("zipresource://" + strFolder);

      listing.m_pathCurrentFolder = listing.m_pathFolder;

      list_resource_archive(listing);

      return true;

   }

   listing.m_pathCurrentFolder = pathResolved;

   pdirectorysystem->enumerate(listing);

   return true;

}


void directory_context::list_remote_matter(const ::file::path & pathResolved, ::file::listing & listing)
{

   ::string strText(pathResolved);

   ::string strLower(strText);

   strLower.make_lower();

   auto psz = ::strstr(strLower.c_str(), "/matter/");

   ::string strPart = psz ? ::string(strText.c_str() + (psz - strLower.c_str())) : "/matter/" + without_prefix_ci(strText, "appmatter://");

   auto pathCache = cache_folder() / strPart / "list_dir.list_dir";

   ::string strReply;

   {

      // A reader meeting a cache file another thread is still writing would list nothing.
      std::lock_guard lock(g_mutexMatterListing);

      if (::is_existing_file(pathCache))
      {

         strReply = file_context()->safe_get_string(pathCache);

      }
      else
      {

         ::property_set set;

         set.set_property("raw_http", ::payload(true));

         http_get(strReply, ::file::path(m_strMatterService + "/api/matter/list_dir?dir=" + ::url::encode(strPart)), set);

         file_context()->put_text(pathCache, strReply);

      }

   }

   if (listing.m_iKindFlags == ::file::e_listing_kind_none)
   {

      listing.m_iKindFlags = ::file::e_listing_kind_all;

   }

   ::string_array straLine;

   straLine.add_lines(strReply, false, false);

   for (auto & strLine : straLine)
   {

      if (strLine.is_empty() || !is_safe_reply_name(strLine))
      {

         continue;

      }

      bool bFolder = strLine[strLine.length() - 1] == '/';

      auto path = pathResolved / strLine;

      path.m_eflag = ::file::e_flag_exists | (bFolder ? ::file::e_flag_folder : ::file::e_flag_file);

      listing.add_enumerated_path(path);

   }

}
