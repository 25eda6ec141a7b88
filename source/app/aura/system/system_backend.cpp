#include "aura/system/system.h"

#include "aura/application/application.h"

#include "veru/draw2d/draw2d.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/factory/typed_creation.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/application.h"
#include "veru/platform/factory_registration.h"
#include "veru/platform/library_name.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/windowing_toolkit/windowing_toolkit.h"

#include <initializer_list>
#include <string>


namespace aura
{


   namespace
   {


      bool is_blank_or_line_end(char ch)
      {

         return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

      }


      // Editors end a line they save; the end first, then the start.
      ::string trimmed_name(const ::string & str)
      {

         std::string strName(str.c_str(), (size_t) str.length());

         while (!strName.empty() && is_blank_or_line_end(strName.back()))
         {

            strName.pop_back();

         }

         size_t iStart = 0;

         while (iStart < strName.size() && is_blank_or_line_end(strName[iStart]))
         {

            iStart++;

         }

         strName.erase(0, iStart);

         return ::string(strName.c_str(), (long long) strName.size());

      }


      ::string backend_property_text(::property_set & set, const char * pszKey)
      {

         auto pproperty = ::aura::system::find_counting_property(set, pszKey);

         return pproperty ? pproperty->as_string() : ::string();

      }


   } // namespace


   ::property * system::find_counting_property(::property_set & set, const char * pszKey)
   {

      auto pproperty = set.find_property(pszKey);

      if (!pproperty)
      {

         return nullptr;

      }

      auto etype = pproperty->get_type();

      if (etype == e_payload_new || etype == e_payload_null || etype == e_payload_no_rank)
      {

         return nullptr;

      }

      return pproperty;

   }


