#include "apex/api/api_client_base.h"

#include "apex/api/api.h"
#include "apex/api/api_client.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_context.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/application.h"


namespace
{


   constexpr unsigned int PATH_TYPE_FOLDER_BIT = 2;


   // Lookups in a factory race with registrations: the creation holds its lock.
   ::pointer < ::api > new_api(::factory::factory * pfactory, ::particle * pparticleInitializer)
   {

      ::critical_section_lock lock(&pfactory->m_pcriticalsection);

      return pfactory->create < ::api >(pparticleInitializer);

   }


} // namespace


api_client_base::api_client_base() = default;


api_client_base::~api_client_base() = default;


::file::path api_client_base::context_base_folder()
{

   return m_pcontext->get_directory_context()->application_folder("");

}


void api_client_base::defer_profiles_folder(const ::scoped_string & scopedstrImplementation, const ::scoped_string & scopedstrService)
{

   if (!m_pathProfiles.is_empty())
   {

      return;

   }

   m_pathProfiles = context_base_folder() / "api" / ::string(scopedstrImplementation) / ::string(scopedstrService);

}


::pointer < ::api > api_client_base::create_api(const ::scoped_string & scopedstrImplementation, const ::scoped_string & scopedstrService)
{

   ::pointer < ::api > papi;

   try
   {

      // The component lookup takes registrations built into the program only.
      auto & pfactory = component_factory("api", scopedstrImplementation);

      if (pfactory)
      {

         papi = new_api(pfactory, this);

      }

   }
   catch (...)
   {

   }

   if (!papi)
   {

      ::throw_plain_exception();

   }

   papi->m_papiclient = dynamic_cast < ::api_client * >(this);

   papi->m_strImplementation = scopedstrImplementation;

   papi->m_strService = scopedstrService;

   return papi;

}


::pointer < ::api > api_client_base::open_profile(const ::file::path & pathProfile, const ::scoped_string & scopedstrImplementation, const ::scoped_string & scopedstrService, const ::scoped_string & scopedstrStart)
{

   defer_profiles_folder(scopedstrImplementation, scopedstrService);

   auto papi = create_api(scopedstrImplementation, scopedstrService);

   papi->m_bOwnedByClient = true;

   try
   {

      papi->initialize_api(dynamic_cast < ::api_client * >(this), pathProfile, scopedstrStart);

   }
   catch (...)
   {

      ::throw_plain_exception();

   }

   try
   {

      papi->defer_start_api();

   }
   catch (...)
   {

      return {};

   }

   return papi;

}


::pointer < ::api > api_client_base::create_profile(::string & strName, const ::scoped_string & scopedstrImplementation, const ::scoped_string & scopedstrService, const ::scoped_string & scopedstrStart)
{

   defer_profiles_folder(scopedstrImplementation, scopedstrService);

   auto pdirectorycontext = m_pcontext->get_directory_context();

   ::file::path pathProfile;

   for (int i = 1;; i++)
   {

      strName.format("new_profile_%d", i);

      pathProfile = m_pathProfiles / strName;

      if (!(pdirectorycontext->path_type(pathProfile) & PATH_TYPE_FOLDER_BIT))
      {

         break;

      }

   }

   auto papi = open_profile(pathProfile, scopedstrImplementation, scopedstrService, scopedstrStart);

   strName.clear();

   if (papi)
   {

      strName = papi->get_account_name();

   }

   if (strName.is_empty())
   {

      ::throw_exception_with_message("Failed to retrieve name for profile using api");

   }

   papi->set_profiles_folder(m_pathProfiles);

   return papi;

}
