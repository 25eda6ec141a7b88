#include "veru/integration/context.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/compress/compress.h"
#include "veru/crypto/crypto.h"
#include "veru/factory/construct.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/file/listing.h"
#include "veru/file/memory_file.h"
#include "veru/function/callable_function.h"
#include "veru/memory/memory.h"
#include "veru/nano/nano_service.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/message_box/message_box.h"
#include "veru/operating_system/command_line.h"
#include "veru/platform/application.h"
#include "veru/platform/http.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"

#include <cstring>


namespace integration
{


   context::context() :
      m_strStatus("---- - -- -")
   {

   }


   context::~context()
   {

   }


   void context::create_folder(const ::file::path & path)
   {

      auto psystem = ::platform::current_system();

      auto pdirectorysystem = psystem ? psystem->directory_system() : nullptr;

      if (!pdirectorysystem)
      {

         throw ::exception(::error_failed, "no directory system to create \"" + ::string(path.c_str()) + "\"");

      }

      pdirectorysystem->create(path);

   }


   void context::prepare_folders(const ::scoped_string &)
   {

      m_pathBuild = m_pathBase / m_strPlatform / m_strConfiguration / "build";

      m_pathSource = m_pathBase / m_strPlatform / m_strConfiguration / "source";

   }


   void context::prepare_build_environment()
   {

      if (!m_pathPrefix.is_empty())
      {

         create_folder(m_pathPrefix);

      }

   }


   void context::substitute_variables(::string & str)
   {

      str.replace(::string(m_pathProjectDir.c_str()), "%PROJECT_DIR%");

      str.replace(m_strPlatform, "%PLATFORM%");

   }


   void context::substitute_library_variables(::string & str)
   {

      substitute_variables(str);

   }


