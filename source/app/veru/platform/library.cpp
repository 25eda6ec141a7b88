#include "veru/platform/library.h"

#include "veru/exception/exception.h"
#include "veru/exception/library_not_loaded.h"
#include "veru/exception/throw_exception.h"
#include "veru/factory/factory.h"
#include "veru/file/path.h"
#include "veru/object/critical_section_lock.h"
#include "veru/operating_system/dynamic_library.h"
#include "veru/platform/platform.h"


namespace
{


   ::operating_system::dynamic_library * dynamic_library_of(::platform::platform * pplatform)
   {

      if (!pplatform || !pplatform->m_pdynamiclibrary)
      {

         throw ::library_not_loaded("No dynamic-library department");

      }

      return pplatform->m_pdynamiclibrary;

   }


} // namespace


namespace veru
{


   library::library()
   {

   }


   library::~library()
   {

      close();

   }


   void library::open(const ::file::path & path)
   {

      auto pplatform = ::process_platform;

      auto pdynamiclibrary = dynamic_library_of(pplatform);

      ::critical_section_lock lock(&pplatform->m_pcriticalsectionFactory);

      m_strMessage.clear();

      m_handle = pdynamiclibrary->open(path, m_strMessage);

      // The department loads bare file names only, so the name is the text as given.
      m_strName = path;

      if (!m_strName.is_empty())
      {

         pplatform->m_maplibrary[m_strName] = this;

      }

   }


   bool library::close()
   {

      if (!m_handle)
      {

         return true;

      }

      try
      {

         auto pplatform = ::process_platform;

         auto pdynamiclibrary = dynamic_library_of(pplatform);

         ::critical_section_lock lock(&pplatform->m_pcriticalsectionFactory);

         if (pplatform->m_uchReady)
         {

            trace_information_format("%s", ("Closing library : " + m_strName + "\n").c_str());

         }

         auto phandle = m_handle;

         m_handle = nullptr;

         return pdynamiclibrary->close(phandle);

      }
      catch (...)
      {

         m_handle = nullptr;

         return false;

      }

   }


   void * library::handle()
   {

      return m_handle;

   }


   bool library::is_opened()
   {

      return m_handle != nullptr;

   }


   bool library::is_closed()
   {

      return !is_opened();

   }


   ::string library::name()
   {

      return m_strName;

   }


   void library::create_factory()
   {

      trace_debug_format("library::create_factory \"%s\": starting...", m_strName.c_str());

      if (!m_pfnFactory)
      {

         ::string strFunction = m_strName + "_factory";

         void * pfunction = nullptr;

         {

            auto pplatform = ::process_platform;

            auto pdynamiclibrary = dynamic_library_of(pplatform);

            ::critical_section_lock lock(&pplatform->m_pcriticalsectionFactory);

            pfunction = pdynamiclibrary->raw_get(m_handle, strFunction);

         }

         if (!pfunction)
         {

            trace_warning_format("library::create_factory factory function: \"%s\" doesn't exist!!!", strFunction.c_str());

            trace_warning_format("Is _factory included in the project \"%s\"???", m_strName.c_str());

            trace_warning_format("Does it contain the implementation of factory function \"%s\"???", strFunction.c_str());

            ::throw_exception_with_details("Function \"" + strFunction + "\" not found", "Function \"" + strFunction + "\" wasn't found");

         }

         m_pfnFactory = (::factory_function) pfunction;

         trace_debug_format("library::create_factory got : \"%s\".", strFunction.c_str());

      }

      if (!m_pfactory)
      {

         m_pfactory = ::pointer < ::factory::factory >::initialize_new(this, new ::factory::factory());

      }

      m_pfnFactory(m_pfactory);

      trace_debug_format("Factory has succeeded for library : \"%s\"", m_strName.c_str());

   }


   ::factory::factory * library::factory_map()
   {

      if (!m_pfactory)
      {

         try
         {

            create_factory();

         }
         catch (const ::exception &)
         {

         }

      }

      return m_pfactory;

   }


} // namespace veru
