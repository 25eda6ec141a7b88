#include "apex/application/application.h"
#include "apex/system/system.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/scalar/number.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_name.h"
#include "veru/file/path_system.h"
#include "veru/object/critical_section_lock.h"
#include "veru/message/message.h"
#include "veru/payload/payload.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace apex
{


   ::file::path application::application_config_folder()
   {

      // The name is a folder inside the configuration folder (its parts folders in it): an
      // empty part, "..", a drive or a leading separator would put it elsewhere.
      auto strName = app_name();

      if (!is_relative_folder_path(strName))
      {

         throw ::exception(::error_bad_argument, "application name is no folder inside the configuration folder: \"" + strName + "\"");

      }

      return get_directory_system()->config() / strName;

   }


   ::pointer < ::path_system > application::held_path_system()
   {

      // The context's own folder service, else the system's, held: the system's thread may
      // let its services go while this one runs.
      if (m_pdirectorysystem)
      {

         return m_pdirectorysystem->m_ppathsystem;

      }

      auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

      if (psystem)
      {

         return psystem->held_path_system();

      }

      return get_directory_system()->m_ppathsystem;

   }


   bool application::is_same_path(const ::file::path & pathA, const ::file::path & pathB)
   {

      if (pathA.is_empty())
      {

         return pathB.is_empty();

      }

      if (pathB.is_empty())
      {

         return false;

      }

      auto ppathsystem = held_path_system();

      if (!ppathsystem)
      {

         return ::string(pathA) == ::string(pathB);

      }

      auto pathRealA = ppathsystem->safe_real_path(resolve_path(pathA));

      auto pathRealB = ppathsystem->safe_real_path(resolve_path(pathB));

      // A path without a real one (missing) stays as it is. Case counts: two spellings of one
      // missing path stay two paths.
      return ::string(pathRealA) == ::string(pathRealB);

   }


   ::file::path application::application_setting_path(const ::scoped_string & scopedstrKey)
   {

      // Keys come from callers and settings: both parts stay single names inside the folder.
      if (!::file::is_single_file_name(scopedstrKey) || !::file::is_single_file_name(app_name()))
      {

         throw ::exception(::error_bad_argument, "application setting is not a single file name: \"" + ::string(scopedstrKey) + "\"");

      }

      return application_config_folder() / scopedstrKey;

   }


   void application::set_application_setting(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue)
   {

      write_config_file(application_setting_path(scopedstrKey), scopedstrValue);

   }


   ::string application::get_application_setting(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrDefault)
   {

      return read_config_file(application_setting_path(scopedstrKey), scopedstrDefault);

   }


   ::string & application::load_xml_text(::string & strText, const ::scoped_string & scopedstrPath)
   {

      ::string strPath(scopedstrPath);

      strPath.trim();

      if (!strPath.is_empty())
      {

         // This layer reads no document; the upper layers do.
         throw ::exception(::e_status(-2LL), "xml");

      }

      strText.clear();

      return strText;

   }


   void application::wait_for_application_lock()
   {

      // The lock of the registered particles and the error log serves as the application's own.
      ::critical_section_lock lock(&m_pcriticalsectionCreator);

   }


   ::number application::get_scalar_minimum(unsigned int)
   {

      return {};

   }


   ::number application::get_scalar(unsigned int)
   {

      return {};

   }


   ::number application::get_scalar_maximum(unsigned int)
   {

      return {};

   }


   ::string application::experience_name()
   {

      auto strExperience = find_or_add_property("experience").as_string();

      return strExperience.is_empty() ? ::string("core") : strExperience;

   }


   void application::interaction_required()
   {

      throw ::exception(::e_status(-2LL), "interaction");

   }


   void application::register_installer_file_type()
   {

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->held_node() : nullptr;

      if (pnode)
      {

         pnode->associate_installer_file_type(m_strAppId);

      }

   }


   void application::post_message_8806(long long iA, long long iB)
   {

      auto pmessage = ::pointer < ::message::message >::adopt(new ::message::message((::enum_message) 0x8806));

      pmessage->m_wparam = 1;

      on_message_8806(pmessage, iA, iB);

   }


   void application::on_message_8806(::message::message *, long long, long long)
   {

      throw ::interface_only();

   }


   void application::start_shell_open()
   {

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->held_node() : nullptr;

      if (pnode)
      {

         pnode->shell_open_hook();

      }

   }


} // namespace apex
