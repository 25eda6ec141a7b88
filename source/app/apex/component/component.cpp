#include "apex/component/component.h"
#include "apex/database/server.h"
#include "apex/package/signed_archive.h"
#include "apex/system/system.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/folder.h"
#include "veru/handler/topic.h"
#include "veru/memory/memory.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/task/time.h"


namespace apex
{


   namespace
   {


      // A package may be large and the store slow: the fetch waits up to five hours.
      constexpr long long FETCH_TIMEOUT_SECONDS = 18000;


   } // namespace


   component::component() = default;


   component::~component() = default;


   void component::fill_derived_implementations()
   {

      ::critical_section_lock lock(&(this->::component::m_pcriticalsection));

      append_enabled(m_straFoundImplementations);

   }


   void component::update_enabled_implementations()
   {

      ::critical_section_lock lock(&(this->::component::m_pcriticalsection));

      m_straDerivedImplementations.clear();

      append_enabled(m_straFoundImplementations);

   }


   void component::append_enabled(const ::string_array & straImplementation)
   {

      if (!m_pdataserver)
      {

         return;

      }

      for (auto & strImplementation : straImplementation)
      {

         bool bOn = false;

         try
         {

            if (!m_pdataserver->read_flag(this, m_strName + "_" + strImplementation, bOn))
            {

               continue;

            }

         }
         catch (...)
         {

            continue;

         }

         if (bOn)
         {

            m_straDerivedImplementations.add(strImplementation);

         }

      }

   }


   void component::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      if (ptopic->m_atom.m_etype != 1)
      {

         return;

      }

      auto iId = ptopic->m_atom.m_iId;

      if (iId != e_id_enable_implementation && iId != e_id_disable_implementation)
      {

         return;

      }

      auto pproperty = ptopic->properties().find_property("implementation");

      auto strImplementation = pproperty ? pproperty->as_string() : ::string();

      if (iId == e_id_enable_implementation)
      {

         enable_implementation(strImplementation);

         return;

      }

      disable_implementation(strImplementation);

   }


   void component::enable_implementation(const ::string & strImplementation)
   {

      if (!implementation_factory(strImplementation))
      {

         fetch_implementation(strImplementation);

         refresh();

         if (!implementation_factory(strImplementation))
         {

            throw ::exception(::error_failed, "the implementation \"" + strImplementation + "\" of the component \"" + m_strName + "\" is still missing after its package was installed");

         }

      }

      write_choice(strImplementation, true);

      update_enabled_implementations();

   }


   void component::disable_implementation(const ::string & strImplementation)
   {

      write_choice(strImplementation, false);

   }


   ::factory::factory * component::implementation_factory(const ::string & strImplementation)
   {

      if (!::process_platform)
      {

         return nullptr;

      }

      try
      {

         return ::process_platform->component_factory(m_strName, strImplementation);

      }
      catch (const ::exception &)
      {

         return nullptr;

      }

   }


   void component::fetch_implementation(const ::string & strImplementation)
   {

      auto refuse = [&](const ::string & strReason)
      {

         throw ::exception(::error_failed, "the package of the implementation \"" + strImplementation + "\" of the component \"" + m_strName + "\" was refused: " + strReason);

      };

      auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

      auto strBase = psystem ? psystem->read_text_setting(COMPONENT_STORE_SETTING) : ::string();

      ::memory memoryKey;

      ::string strReason;

      // A package is code the program will load: it is taken only when signed by the store's key.
      if (!signed_archive::read_key(memoryKey, psystem ? psystem->read_text_setting(COMPONENT_STORE_KEY_SETTING) : ::string(), COMPONENT_STORE_KEY_SETTING, "component packages", strReason))
      {

         refuse(strReason);

      }

      auto strPath = listed_value(strImplementation);

      if (strPath.is_empty())
      {

         refuse("the component store publishes no package for it");

      }

      auto strArchiveName = strPath + ".zip";

      auto strAddress = strBase + strArchiveName;

      if (!signed_archive::is_https_address(strAddress))
      {

         refuse(::string("the component store (setting \"") + COMPONENT_STORE_SETTING + "\") is not an HTTPS address");

      }

      trace_information_format("Going to fetch component implementation for component \"%s\" and for implementation \"%s\".\nFetching URL is \"%s\".", m_strName.c_str(), strImplementation.c_str(), strAddress.c_str());

      auto pfilecontext = m_pcontext ? m_pcontext->get_file_context() : nullptr;

      auto phttp = pfilecontext ? pfilecontext->http_service() : nullptr;

      if (!phttp)
      {

         refuse("no HTTP service");

      }

      ::memory memoryArchive;

      ::memory memorySignatureText;

      ::veru::time timeLimit(FETCH_TIMEOUT_SECONDS, 0);

      if (signed_archive::fetch_once(phttp, memoryArchive, strAddress, timeLimit) != signed_archive::e_fetch_done || memoryArchive.size() <= 0)
      {

         refuse("the package could not be downloaded");

      }

      if (signed_archive::fetch_once(phttp, memorySignatureText, strAddress + ".sig", timeLimit) != signed_archive::e_fetch_done)
      {

         refuse("the package's signature could not be downloaded");

      }

      if (!signed_archive::signature_matches(strArchiveName, memoryArchive, memorySignatureText, memoryKey, strReason))
      {

         refuse(strReason);

      }

      auto pfolder = signed_archive::open_checked(this, memoryArchive, "component package", strReason);

      if (!pfolder)
      {

         refuse(strReason);

      }

      pfolder->extract(m_pcontext->get_directory_system()->component_package_folder(), 0, 0, 0, {});

   }


   void component::write_choice(const ::string & strImplementation, bool bEnabled)
   {

      if (!m_pdataserver)
      {

         throw ::exception(::error_failed, "the component \"" + m_strName + "\" has no data store for its choices");

      }

      // Little-endian, as the stored choices are read by their first byte.
      const unsigned char uchaRecord[4] = { (unsigned char) (bEnabled ? 1 : 0), 0, 0, 0 };

      m_pdataserver->data_server_save(this, m_strName + "_" + strImplementation, ::block(uchaRecord, sizeof(uchaRecord)), 0);

   }


   long long component::finalize()
   {

      ::component::finalize();

      return ::database::client::finalize();

   }


} // namespace apex
