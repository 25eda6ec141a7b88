#include "apex/application/application.h"
#include "apex/package/signed_archive.h"

#include "apex/system/system.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/international/locale_schema.h"
#include "veru/payload_text/url_coding.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/string/text_functions.h"
#include "veru/crypto/crypto.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/file/folder.h"
#include "veru/file/memory_file.h"
#include "veru/http/context.h"
#include "veru/memory/memory.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/property/property.h"
#include "veru/payload/payload.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/task/task.h"
#include "veru/task/time.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>


namespace apex
{


   static_assert(application::MATTER_ARCHIVE_SIZE_LIMIT == signed_archive::ARCHIVE_SIZE_LIMIT);
   static_assert(application::MATTER_EXPANDED_SIZE_LIMIT == signed_archive::EXPANDED_SIZE_LIMIT);
   static_assert(application::MATTER_ENTRY_LIMIT == signed_archive::ENTRY_LIMIT);


   namespace
   {


      constexpr const char * MATTER_INSTALLER_SERVICE = "qvzignition";

      // The apex system's settings: the installer service's endpoints and the key that signs
      // the matter it serves.
      constexpr const char * MATTER_BASIS_ENDPOINT_SETTING = "installer_basis_endpoint";
      constexpr const char * MATTER_STAGE_ENDPOINT_SETTING = "installer_stage_endpoint";
      constexpr const char * MATTER_PUBLIC_KEY_SETTING = "matter_update_public_key";


      ::string apex_system_setting(const char * pszName)
      {

         auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

         return psystem ? psystem->read_text_setting(pszName) : ::string();

      }


      bool refuse_matter(::particle * pparticle, const ::string & strReason)
      {

         pparticle->trace_information_format("update_appmatter refused: %s; nothing was written.", strReason.c_str());

         return false;

      }


      std::filesystem::path filesystem_path(const ::file::path & path)
      {

         return std::filesystem::u8path(std::string(path.c_str(), (size_t) path.length()));

      }


      std::string utf8_of(const std::filesystem::path & path)
      {

         auto str = path.u8string();

         return std::string(str.begin(), str.end());

      }


      // A name beside the target that no other update uses at the same time.
      std::filesystem::path sibling_path(const std::filesystem::path & path, const char * pszKind)
      {

         static std::atomic < unsigned int > s_uMatterSibling{ 0 };

         auto strSuffix = std::string(".") + pszKind + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" + std::to_string(++s_uMatterSibling);

         return path.parent_path() / std::filesystem::u8path(utf8_of(path.filename()) + strSuffix);

      }


      ::file::path file_path_of(const std::filesystem::path & path)
      {

         return ::file::path(::string(utf8_of(path).c_str()));

      }


      bool replace_matter_folder(::apex::application * papplication, ::folder * pfolder, const ::file::path & pathFolder)
      {

         auto path = filesystem_path(pathFolder);

         auto pathIncoming = sibling_path(path, "incoming");

         std::error_code error;

         try
         {

            std::filesystem::create_directories(pathIncoming);

            pfolder->extract(file_path_of(pathIncoming), 0, 0, 0, {});

         }
         catch (...)
         {

            std::filesystem::remove_all(pathIncoming, error);

            return refuse_matter(papplication, "the archive could not be expanded");

         }

         auto pathPrevious = sibling_path(path, "previous");

         bool bHadPrevious = std::filesystem::exists(path, error);

         bool bMoved = !bHadPrevious || papplication->move_matter_folder(pathFolder, file_path_of(pathPrevious));

         if (bMoved)
         {

            bMoved = papplication->move_matter_folder(file_path_of(pathIncoming), pathFolder);

         }

         if (!bMoved)
         {

            // The old folder comes back: a half-made update is never left in its place.
            std::error_code errorRestore;

            if (bHadPrevious && !std::filesystem::exists(path, errorRestore))
            {

               papplication->move_matter_folder(file_path_of(pathPrevious), pathFolder);

            }

            std::filesystem::remove_all(pathIncoming, errorRestore);

            return refuse_matter(papplication, "the expanded folder could not be moved into place");

         }

         std::filesystem::remove_all(pathPrevious, error);

         papplication->trace_information_format("update_appmatter expanded %s", pathFolder.c_str());

         return true;

      }


   } // namespace


   ::string application::matter_archive_name(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle)
   {

      return ::string(scopedstrRoot) + "/_matter/" + ::string(scopedstrRelative) + "/" + ::string(scopedstrLocale) + "/" + ::string(scopedstrStyle) + ".zip";

   }


