#include "veru/platform/platform.h"

#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/path.h"
#include "veru/function/procedure_call.h"
#include "veru/heap/critical_section.h"
#include "veru/message_box/message_box.h"
#include "veru/object/critical_section_lock.h"
#include "veru/operating_system/dynamic_library.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/library.h"
#include "veru/platform/library_name.h"
#include "veru/platform/simple_log.h"
#include "veru/platform/unanswered_box_call.h"
#include "veru/string_array/string_array.h"
#include "veru/synchronization/happening.h"
#include "veru/task/task.h"

#include <climits>
#include <cstring>


namespace factory
{


   ::factory::factory * process_factory()
   {

      return ::process_platform ? ::process_platform->m_pfactoryProcess.get() : nullptr;

   }


} // namespace factory


namespace platform
{


   platform::platform()
   {

      ::new_critical_section(&m_pcriticalsectionFactory);

      ::new_critical_section(&m_pcriticalsectionEvent);

      ::new_critical_section(&m_pcriticalsectionTeardown);

      ::new_critical_section(&m_pcriticalsectionSymbol);

      for (auto & pcriticalsection : m_pcriticalsectionaFurther)
      {

         ::new_critical_section(&pcriticalsection);

      }

      if (!::process_platform)
      {

         ::process_platform = this;

      }

      m_pdynamiclibrary = ::pointer < ::operating_system::dynamic_library >::initialize_new(this, ::operating_system::new_dynamic_library());

      create_process_factory();

      m_uchReady = 1;

      m_uchFlags &= (unsigned char) ~e_flag_console;

      m_uchReserved = 1;

   }


   platform::~platform()
   {

      {

         ::critical_section_lock lock(&m_pcriticalsectionEvent);

      }

      {

         ::critical_section_lock lock(&m_pcriticalsectionTeardown);

         if (m_pfactoryProcess)
         {

            m_pfactoryProcess->clear();

         }

         m_mapfactoryLibrary.clear();

         m_mapfactoryComponent.clear();

      }

      // The handles are closed only after every library object is gone.
      ::array_non_particle < void * > handlea;

      for (auto & node : m_maplibrary)
      {

         if (node.m_value)
         {

            if (node.m_value->m_handle)
            {

               handlea.add(node.m_value->m_handle);

            }

            node.m_value->m_handle = nullptr;

            node.m_value->finalize();

         }

      }

      m_maplibrary.clear();

      for (auto phandle : handlea)
      {

         m_pdynamiclibrary->close(phandle);

      }

      for (auto & pcriticalsection : m_pcriticalsectionaFurther)
      {

         ::delete_critical_section(pcriticalsection);

      }

      m_pdynamiclibrary.release();

      m_pfactoryProcess.release();

      ::delete_critical_section(m_pcriticalsectionSymbol);

      ::delete_critical_section(m_pcriticalsectionTeardown);

      ::delete_critical_section(m_pcriticalsectionEvent);

      ::delete_critical_section(m_pcriticalsectionFactory);

      // Nothing may reach a platform that is gone.
      if (::process_platform == this)
      {

         ::process_platform = nullptr;

      }

   }


   void platform::create_process_factory()
   {

      m_pfactoryProcess = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

      m_pfactoryProcess->init_hash_table(process_factory_bucket_count);

      m_pfactoryProcess->add_factory_item < ::manual_reset_happening, ::manual_reset_happening >();

      m_pfactoryProcess->add_factory_item < ::task, ::task >();

      m_pfactoryProcess->add_factory_item < ::simple_log, ::logger >();

   }


   bool platform::is_console()
   {

      return (m_uchFlags & e_flag_console) != 0;

   }


   bool platform::constant_true_query()
   {

      return true;

   }


   bool platform::constant_false_query()
   {

      return false;

   }


   void platform::set_unowned_object(void * pobject, ::subparticle * psubparticle)
   {

      m_pUnownedObject = pobject;

      m_psubparticleUnownedObject = psubparticle;

   }


