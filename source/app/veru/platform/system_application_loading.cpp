#include "veru/platform/system.h"

#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/factory/create_initialized_particle.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/platform/application.h"
#include "veru/platform/application_registration.h"
#include "veru/platform/library.h"
#include "veru/string_array/string_array.h"
#include "veru/trace/trace_statement.h"

#include <cstring>


::application_registration * application_registration_list = nullptr;


namespace platform
{


   namespace
   {


      constexpr int APPLICATION_LOADING_TRACE_BYTE = 36;


      ::application_registration * find_application_registration(const ::string & strAppId)
      {

         for (auto p = ::application_registration_list; p; p = p->m_pnext)
         {

            if (!(p->m_uFlags & ::application_registration::e_flag_application))
            {

               continue;

            }

            if (strAppId.is_empty() || (p->m_pszName && strAppId == ::scoped_string(p->m_pszName)))
            {

               return p;

            }

         }

         return nullptr;

      }


   } // namespace


   bool system::is_loadable_application_id(const ::scoped_string & scopedstrAppId)
   {

      // A trailing "/" would give no empty piece to refuse.
      if (scopedstrAppId.is_empty() || scopedstrAppId.m_end[-1] == '/')
      {

         return false;

      }

      ::string_array straSegment;

      straSegment.explode(scopedstrAppId, "/", true);

      for (auto & strSegment : straSegment)
      {

         if (!::platform::application::is_plain_folder_name(strSegment))
         {

            return false;

         }

      }

      return straSegment.get_count() > 0;

   }


   ::string system::application_library_name(const ::scoped_string & scopedstrAppId)
   {

      ::string strName(scopedstrAppId);

      strName.replace("_", "/");

      strName.replace("_", "-");

      return strName;

   }


   ::pointer < ::platform::application > system::get_new_application(const ::scoped_string & scopedstrAppId)
   {

      ::string strAppId(scopedstrAppId);

      ::pointer < ::platform::application > papplication;

      if (auto pregistration = find_application_registration(strAppId))
      {

         auto pparticle = pregistration->m_pfnCreate();

         papplication = dynamic_cast < ::platform::application * >(pparticle.m_p);

         if (papplication)
         {

            strAppId = papplication->m_strAppId;

         }

      }

      if (!papplication)
      {

         if (!strAppId.is_empty() && !(m_uchFlags & e_flag_console))
         {

            papplication = load_application_library(strAppId);

         }
         else
         {

            papplication = create_application_from_factory(nullptr);

         }

      }

      if (!papplication)
      {

         return {};

      }

      papplication->m_strAppId = strAppId;

      return papplication;

   }


   ::pointer < ::platform::application > system::load_application_library(const ::string & strAppId)
   {

      // The id names a library, so only plain segments may: no "..", "\\" or ":" can steer the load.
      if (!is_loadable_application_id(strAppId))
      {

         trace_warning_format("papp \"%s\" cannot be created: the id is not a plain library name", strAppId.c_str());

         return {};

      }

      bool bVerbose = m_papplication && m_papplication->is_optional_flag_on(APPLICATION_LOADING_TRACE_BYTE);

      auto strLibrary = application_library_name(strAppId);

      if (bVerbose)
      {

         trace_information() << "\n\n::apex::session::get_new_application assembled library path " << strLibrary << "\n\n";

      }

      ::pointer < ::veru::library > plibrary;

      try
      {

         plibrary = library(strLibrary);

      }
      catch (const ::exception &)
      {

      }

      if (!plibrary)
      {

         trace_information() << "papp \"" << strAppId << "\" cannot be created.\n\nThe library \"" << strLibrary << "\" could not be loaded. " << "zv8";

         return {};

      }

      if (bVerbose)
      {

         trace_information() << "\n\n::apex::session::get_new_application Found library : " << strLibrary << "\n\n";

         trace_information() << "\n\n::apex::session::get_new_application Opened library : " << strLibrary << "\n\n";

      }

      plibrary->create_factory();

      if (!plibrary->m_pfactory)
      {

         return {};

      }

      auto papplication = create_application_from_factory(plibrary->m_pfactory);

      if (!papplication)
      {

         trace_information() << "\n\n::apex::session::get_new_application\n...but this ___new found library:\n\n   -->  " << strLibrary << "  <--\n\ncannot instantiate application with following AppId:\n\n   -->  " << strAppId << "  <--\n\nIs it missing application factory_item?\n\n\n";

      }

      ::string strAddress;

      strAddress.format("%llX", (unsigned long long) (unsigned long long) (void *) papplication.m_p);

      trace_information() << "\n\n\n|(4)----";

      trace_information() << "| app : " << strAppId << "(papp=0x" << strAddress << ")\n";

      trace_information() << "|\n";

      trace_information() << "|\n";

      trace_information() << "|----";

      return papplication;

   }


   ::pointer < ::platform::application > system::create_application_from_factory(::factory::factory * pfactory)
   {

      if (!pfactory)
      {

         pfactory = m_pfactoryProcess;

      }

      auto pparticle = ::factory::create_initialized_particle(this, pfactory, ::factory::key_of < ::platform::application >());

      return ::pointer < ::platform::application >(dynamic_cast < ::platform::application * >(pparticle.m_p));

   }


   void system::bind_application(::platform::application * papplication)
   {

      if (!m_papplication)
      {

         set_application(papplication);

      }

      initialize(papplication);

   }


   ::string system::build_platform_text()
   {

      return "x64";

   }


   ::string system::build_basis_text()
   {

      return "basis";

   }


   ::string system::latest_deployed_build_text()
   {

      // The spelling is kept: texts elsewhere may be matched against it.
      return "(lastest deployed build)";

   }


   ::string system::join_with_underscore(const ::scoped_string & scopedstrFirst, const ::scoped_string & scopedstrSecond)
   {

      return ::string(scopedstrFirst) + "_" + ::string(scopedstrSecond);

   }


   ::file::path system::framework_roaming_folder()
   {

      // Without a roaming folder a relative "zv8" would land in the current folder.
      if (!m_pdirectorysystem || m_pdirectorysystem->roaming_app_data().is_empty())
      {

         return {};

      }

      return m_pdirectorysystem->roaming_base();

   }


   ::file::path system::cache_appmatter_folder()
   {

      return framework_roaming_folder() / "cache/appmatter";

   }


   ::file::path system::cache_appmatter_path(const ::scoped_string & scopedstrRelative)
   {

      return cache_appmatter_folder() / ::string(scopedstrRelative);

   }


   ::file::path system::appmatter_folder()
   {

      return framework_roaming_folder() / "appmatter";

   }


   ::file::path system::appmatter_path(const ::scoped_string & scopedstrRelative)
   {

      return appmatter_folder() / ::string(scopedstrRelative);

   }


   ::string system::dotted_application_id()
   {

      ::string strId = m_papplication ? m_papplication->m_strAppId : ::string();

      strId.replace(".", "/");

      strId.replace("-", "_");

      return strId;

   }


} // namespace platform