   ::file::path application::matter_local_folder(const ::scoped_string & scopedstrArchiveName)
   {

      ::string strName(scopedstrArchiveName);

      if (::case_insensitive_ends(strName, ".zip"))
      {

         strName = ::string(strName.c_str(), strName.length() - 4);

      }

      return get_directory_system()->matter_folder() / strName;

   }


   bool application::matter_service_is_basis()
   {

      return false;

   }


   ::string application::matter_service_address(const ::scoped_string & scopedstrArchiveName)
   {

      bool bBasis = matter_service_is_basis();

      auto strEndpoint = apex_system_setting(bBasis ? MATTER_BASIS_ENDPOINT_SETTING : MATTER_STAGE_ENDPOINT_SETTING);

      // The name is encoded: an "&" in it must not add arguments to the query.
      return strEndpoint + "/api/" + MATTER_INSTALLER_SERVICE + "/download?authnone&configuration=" + (bBasis ? "basis" : "stage") + "&stage=" + ::url::encode(scopedstrArchiveName);

   }


   bool application::is_relative_folder_path(const ::scoped_string & scopedstr)
   {

      std::string_view view(scopedstr.m_begin, (size_t) scopedstr.length());

      if (view.empty() || view.find(':') != std::string_view::npos)
      {

         return false;

      }

      size_t iStart = 0;

      while (true)
      {

         auto iEnd = view.find_first_of("/\\", iStart);

         auto segment = view.substr(iStart, iEnd == std::string_view::npos ? std::string_view::npos : iEnd - iStart);

         if (segment.empty() || segment == "." || segment == "..")
         {

            return false;

         }

         if (iEnd == std::string_view::npos)
         {

            return true;

         }

         iStart = iEnd + 1;

      }

   }


   bool application::update_appmatter(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle)
   {

      ::string strRoot(scopedstrRoot), strRelative(scopedstrRelative), strLocale(scopedstrLocale), strStyle(scopedstrStyle);

      trace_information_format("update_appmatter(root=%s, relative=%s, locale=%s, style=%s)", strRoot.c_str(), strRelative.c_str(), strLocale.c_str(), strStyle.c_str());

      for (auto pstr : { &strRoot, &strRelative, &strLocale, &strStyle })
      {

         if (!is_relative_folder_path(*pstr))
         {

            return refuse_matter(this, "the root, folder, locale and style must be plain folder names");

         }

      }

      // Downloaded matter holds dialogs and certificates: it is taken only when signed by the
      // configured key.
      ::memory memoryKey;

      ::string strReason;

      if (!signed_archive::read_key(memoryKey, apex_system_setting(MATTER_PUBLIC_KEY_SETTING), MATTER_PUBLIC_KEY_SETTING, "matter", strReason))
      {

         return refuse_matter(this, strReason);

      }

      auto strName = matter_archive_name(strRoot, strRelative, strLocale, strStyle);

      auto strAddress = matter_service_address(strName);

      if (!signed_archive::is_https_address(strAddress))
      {

         return refuse_matter(this, "the installer service address is not an HTTPS address");

      }

      if (!prepare_matter_transfer(strAddress))
      {

         return refuse_matter(this, "the installer service could not be reached");

      }

      ::memory memoryArchive;

      if (!fetch_matter(memoryArchive, strAddress))
      {

         return refuse_matter(this, "the archive could not be downloaded");

      }

      if (memoryArchive.size() <= 0 || memoryArchive.size() > MATTER_ARCHIVE_SIZE_LIMIT)
      {

         return refuse_matter(this, "the archive is empty or larger than the limit");

      }

      ::memory memorySignatureText;

      if (!fetch_matter(memorySignatureText, matter_service_address(strName + ".sig")))
      {

         return refuse_matter(this, "the archive's signature could not be downloaded");

      }

      if (!signed_archive::signature_matches(strName, memoryArchive, memorySignatureText, memoryKey, strReason))
      {

         return refuse_matter(this, strReason);

      }

      return expand_verified_matter(memoryArchive, matter_local_folder(strName));

   }


   bool application::fetch_matter(::memory & memory, const ::scoped_string & scopedstrAddress)
   {

      auto pfilecontext = get_file_context();

      auto phttp = m_phttp ? m_phttp.m_p : (pfilecontext ? pfilecontext->http_service() : nullptr);

      if (!phttp)
      {

         return false;

      }

      // Bounded: a service that never answers must not hold the calling task for ever.
      for (int iAttempt = 0; iAttempt < MATTER_FETCH_ATTEMPTS; iAttempt++)
      {

         if (iAttempt > 0 && !matter_retry_sleep(MATTER_FETCH_PAUSE_MILLISECONDS))
         {

            return false;

         }

         auto efetch = signed_archive::fetch_once(phttp, memory, scopedstrAddress, ::veru::time(60, 0));

         if (efetch != signed_archive::e_fetch_failed)
         {

            return efetch == signed_archive::e_fetch_done;

         }

      }

      return false;

   }