   ::factory::factory * system::backend_component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation)
   {

      ::string strLibrary = ::string(scopedstrComponent) + "_" + ::string(scopedstrImplementation);

      // Only a built-in component is asked for, so a name from a file never has to be refused
      // by an exception on the way up.
      if (!::find_factory_registration(strLibrary) && !::find_factory_registration(::normalize_library_name(strLibrary)))
      {

         trace_information_format("Library not found : \"%s\".\n", strLibrary.c_str());

         return nullptr;

      }

      return component_factory(scopedstrComponent, scopedstrImplementation);

   }


   ::string system::draw2d_implementation_name()
   {

      auto papplication = get_application();

      // The application's preference comes before the configuration files.
      if (auto pauraapplication = dynamic_cast < ::aura::application * >(papplication))
      {

         auto strPreference = pauraapplication->draw2d_implementation_name();

         if (!strPreference.is_empty())
         {

            return strPreference;

         }

      }

      auto pdirectorysystem = directory_system();

      auto pfilesystem = file_system();

      if (pdirectorysystem && pfilesystem)
      {

         auto pathRoaming = pdirectorysystem->roaming_app_data();

         ::file::path pathaFile[2] = { pathRoaming / "system" / "draw2d.txt", {} };

         if (papplication && !papplication->m_strAppId.is_empty())
         {

            pathaFile[1] = pathRoaming / papplication->m_strAppId / "draw2d.txt";

         }

         for (auto & path : pathaFile)
         {

            if (path.is_empty())
            {

               continue;

            }

            auto strName = trimmed_name(pfilesystem->safe_as_string(path));

            if (!strName.is_empty())
            {

               return implementation_name("draw2d", strName);

            }

         }

      }

      return implementation_name("draw2d", "gdiplus");

   }


   ::factory::factory * system::registered_backend_factory(const char * pszComponent, const ::string & strName)
   {

      ::factory::factory * pfactory = nullptr;

      // A name whose component is not built in is traced by the lookup and passed over.
      try
      {

         pfactory = backend_component_factory(pszComponent, strName);

      }
      catch (const ::exception &)
      {

         return nullptr;

      }

      if (pfactory)
      {

         printf_line_out("Back-end component \"%s_%s\" chosen.", pszComponent, strName.c_str());

      }

      return pfactory;

   }


   ::factory::factory * system::first_backend_factory(const char * pszComponent, const ::string & strProperty, const ::string & strName, std::initializer_list < const char * > fallbacks)
   {

      if (!strProperty.is_empty())
      {

         if (auto pfactory = registered_backend_factory(pszComponent, strProperty))
         {

            return pfactory;

         }

      }

      if (auto pfactory = registered_backend_factory(pszComponent, strName))
      {

         return pfactory;

      }

      for (auto pszFallback : fallbacks)
      {

         auto strFallback = implementation_name(pszComponent, pszFallback);

         if (strName == strFallback)
         {

            continue;

         }

         if (auto pfactory = registered_backend_factory(pszComponent, strFallback))
         {

            return pfactory;

         }

      }

      return nullptr;

   }


   ::factory::factory * system::draw2d_factory()
   {

      auto strProperty = backend_property_text(system_properties(), "draw2d");

      // The property goes first; only without a component for it is the configured name read.
      if (!strProperty.is_empty())
      {

         if (auto pfactory = registered_backend_factory("draw2d", strProperty))
         {

            return pfactory;

         }

      }

      auto strName = draw2d_implementation_name();

      if (strName == "directx11")
      {

         strName = "direct2d_directx11";

      }
      else if (strName.is_empty())
      {

         strName = implementation_name("draw2d", "gdiplus");

      }

      if (auto pfactory = first_backend_factory("draw2d", {}, strName, { "gdiplus", "direct2d", "cairo" }))
      {

         return pfactory;

      }

      throw ::exception(::e_status(-2LL), "No draw2d plugin available");

   }


   ::string system::default_imaging_implementation_name()
   {

      return implementation_name("imaging", "wic");

   }


   ::factory::factory * system::imaging_factory()
   {

      auto strProperty = trimmed_name(backend_property_text(system_properties(), "imaging"));

      auto strName = default_imaging_implementation_name();

      if (strName.is_empty())
      {

         strName = implementation_name("imaging", "wic");

      }

      if (auto pfactory = first_backend_factory("imaging", strProperty, strName, { "wic", "freeimage" }))
      {

         return pfactory;

      }

      throw ::exception(::e_status(-2LL), "No imaging pluging available!!.");

   }


   void system::initialize_draw2d()
   {

      m_pfactoryDraw2d = draw2d_factory();

      m_pfactoryProcess->merge(m_pfactoryDraw2d);

      if (is_imaging_asked())
      {

         try
         {

            if (auto pfactoryImaging = imaging_factory())
            {

               m_pfactoryProcess->merge(pfactoryImaging);

            }
            else
            {

               trace_warning_format("Failed to initialize imaging library.");

            }

         }
         catch (...)
         {

         }

      }

      ::critical_section_lock lock(&m_pcriticalsectionFactory);

      ::factory::__construct_new(this, m_pdraw2d);

   }


   ::draw2d::draw2d * system::draw2d()
   {

      if (!m_pdraw2d)
      {

         initialize_draw2d();

      }

      return m_pdraw2d;

   }


   ::factory::factory * system::node_factory_exchange()
   {

      ::factory::factory * pfactory = nullptr;

      try
      {

         pfactory = backend_component_factory("node", "windows");

      }
      catch (const ::exception &)
      {

      }

      if (!pfactory)
      {

         trace_information_format("Fatal Error: Failed to do node factory_item exchange (system::([a-z0-9_]+)_factory).\n");

         return nullptr;

      }

      m_pfactoryProcess->merge(pfactory);

      return pfactory;

   }


   void system::operating_ambient_factory_exchange()
   {

      if (m_bOperatingAmbientExchanged)
      {

         return;

      }

      if (auto pfactory = backend_component_factory("operating_ambient", "windows"))
      {

         m_pfactoryProcess->merge(pfactory);

      }

      m_bOperatingAmbientExchanged = true;

   }


   void system::windowing_factory_exchange()
   {

      if (m_bWindowingExchanged)
      {

         return;

      }

      defer_load_veru_windowing();

      // A kind still unchosen becomes win32 here.
      auto strName = ::windowing_toolkit_name(::current_windowing_toolkit());

      if (strName == "appkit")
      {

         strName = "macos";

      }
      else if (strName == "uikit")
      {

         strName = "ios";

      }

      if (auto pfactory = backend_component_factory("windowing", strName))
      {

         m_pfactoryProcess->merge(pfactory);

      }

      m_bWindowingExchanged = true;

   }


} // namespace aura
