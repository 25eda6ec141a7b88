#include "veru/platform/application_user_message.h"

#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/function/function.h"
#include "veru/message_box/message_box.h"
#include "veru/object/critical_section_lock.h"
#include "veru/operating_system/module_path.h"
#include "veru/payload/payload.h"
#include "veru/platform/held_services.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/property/property_set.h"


namespace platform
{


   namespace
   {


      // The one user message the application knows: the cloud store is missing.
      constexpr long long CLOUD_NOT_AVAILABLE_MESSAGE = -2147479630LL;

      // The folder of the settings the installer and other instances leave for the program.
      constexpr const char * SETTINGS_FOLDER = "duzivuz-ivo://";


      ::string trimmed_text_of(::file_context * pfilecontext, const ::file::path & path)
      {

         auto str = pfilecontext->safe_get_string(path);

         str.trim();

         return str;

      }


   } // namespace


   application::user_message::user_message() = default;


   application::user_message::~user_message() = default;


   void application::handle_user_message(long long iMessage, ::particle * pparticle, long long iA, long long iB)
   {

      if (iMessage != CLOUD_NOT_AVAILABLE_MESSAGE)
      {

         return;

      }

      if (m_bUserMessagesReady)
      {

         show_icloud_not_available(pparticle, iA, iB);

         return;

      }

      auto pusermessage = ::pointer < ::platform::application::user_message >::initialize_new(this, new ::platform::application::user_message());

      pusermessage->m_iMessage = iMessage;

      pusermessage->m_pparticle = pparticle;

      pusermessage->m_iA = iA;

      pusermessage->m_iB = iB;

      m_usermessagea.add(pusermessage);

   }


   void application::show_icloud_not_available(::particle *, long long, long long)
   {

      auto pmessagebox = ::create_message_box(this, "Application needs iCloud and it is not Available", "iCloud is not Available.", ::e_message_box_icon_warning, {}, nullptr);

      if (pmessagebox)
      {

         pmessagebox->run();

      }

   }


   ::file::path application::app_data_folder()
   {

      auto pdirectorysystem = get_directory_system();

      if (!pdirectorysystem)
      {

         return {};

      }

      auto pathRoaming = pdirectorysystem->roaming_app_data();

      // Without the user's folder there is none: not a folder below where the program started;
      // an id that is no plain folder path would name a folder elsewhere.
      if (pathRoaming.is_empty() || !::platform::system::is_loadable_application_id(m_strAppId))
      {

         return {};

      }

      return pathRoaming / m_strAppId;

   }


   ::property_set application::ini_settings(const ::scoped_string & scopedstrName)
   {

      ::string strName(scopedstrName);

      if (strName.is_empty())
      {

         strName = "this";

      }

      auto pathFolder = app_data_folder();

      if (pathFolder.is_empty())
      {

         return {};

      }

      return get_file_context()->get_ini(pathFolder / (strName + ".ini"));

   }


   ::string application::vs_build()
   {

      auto pdirectorysystem = get_directory_system();

      if (!pdirectorysystem)
      {

         return {};

      }

      auto str = get_file_context()->safe_get_string(pdirectorysystem->config() / "programming/vs_build.txt");

      str.trim();

      return str;

   }


   ::file::path application::module_path()
   {

      ::critical_section_lock lock(&m_pcriticalsectionModule);

      if (!m_bModulePathSet)
      {

         auto psystem = ::platform::current_system();

         m_pathModule = ::operating_system::module_file_path(psystem ? psystem->m_hinstance : nullptr);

         m_bModulePathSet = true;

      }

      return m_pathModule;

   }


   ::file::path application::module_folder()
   {

      ::critical_section_lock lock(&m_pcriticalsectionModule);

      if (!m_bModuleFolderSet)
      {

         m_pathModuleFolder = ::file::path(::file_path_folder(module_path()));

         m_bModuleFolderSet = true;

      }

      return m_pathModuleFolder;

   }


   ::string application::read_setting_text(const ::scoped_string & scopedstrName)
   {

      auto pfilecontext = get_file_context();

      auto str = trimmed_text_of(pfilecontext, ::file::path(SETTINGS_FOLDER) / ::string(scopedstrName));

      if (!str.is_empty())
      {

         return str;

      }

      auto pdirectorysystem = get_directory_system();

      if (!pdirectorysystem)
      {

         return {};

      }

      return trimmed_text_of(pfilecontext, pdirectorysystem->config() / ::string(scopedstrName));

   }


   long long application::command_for_key(long long iKey, const ::function < bool(long long) > & functionKeyDown)
   {

      auto pnode = ::platform::held_system_node();

      return pnode ? pnode->key_command(iKey, functionKeyDown) : 0;

   }


} // namespace platform