   bool application::prepare_matter_transfer(const ::scoped_string &)
   {

      return true;

   }


   bool application::matter_retry_sleep(int iMilliseconds)
   {

      return ::task_sleep(::veru::time(0, (long long) iMilliseconds * 1'000'000));

   }


   ::string application::matter_manifest(const ::scoped_string & scopedstrArchiveName, const ::block & blockArchive)
   {

      return signed_archive::manifest(scopedstrArchiveName, blockArchive);

   }


   bool application::matter_entry_name_is_safe(const ::scoped_string & scopedstrName)
   {

      return signed_archive::entry_name_is_safe(scopedstrName);

   }


   bool application::expand_verified_matter(const ::memory & memoryArchive, const ::file::path & pathFolder)
   {

      ::string strReason;

      auto pfolder = signed_archive::open_checked(this, memoryArchive, "matter", strReason);

      if (!pfolder)
      {

         return refuse_matter(this, strReason);

      }

      return replace_matter_folder(this, pfolder, pathFolder);

   }


   bool application::move_matter_folder(const ::file::path & pathFrom, const ::file::path & pathTo)
   {

      std::error_code error;

      std::filesystem::rename(filesystem_path(pathFrom), filesystem_path(pathTo), error);

      return !error;

   }


   void application::update_appmatter_all_locales(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative)
   {

      ::text::international::locale_schema localeschema;

      fill_locale_schema_from_properties(localeschema);

      ::string strRoot(scopedstrRoot), strRelative(scopedstrRelative);

      bool bSkipPlainStd = strRoot == "app" && (strRelative == "main" || strRelative == MATTER_SESSION_FOLDER);

      for (::collection::index i = 0; i < localeschema.m_straLocale.size() && i < localeschema.m_straSchema.size(); i++)
      {

         auto & strLocale = localeschema.m_straLocale[i];

         auto & strSchema = localeschema.m_straSchema[i];

         if (bSkipPlainStd && strLocale == "std" && strSchema == "std")
         {

            continue;

         }

         update_appmatter(strRoot, strRelative, strLocale, strSchema);

      }

   }


   ::string & application::get_matter_text(::string & strText, const ::scoped_string & scopedstrFolder, const ::scoped_string & scopedstrName)
   {

      ::property_set set;

      set.set_property("disable_zv8_sessid", ::payload(true));

      auto pathFound = get_directory_context()->matter_path(::file::path(scopedstrFolder) / ::string(scopedstrName));

      // Matter texts hold dialogs and addresses: none is taken over a connection anyone on the
      // way could change.
      ::string strScheme(pathFound.c_str(), pathFound.length() < 7 ? pathFound.length() : 7);

      strScheme.make_lower();

      if (strScheme == "http://")
      {

         trace_information_format("get_matter_text refused %s: matter is read over HTTPS only", pathFound.c_str());

         strText.clear();

         return strText;

      }

      set.set_property("url", ::payload(::string(pathFound)));

      ::payload payloadFile;

      payloadFile.assign_property_set(set);

      strText = get_file_context()->as_string(payloadFile);

      return strText;

   }


   bool application::installer_server_query()
   {

      auto pdirectorysystem = get_directory_system();

      auto pfilecontext = get_file_context();

      if (pdirectorysystem && pfilecontext)
      {

         auto path = pdirectorysystem->user() / "config" / "system" / "ignition_server.txt";

         ::string strServer = pfilecontext->is_file(path) ? pfilecontext->as_string(::payload(path)) : ::string();

         strServer.trim();

         if (!strServer.is_empty())
         {

            m_strInstallerServer = "https://" + strServer + "/api/" + MATTER_INSTALLER_SERVICE;

         }

      }

      return m_pservicehandler.is_set();

   }


   void application::set_busy(int iChange)
   {

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->held_node() : nullptr;

      bool bBusy = false;

      if (iChange < 0)
      {

         m_iBusy = 0;

      }
      else if (iChange > 0)
      {

         m_iBusy = (m_iBusy < 0 ? 0 : m_iBusy) + 1;

         bBusy = true;

      }
      else
      {

         if (m_iBusy > 0)
         {

            m_iBusy--;

         }

         bBusy = m_iBusy > 0;

         if (!bBusy)
         {

            m_iBusy = 0;

         }

      }

      if (pnode)
      {

         pnode->show_wait_cursor(bBusy);

      }

   }


} // namespace apex
