#include "apex/system/system.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_name.h"
#include "veru/file/file_system.h"
#include "veru/memory/block.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"
#include "veru/text_table/context.h"


namespace apex
{


   namespace
   {


      void check_setting_name(const ::scoped_string & scopedstrName)
      {

         // Setting names come from callers and files: a separator, drive or ".." would leave the folder.
         if (!::file::is_single_file_name(scopedstrName))
         {

            throw ::exception(::error_bad_argument, "setting name is not a single file name: \"" + ::string(scopedstrName) + "\"");

         }

      }


      // The context's own folder service, else the system's; both held, since the system's
      // thread lets its services go as it ends while other threads read settings. Empty
      // once they are gone: no setting has a place then.
      ::file::path text_setting_path(::apex::system * psystem, const ::scoped_string & scopedstrName)
      {

         ::pointer < ::directory_system > pdirectorysystem;

         if (psystem->m_pcontext)
         {

            pdirectorysystem = psystem->m_pcontext->m_pdirectorysystem;

         }

         if (!pdirectorysystem)
         {

            pdirectorysystem = psystem->held_directory_system();

         }

         if (!pdirectorysystem)
         {

            return {};

         }

         return pdirectorysystem->config() / (::string(scopedstrName) + ".txt");

      }


   } // namespace


   ::string system::read_text_setting(const ::scoped_string & scopedstrName)
   {

      check_setting_name(scopedstrName);

      auto path = text_setting_path(this, scopedstrName);

      auto pfilesystem = held_file_system();

      if (path.is_empty() || !pfilesystem)
      {

         return {};

      }

      return pfilesystem->safe_as_string(path);

   }


   void system::write_text_setting(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrText)
   {

      check_setting_name(scopedstrName);

      auto path = text_setting_path(this, scopedstrName);

      auto pfilesystem = held_file_system();

      if (path.is_empty() || !pfilesystem)
      {

         throw ::exception(::error_wrong_state, "no file services for the setting \"" + ::string(scopedstrName) + "\"");

      }

      pfilesystem->put_contents(path, ::block(scopedstrText.begin(), scopedstrText.size()));

   }


   ::string system::current_language()
   {

      return read_text_setting("current_language");

   }


   void system::set_current_language(const ::action_context & actioncontext, const ::scoped_string & scopedstrLanguage)
   {

      auto psession = session(0);

      auto ptextcontext = psession ? psession->text_context() : nullptr;

      if (!ptextcontext)
      {

         throw ::exception(::error_wrong_state, "set_current_language: the main session has no text context");

      }

      ptextcontext->set_language(actioncontext, scopedstrLanguage);

      write_text_setting("current_language", scopedstrLanguage);

   }


   void system::set_current_language_index(const ::action_context & actioncontext, ::collection::index iIndex)
   {

      auto psession = session(0);

      auto ptextcontext = psession ? psession->text_context() : nullptr;

      if (!ptextcontext || iIndex < 0 || iIndex >= ptextcontext->m_straLanguage.get_count())
      {

         return;

      }

      ::string strLanguage(ptextcontext->m_straLanguage.element_at(iIndex));

      if (strLanguage == ptextcontext->m_strLanguage)
      {

         return;

      }

      set_current_language(actioncontext, strLanguage);

   }


} // namespace apex
