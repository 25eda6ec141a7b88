#include "apex/application/application.h"
#include "apex/interprocess/communication.h"

#include "apex/filesystem/fs/native.h"
#include "apex/interprocess/communication.h"
#include "apex/networking/address_record.h"
#include "apex/networking/application.h"
#include "apex/service/service_handler.h"
#include "apex/session/session.h"
#include "apex/system/system.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/heap/critical_section.h"
#include "veru/language/language_map.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/context.h"
#include "veru/platform/session.h"
#include "veru/platform/text_record.h"
#include "veru/task/time.h"
#include "veru/text_table/context.h"

#include <cstdlib>
#include <cstring>


namespace apex
{


   namespace
   {


      // What is left of a name after its first "/"-separated part, when it has more than one.
      ::string after_first_part(const ::string & str)
      {

         ::string_array stra;

         stra.explode(str, "/", true);

         return stra.get_count() >= 2 ? stra.join("/", 1) : ::string();

      }


      ::string display_name_of(const ::string & str)
      {

         auto strRest = after_first_part(str);

         return strRest.is_empty() ? str : strRest;

      }


      // The clock's failure is its own exception ("timespec_get failed!!").
      void seed_random_numbers()
      {

         auto time = ::veru::time::now();

         auto uNanoseconds = (unsigned long long) time.m_iSecond * 1'000'000'000ull + (unsigned long long) time.m_iNanosecond;

         ::srand((unsigned int) (uNanoseconds & 0xFFFFFFFFull));

      }


   } // namespace


   bool qualified_name_creator::create_by_name(::pointer < ::particle > &, const ::scoped_string &)
   {

      return false;

   }


   application::application()
   {

      ::new_critical_section(&m_pcriticalsectionCreator);

      ::new_critical_section(&m_pcriticalsectionTextCache);

      m_strLocale = "_std";

      m_strSchema = "_std";

      seed_random_numbers();

   }


   application::~application()
   {

      ::delete_critical_section(m_pcriticalsectionTextCache);

      ::delete_critical_section(m_pcriticalsectionCreator);

   }


   void application::initialize(::particle * pparticleOwner)
   {

      ::thread::initialize(pparticleOwner);

   }


   void application::on_context_start(long long iA, long long iB, long long iC)
   {

      ::platform::application::on_context_start(iA, iB, iC);

      register_factory_items();

   }


   void application::register_factory_items()
   {

      auto pfactory = factory_map();

      if (!pfactory)
      {

         return;

      }

      pfactory->add_factory_item < ::apex::system, ::platform::system >();

      pfactory->add_factory_item < ::apex::session, ::platform::session >();

      pfactory->add_factory_item < ::platform::context, ::platform::context >();

      pfactory->add_factory_item < ::networking::application, ::networking::application >();

   }


   ::networking::application * application::networking_application(const ::networking::address_record * paddressrecord)
   {

      ::critical_section_lock lock(&m_pcriticalsectionCreator);

      if (!m_pnetworkingapplication)
      {

         create_networking_application(m_strNetworkingName, paddressrecord);

      }

      return m_pnetworkingapplication;

   }


   void application::create_networking_application(const ::scoped_string & scopedstrName, const ::networking::address_record * paddressrecord)
   {

      if (!m_pnetworkingapplication)
      {

         ::factory::__øconstruct(this, factory_map(), m_pnetworkingapplication);

      }

      if (paddressrecord)
      {

         m_pnetworkingapplication->m_iAddress = paddressrecord->m_iAddress;

         m_pnetworkingapplication->m_iPort = paddressrecord->m_iPort;

      }

      m_pnetworkingapplication->m_strName = scopedstrName;

      m_pnetworkingapplication->register_socket_factory_items();

   }


   void application::create_service_handler()
   {

      ::factory::__øconstruct(this, factory_map(), m_pservicehandler);

   }


   void application::create_service_object(::pointer < ::particle > & pparticleService)
   {

      pparticleService.release();

   }


