#include "veru/platform/system.h"

#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/platform/application.h"


namespace platform
{


   namespace
   {


      constexpr const char * MAIN_MATTER_FOLDER = "app/_matter/main";


      bool is_existing_folder(::directory_system * pdirectorysystem, const ::file::path & pathBase, const ::file::path & path)
      {

         // A base that is not known would test the current folder instead.
         if (pathBase.is_empty())
         {

            return false;

         }

         return (pdirectorysystem->attribute_kind(path) & ::file::e_flag_folder) != 0;

      }


   } // namespace


   const char * system::dedication_file_name()
   {

      return "app/_matter/main/_std/_std/marta.dedicatory";

   }


   void system::check_dedication()
   {

      auto pdirectorysystem = directory_system();

      if (!m_papplication || !pdirectorysystem || !m_papplication->is_optional_flag_on(::APPLICATION_FLAGS::e_byte_dedication))
      {

         return;

      }

      auto pfilecontext = m_papplication->get_file_context();

      auto pfile = pfilecontext ? pfilecontext->create_resource_file(dedication_file_name()) : ::pointer < ::file::file >();

      if (pfile)
      {

         trace_information_format("found %s", dedication_file_name());

         pdirectorysystem->m_bDedicationFound = true;

         pdirectorysystem->m_bMissingResourceTree = false;

         return;

      }

      trace_warning_format("%s not found", dedication_file_name());

      pdirectorysystem->m_bDedicationFound = false;

      if (m_iDedicationState != -1)
      {

         pdirectorysystem->m_bMissingResourceTree = m_iDedicationState != 0;

         return;

      }

      auto bInstalled = is_existing_folder(pdirectorysystem, pdirectorysystem->m_pathAppMatter, m_papplication->installed_folder_path(MAIN_MATTER_FOLDER));

      auto bAppmatter = is_existing_folder(pdirectorysystem, framework_roaming_folder(), appmatter_path(MAIN_MATTER_FOLDER));

      pdirectorysystem->m_bMissingResourceTree = !bInstalled && !bAppmatter;

   }


} // namespace platform