   int context::git_bash_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout)
   {

      return bash_command(scopedstrCommand, timeTimeout);

   }


   int context::bash_command(const ::scoped_string &, const ::veru::time &)
   {

      throw ::interface_only();

   }


   int context::bash_command_no_login(const ::scoped_string &, const ::veru::time &)
   {

      throw ::interface_only();

   }


   int context::posix_shell_command(const ::scoped_string &, ::enum_posix_shell, const ::veru::trace_function &)
   {

      return -1;

   }


   ::string context::posix_path(const ::scoped_string & scopedstrPath)
   {

      return scopedstrPath;

   }


   void context::set_msys(bool)
   {

      throw ::interface_only();

   }


   ::string context::command_failure_text(const ::scoped_string & scopedstrCommandLine, int iExitCode)
   {

      ::string strCode;

      strCode.format("%d", iExitCode);

      return "Command :\n\"" + ::operating_system::redacted_command_text(scopedstrCommandLine) + "\"\n\nFailed with code : \"" + strCode + "\"";

   }


   int context::run_command_with_timeout(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, const ::file::path & pathFolder, int iDisplay)
   {

      auto iExitCode = ::veru::shell::run_command_with_timeout(scopedstrCommandLine, timeTimeout, pathFolder, iDisplay);

      if (iExitCode == 0)
      {

         return 0;

      }

      auto strText = command_failure_text(scopedstrCommandLine, iExitCode);

      auto pmessagebox = ::create_message_box(this, strText, "Command failed", ::e_message_box_icon_error, {}, nullptr);

      if (pmessagebox)
      {

         pmessagebox->run();

      }

      throw ::exception(::error_failed, strText);

   }


   bool context::is_existing_folder(const ::file::path & path)
   {

      auto psystem = ::platform::current_system();

      auto pdirectorysystem = psystem ? psystem->directory_system() : nullptr;

      return pdirectorysystem && (pdirectorysystem->real_path_kind(path) & 2) != 0;

   }


   bool context::is_option_set(const ::scoped_string & scopedstrName)
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return false;

      }

      auto pproperty = psystem->system_properties().find_property(::string(scopedstrName));

      return pproperty && pproperty->is_true();

   }


   ::string context::read_text(const ::file::path & path)
   {

      auto psystem = ::platform::current_system();

      auto pfilesystem = psystem ? psystem->file_system() : nullptr;

      return pfilesystem ? pfilesystem->safe_as_string(path) : ::string();

   }


   void context::integration_trace(const ::scoped_string & scopedstr)
   {

      trace_information_format("%s", ::string(scopedstr).c_str());

   }


   void context::prepare_paths()
   {

      m_pathProjectPart = ::file::path(m_strGroup) / m_strName;

      m_pathPlatformPart = ::file::path(m_strPlatform) / m_strVariant;

      m_pathBuild = m_pathBase / m_pathProjectPart / m_pathPlatformPart / "build";

      m_pathSource = m_pathBase / m_pathProjectPart / m_pathPlatformPart / "source";

   }


   int context::run_shell_command(const ::scoped_string &, const ::veru::time &)
   {

      throw ::interface_only();

   }


   namespace
   {


      bool has_parent_step(const ::file::path & path)
      {

         ::string str(path.c_str());

         str.replace("/", "\\");

         ::string strWrapped = "/" + str + "/";

         return ::strstr(strWrapped.c_str(), "/../") != nullptr;

      }


      // The folder with a separator after it, so "C:/a/b" is not taken for a folder of "C:/a/bc".
      bool is_below(const ::file::path & path, const ::file::path & pathFolder)
      {

         ::string str(path.c_str());

         ::string strFolder(pathFolder.c_str());

         str.replace("/", "\\");

         strFolder.replace("/", "\\");

         if (strFolder.is_empty() || has_parent_step(path))
         {

            return false;

         }

         if (strFolder.c_str()[strFolder.length() - 1] != '/')
         {

            strFolder += "/";

         }

         return str.length() > strFolder.length() && string_order_ci(str.c_str(), strFolder.c_str(), strFolder.length()) == 0;

      }


      bool is_drive_root(const ::string & str)
      {

         auto iLength = str.length();

         while (iLength > 0 && (str.c_str()[iLength - 1] == '/' || str.c_str()[iLength - 1] == '\\'))
         {

            iLength--;

         }

         return iLength <= 2;

      }


   } // namespace


   void context::clean()
   {

      auto pathSource = m_pathBase / m_pathProjectPart / m_pathPlatformPart / "source";

      auto strSource = posix_path(pathSource.c_str());

      auto bSourceFolder = is_existing_folder(pathSource);

      if (is_option_set("no-source-clean"))
      {

         if (bSourceFolder)
         {

            throw ::exception(::error_failed, "Source Directory \"" + strSource + "\" already exists.");

         }

      }
      else if (bSourceFolder && strSource.length() > 20 && is_below(pathSource, m_pathBase))
      {

         run_shell_command("shopt -s dotglob; rm -Rf " + ::operating_system::posix_shell_word(strSource) + "/*", { 300, 0 });

      }

      if (is_option_set("no-prefix-clean"))
      {

         return;

      }

      auto strPrefix = posix_path(m_pathPrefix.c_str());

      if (strPrefix.length() <= 20 || is_drive_root(::string(m_pathPrefix.c_str())) || has_parent_step(m_pathPrefix))
      {

         return;

      }

      auto psystem = ::platform::current_system();

      auto pdirectorysystem = psystem ? psystem->directory_system() : nullptr;

      if (pdirectorysystem && string_order_ci(::file::path(pdirectorysystem->home()).c_str(), m_pathPrefix.c_str(), (long long) m_pathPrefix.length() + 1) == 0)
      {

         return;

      }

      if (!m_bAllowPrefixCleanOutsideFolder && !is_below(m_pathPrefix, m_pathFolder))
      {

         return;

      }

      run_shell_command("shopt -s dotglob; rm -Rf " + ::operating_system::posix_shell_word(strPrefix) + "/*", { 300, 0 });

   }


   bool context::needs_source_download()
   {

      auto psystem = ::platform::current_system();

      auto pdirectorysystem = psystem ? psystem->directory_system() : nullptr;

      auto pfilesystem = psystem ? psystem->file_system() : nullptr;

      if (pdirectorysystem && pfilesystem && pfilesystem->exists(pdirectorysystem->current() / "Configure"))
      {

         return false;

      }

      ::string strUrl(m_pathSourceUrl.c_str());

      return strUrl.length() >= 7 && string_order_ci(strUrl.c_str() + strUrl.length() - 7, ".tar.gz", 8) == 0;

   }


   ::platform::http * context::http_service()
   {

      if (m_phttp)
      {

         return m_phttp;

      }

      auto psystem = ::platform::current_system();

      auto pfilecontext = psystem && psystem->m_papplication ? psystem->m_papplication->get_file_context() : nullptr;

      auto phttp = pfilecontext ? pfilecontext->http_service() : nullptr;

      if (!phttp)
      {

         throw ::exception(::error_wrong_state, "download_and_uncompress: no HTTP service");

      }

      return phttp;

   }


   void context::check_source_digest(::memory_file * pfile)
   {

      ::pointer < ::crypto::crypto > pcrypto;

      ::factory::__øconstruct(this, factory_map(), pcrypto);

      auto phasher = pcrypto->create_hasher(::crypto::e_hash_sha256);

      phasher->update(::block(pfile->data_begin(), (memsize) pfile->get_size()));

      auto strDigest = ::crypto::upper_hex(phasher->finish());

      if (strDigest.length() != m_strSourceSha256.length() || string_order_ci(strDigest.c_str(), m_strSourceSha256.c_str(), strDigest.length()) != 0)
      {

         throw ::exception(::error_failed, "download_and_uncompress: the archive's SHA-256 " + strDigest + " is not the pinned " + m_strSourceSha256);

      }

   }


   void context::download_and_uncompress()
   {

      if (!needs_source_download())
      {

         return;

      }

      ::string strUrl(m_pathSourceUrl.c_str());

      auto strTraced = ::operating_system::redacted_command_text(strUrl);

      ::url::parsed_url url(strUrl);

      // Downloaded code is built next: its source is either authenticated or pinned.
      if (!url.m_urlparts.is_secure() && m_strSourceSha256.is_empty())
      {

         throw ::exception(::error_failed, "download_and_uncompress: \"" + strTraced + "\" is neither https nor pinned by a SHA-256 digest");

      }

      auto psystem = ::platform::current_system();

      auto puncompress = psystem ? psystem->new_zlib_uncompress() : nullptr;

      if (!puncompress)
      {

         throw ::exception(::error_wrong_state, "download_and_uncompress: no zlib decompression");

      }

      ::property_set set;

      set.set_property("raw_http", ::payload(true));

      auto pfileDownload = ::pointer < ::memory_file >::adopt(new ::memory_file());

      integration_trace("Downloading \"" + strTraced + "\"...");

      http_service()->get(pfileDownload, url, set, { 18000, 0 });

      auto pproperty = set.find_property("http_status_code");

      auto iStatus = pproperty ? pproperty->as_int() : 0;

      if (iStatus < 200 || iStatus >= 300)
      {

         ::string strMessage;

         strMessage.format("download_and_uncompress: \"%s\" answered %d", strTraced.c_str(), iStatus);

         throw ::exception(::error_failed, strMessage);

      }

      // The client reports no partial progress: the whole archive at once.
      auto iDownloaded = (long long) pfileDownload->get_size();

      report_download_progress(1.0, iDownloaded, iDownloaded);

      if (!m_strSourceSha256.is_empty())
      {

         check_source_digest(pfileDownload);

      }

      pfileDownload->translate(0, ::file::seek_begin);

      auto pfileTar = ::pointer < ::memory_file >::adopt(new ::memory_file());

      integration_trace("Uncompressing...");

      puncompress->transfer(pfileTar, pfileDownload, {});

      auto iUncompressed = (long long) pfileTar->get_size();

      report_uncompress_progress(1.0, iUncompressed, iUncompressed);

      pfileTar->translate(0, ::file::seek_begin);

      auto pathCurrent = psystem->directory_system()->current();

      integration_trace("Untarring to \"" + ::string(pathCurrent.c_str()) + "\"...");

      m_iExtractedNameLength = 0;

      m_iExtractedCount = 0;

      auto parchive = ::pointer < ::nano::archive::archive >::adopt(new ::nano::archive::archive());

      parchive->untar(pathCurrent, pfileTar, ::function_of < void(const ::scoped_string &) >([this](const ::scoped_string & scopedstrName)
      {

         report_extracted_file(scopedstrName);

      }));

      ::string strCount;

      strCount.format("%lld files extracted\n", m_iExtractedCount);

      report_extracted_file(strCount);

      integration_trace("Untarring complete");

   }


   ::string context::git_clone_command()
   {

      return "git clone -- " + ::operating_system::posix_shell_word(m_pathSourceUrl.c_str()) + " .";

   }


   int context::git_clone()
   {

      auto psystem = ::platform::current_system();

      auto pdirectorysystem = psystem ? psystem->directory_system() : nullptr;

      integration_trace("Current Directory: " + ::string(pdirectorysystem ? pdirectorysystem->current().c_str() : ""));

      return run_shell_command(git_clone_command(), { 7200, 0 });

   }


   void context::expand_placeholders(::string & strCommandLine)
   {

      strCommandLine.replace(::operating_system::posix_shell_word(m_pathProjectDir.c_str()), "%PROJECT_DIR%");

      strCommandLine.replace(::operating_system::posix_shell_word(m_strPlatform), "%PLATFORM%");

   }


   void context::expand_library_placeholders(::string & strCommandLine)
   {

      expand_placeholders(strCommandLine);

   }


   ::file::path context::platform_folder()
   {

      return m_pathFolder / "windows";

   }


   ::string context::current_integration()
   {

      return read_text(platform_folder() / "current_integration.txt");

   }


   ::string context::status_of(const ::scoped_string & scopedstrName, int iDepth)
   {

      // A chain that comes back to where it started would never end.
      if (iDepth > 8)
      {

         return {};

      }

      auto strStatus = read_text(m_pathFolder / ::string(scopedstrName) / current_integration() / "main_status.txt");

      const char * pszPrefix = "machine_box:";

      if (::strncmp(strStatus.c_str(), pszPrefix, 12) != 0)
      {

         return strStatus;

      }

      auto str = status_of(::string(strStatus.c_str() + 12), iDepth + 1);

      str.replace("", "cmake_project ");

      return str;

   }


   ::string context::main_status(const ::scoped_string & scopedstrName)
   {

      return status_of(scopedstrName, 0);

   }


   ::string context::status_text()
   {

      return m_strStatus;

   }


   void context::report_progress(const char * pszWhat, double dRate, long long iDone, long long iTotal)
   {

      if (iTotal < 1)
      {

         return;

      }

      ::string str;

      str.format("%s %0.2f%% %lld of %lld...", pszWhat, dRate * 100.0, iDone, iTotal);

      if (iDone != iTotal)
      {

         integration_trace("\r" + str);

         return;

      }

      integration_trace("\r" + str + "\n");

      integration_trace(::string(pszWhat) + " complete");

   }


   void context::report_download_progress(double dRate, long long iDone, long long iTotal)
   {

      report_progress("Downloading", dRate, iDone, iTotal);

   }


   void context::report_uncompress_progress(double dRate, long long iDone, long long iTotal)
   {

      report_progress("Uncompressing", dRate, iDone, iTotal);

   }


   void context::report_extracted_file(const ::scoped_string & scopedstrName)
   {

      ::string strName(scopedstrName);

      auto iLength = (long long) strName.length();

      auto iFill = m_iExtractedNameLength - iLength + 1;

      ::string strFill;

      for (long long i = 0; i < iFill; i++)
      {

         strFill += ' ';

      }

      if (iLength > 0 && strName.c_str()[iLength - 1] == '\n')
      {

         integration_trace("\r" + ::string(strName.c_str(), iLength - 1) + strFill + "\n");

      }
      else
      {

         integration_trace("\r" + strName + strFill);

      }

      m_iExtractedNameLength = iLength;

      m_iExtractedCount++;

   }


   ::string context::step_name(int iStep)
   {

      const char * pszaStep[] = { "(None)", "Preparing", "Downloading", "Configuring", "Building", "Finishing" };

      if (iStep < 0 || iStep >= (int) (sizeof(pszaStep) / sizeof(pszaStep[0])))
      {

         return "(UnknownStep)";

      }

      return pszaStep[iStep];

   }


   ::string context::building_name()
   {

      auto psystem = ::platform::current_system();

      auto pdirectorysystem = psystem ? psystem->directory_system() : nullptr;

      auto pfilesystem = psystem ? psystem->file_system() : nullptr;

      if (!pdirectorysystem || !pfilesystem)
      {

         return {};

      }

      auto pathPlatform = platform_folder();

      auto pathRequest = pathPlatform / "start_build.txt";

      ::file::listing listing;

      listing.set_listing(pathPlatform, 0, ::file::e_listing_kind_all);

      listing.m_straPattern.add("????-??-?? ??-??-??");

      pdirectorysystem->enumerate(listing);

      for (auto & pathEntry : listing)
      {

         auto strName = pathEntry.name();

         auto pathEntryFolder = pathPlatform / strName;

         if (pfilesystem->exists(pathEntryFolder / "built.txt") || !pfilesystem->exists(pathRequest))
         {

            continue;

         }

         auto iRequest = pfilesystem->safe_read_time(pathRequest);

         auto iStart = pfilesystem->safe_read_time(pathEntryFolder / "started_building.txt");

         // Only a request after the first 100 weeks of 1970 is a real one.
         if (iRequest > 60'480'000LL && (::veru::time::now().m_iSecond - iRequest < 15 || iStart > iRequest))
         {

            return strName;

         }

      }

      return {};

   }


   bool context::is_building()
   {

      return !building_name().is_empty();

   }


   ::string context::build_state(const ::scoped_string & scopedstrName)
   {

      auto strBuilding = building_name();

      if (strBuilding.is_empty())
      {

         return "yes";

      }

      return strBuilding == ::string(scopedstrName) ? "building..." : "busy";

   }


   bool context::has_command(const ::scoped_string &)
   {

      return false;

   }


   void context::check_command(const ::scoped_string & scopedstrCommand, const ::scoped_string & scopedstrPackage)
   {

      if (has_command(scopedstrCommand))
      {

         return;

      }

      ::string strMessage;

      strMessage.format("Command \"%s\" not found. Suggested package to install: \"%s\".", ::string(scopedstrCommand).c_str(), ::string(scopedstrPackage).c_str());

      throw ::exception(::error_failed, strMessage);

   }


} // namespace integration