   ::pointer < ::veru::library > platform::registered_library(const ::scoped_string & scopedstrName)
   {

      return create_registered_library(scopedstrName);

   }


   ::pointer < ::veru::library > platform::create_registered_library(const ::scoped_string & scopedstrName)
   {

      auto pfnFactory = ::find_factory_registration(scopedstrName);

      if (!pfnFactory)
      {

         return {};

      }

      auto plibrary = ::pointer < ::veru::library >::initialize_new(this, new ::veru::library());

      plibrary->m_strName = scopedstrName;

      plibrary->m_pfnFactory = pfnFactory;

      return plibrary;

   }


   ::pointer < ::veru::library > platform::create_library(const ::scoped_string & scopedstrName)
   {

      auto plibrary = ::pointer < ::veru::library >::initialize_new(this, new ::veru::library());

      ::string strName(scopedstrName);

      trace_debug_format("platform::create_library Going to open library \"%s\".", strName.c_str());

      plibrary->open(::file::path(strName));

      if (plibrary->is_opened())
      {

         printf_line_out("Library was opened: \"%s\".", strName.c_str());

         return plibrary;

      }

      ::string strMessage = "Library wasn't opened (\"" + strName + "\")";

      ::string strDetails = plibrary->m_strMessage;

      trace_warning_format("%s : %s", strMessage.c_str(), strDetails.c_str());

      plibrary.release();

      ::throw_exception_with_details(strMessage, strDetails);

   }


   ::pointer < ::veru::library > & platform::library(const ::scoped_string & scopedstrName)
   {

      if (scopedstrName.is_empty())
      {

         ::throw_plain_exception();

      }

      ::critical_section_lock lock(&m_pcriticalsectionFactory);

      auto strKey = ::normalize_library_name(scopedstrName);

      auto & plibrary = m_maplibrary[strKey];

      if (plibrary)
      {

         trace_information_format("platform::library Returning existing library \"%s\".", strKey.c_str());

         return plibrary;

      }

      auto plibraryRegistered = registered_library(strKey);

      if (plibraryRegistered)
      {

         plibrary = plibraryRegistered;

      }

      return plibrary;

   }


   ::pointer < ::factory::factory > & platform::factory(const ::scoped_string & scopedstrLibrary)
   {

      ::critical_section_lock lock(&m_pcriticalsectionFactory);

      auto strKey = ::normalize_library_name(scopedstrLibrary);

      auto & pfactory = m_mapfactoryLibrary[strKey];

      if (pfactory)
      {

         return pfactory;

      }

      trace_information_format("system::factory Going to get library \"%s\".", strKey.c_str());

      auto & plibrary = library(strKey);

      if (!plibrary)
      {

         if (!::find_factory_registration(strKey))
         {

            ::throw_plain_exception();

         }

         plibrary = create_registered_library(strKey);

      }

      trace_information_format("system::factory Going to create factory from library \"%s\".", strKey.c_str());

      plibrary->create_factory();

      pfactory = plibrary->m_pfactory;

      return pfactory;

   }