   bool application::keeps_app_data_unlocked()
   {

      return false;

   }


   bool application::requires_app_data_lock()
   {

      return false;

   }


   ::string application::display_name()
   {

      if (m_ptextTitle && !m_ptextTitle->m_strText.is_empty())
      {

         return m_ptextTitle->m_strText;

      }

      for (auto pstr : { &m_strAppName, &m_strAppId })
      {

         if (!pstr->is_empty())
         {

            return display_name_of(*pstr);

         }

      }

      return ::apex::context::file_title(get_file_context()->module_path());

   }


   ::string application::application_name_title()
   {

      return ::apex::context::file_title(m_strAppName);

   }


   void application::derive_identifier()
   {

      m_strDerivedIdentifier = m_strAppName;

      m_strDerivedIdentifier.replace("_", ".");

      m_strDerivedIdentifier.replace("-", "::");

      m_strDerivedIdentifier.replace("_", ":");

   }


   bool application::register_particle(::particle * pparticle, bool bAdd)
   {

      ::critical_section_lock lock(&m_pcriticalsectionCreator);

      if (!bAdd)
      {

         m_particleaRegistered.erase_all(pparticle);

         return true;

      }

      if (pparticle != (::particle *) this && !m_particleaRegistered.contains(pparticle))
      {

         m_particleaRegistered.add(pparticle);

      }

      return true;

   }


   bool application::create_by_qualified_name(::pointer < ::particle > & p, const ::atom & atom, bool bAllowLoad)
   {

      ::string strName(atom.as_string());

      ::string strPrefix;

      ::string strRest(strName);

      if (auto pszColon = ::strchr(strName.c_str(), ':'))
      {

         strPrefix = ::string(strName.c_str(), pszColon - strName.c_str());

         strRest = ::string(pszColon + 1);

      }

      {

         ::critical_section_lock lock(&m_pcriticalsectionCreator);

         for (auto pmap : { &m_mapCreatorFirst, &m_mapCreatorSecond })
         {

            if (auto pnode = pmap->find_node(strPrefix))
            {

               return pnode->m_value && pnode->m_value->create_by_name(p, strRest);

            }

         }

      }

      if (!bAllowLoad)
      {

         return false;

      }

      load_library(strPrefix, {});

      return create_by_qualified_name(p, atom, false);

   }


   void application::load_library(const ::scoped_string &, const ::scoped_string &)
   {

   }


   ::string application::translate(const ::scoped_string & scopedstr)
   {

      if (!m_planguagemap)
      {

         return scopedstr;

      }

      return m_planguagemap->translate(scopedstr);

   }


   bool application::open_new_document()
   {

      return false;

   }


   ::file::path application::dropbox_path(int iKind)
   {

      return ::file::path("dropbox://", iKind, ::file::e_flag_none, true, -1);

   }


   ::file::path application::application_folder()
   {

      return get_directory_system()->roaming_app_data() / "application" / m_strAppName;

   }


   ::file::path application::home_folder()
   {

      return application_folder() / "home";

   }


   void application::list_file_systems(::pointer_array < ::fs::data > & spafsdata)
   {

      auto pnative = ::pointer < ::fs::native >::initialize_new(this, new ::fs::native(1));

      spafsdata.add(pnative.m_p);

   }


   ::e_status application::on_html_page(::particle * pparticle, ::string & strHtml, const ::scoped_string & scopedstrUri, ::property_set & set)
   {

      if (!m_pnetworkingapplication)
      {

         return ::e_status(4LL);

      }

      return m_pnetworkingapplication->on_html_page(pparticle, strHtml, scopedstrUri, set);

   }


   long long application::finalize()
   {

      // The channel's window goes with the application, whatever its end throws.
      release_interprocess_channel();

      m_planguagemap.release();

      ::database::client::finalize();

      ::platform::application::finalize();

      return ::thread::finalize();

   }


} // namespace apex