   ::pointer < ::factory::factory > & platform::component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation)
   {

      ::critical_section_lock lock(&m_pcriticalsectionFactory);

      ::string strComponent(scopedstrComponent);

      ::string strImplementation(scopedstrImplementation);

      auto strShort = ::normalize_implementation_name(strComponent, strImplementation);

      auto & pfactory = m_mapfactoryComponent[strComponent][strShort];

      if (pfactory)
      {

         trace_debug_format("Returning existing factory \"%s\" - \"%s\".\n", strComponent.c_str(), strImplementation.c_str());

         return pfactory;

      }

      // The implementation as given, not its short form.
      ::string strLibrary = strComponent + "_" + strImplementation;

      auto & plibrary = library(strLibrary);

      if (plibrary)
      {

         plibrary->create_factory();

         pfactory = plibrary->m_pfactory;

         return pfactory;

      }

      auto pfnFactory = ::find_factory_registration(strLibrary);

      if (!pfnFactory)
      {

         trace_information_format("Library not found : \"%s\".\n", strLibrary.c_str());

         ::throw_exception_with_message(strLibrary + "_factory not found!!");

      }

      pfactory = ::pointer < ::factory::factory >::initialize_new(this, new ::factory::factory());

      pfnFactory(pfactory);

      return pfactory;

   }


   ::pointer < ::factory::factory > & platform::get_component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation)
   {

      ::critical_section_lock lock(&m_pcriticalsectionFactory);

      try
      {

         return component_factory(scopedstrComponent, scopedstrImplementation);

      }
      catch (const ::exception & exception)
      {

         auto pmessagebox = ::create_message_box(this, "Library couldn't be opened : " + exception.m_strMessage, "Library Loading Failure", ::e_message_box_icon_warning, exception.m_strDetails, nullptr);

         {

            // Shown through a pending call of kind 2, made at once.
            ::procedure_call procedurecall(pmessagebox, ::e_call_kind_post, ::function < void() >(::pointer < ::subparticle >::adopt(new ::platform::unanswered_box_call(pmessagebox))));

         }

         throw;

      }

   }


   ::factory::factory * platform::find_component_factory(const ::scoped_string & scopedstrComponent)
   {

      ::critical_section_lock lock(&m_pcriticalsectionFactory);

      ::string strComponent(scopedstrComponent);

      auto & mapfactory = m_mapfactoryComponent[strComponent];

      for (auto & node : mapfactory)
      {

         if (node.m_value)
         {

            return node.m_value;

         }

      }

      trace_debug_format("No existing factory for component \"%s\".\n", strComponent.c_str());

      return nullptr;

   }


   bool platform::has_argument_text(int iIndex)
   {

      return (m_wargv && m_wargv[iIndex]) || (m_argv && m_argv[iIndex]);

   }


   ::string platform::get_argument(int iIndex)
   {

      if (iIndex < 0 || iIndex >= m_argc)
      {

         return {};

      }

      if (m_wargv && m_wargv[iIndex])
      {

         return ::string(m_wargv[iIndex]);

      }

      if (m_argv && m_argv[iIndex])
      {

         return ::string(m_argv[iIndex]);

      }

      return {};

   }


   ::string platform::get_executable_argument()
   {

      return get_argument(0);

   }


   ::string platform::get_user_argument(int iIndex)
   {

      // The highest index has no argument after it, and no sum to take one from.
      if (iIndex == INT_MAX)
      {

         return {};

      }

      return get_argument(iIndex + 1);

   }


   ::string_array platform::get_arguments()
   {

      ::string_array stra;

      for (int i = 0; i < m_argc && has_argument_text(i); i++)
      {

         stra.add(get_argument(i));

      }

      return stra;

   }


   ::string platform::get_argument_value(const ::scoped_string & scopedstrPrefix)
   {

      auto stra = get_arguments();

      auto iPrefixLength = scopedstrPrefix.length();

      // The program's own path is no user argument, whatever it begins with.
      for (::collection::index i = 1; i < stra.get_count(); i++)
      {

         auto & str = stra[i];

         if (iPrefixLength == 0 || (str.length() >= iPrefixLength && ::memcmp(str.c_str(), scopedstrPrefix.m_begin, (::size_t) iPrefixLength) == 0))
         {

            return ::string(str.c_str() + iPrefixLength);

         }

      }

      return {};

   }


   bool platform::has_argument(const ::scoped_string & scopedstr)
   {

      ::string str(scopedstr);

      for (int i = 1; i < m_argc; i++)
      {

         if (get_argument(i) == str)
         {

            return true;

         }

      }

      return false;

   }


} // namespace platform
