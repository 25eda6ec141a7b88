#include "veru/platform/node.h"

#include "veru/exception/interface_only.h"
#include "veru/file/path.h"


namespace platform
{


   void node::file_open(const ::file::path &, const ::scoped_string &, const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   void node::hidden_start(const ::file::path &, const ::scoped_string &, const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   void node::hidden_run(const ::veru::time &, const ::file::path &, const ::scoped_string &, const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   void node::get_open_with_list(::string_array &, const ::scoped_string &)
   {

   }


   void node::read_open_with_list(::particle *, const ::scoped_string &)
   {

   }


   void node::set_default_icon(::particle *, const ::scoped_string &, const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   void node::register_web_browser()
   {

   }


   void node::set_file_extension_mime_type(::string_array &, ::string_array &)
   {

   }


   ::file::path node::app_shortcut_path(::platform::application *)
   {

      return {};

   }


   void node::create_app_shortcut(::platform::application *)
   {

   }


   void node::register_shell_open_command(const ::scoped_string &, const ::scoped_string &, const ::file::path &, const ::scoped_string &)
   {

   }


   void node::get_file_extension_open_command(const ::scoped_string &, ::string &, ::string &, ::string &)
   {

   }


   void node::create_shortcut(const ::file::path &, const ::file::path &, const ::scoped_string &, const ::file::path &, int)
   {

      throw ::interface_only("this is an interface");

   }


   bool node::get_shortcut_target(::file::path &, const ::file::path &)
   {

      return false;

   }


   bool node::get_shortcut_icon(::file::path &, int &, const ::file::path &)
   {

      return false;

   }


   bool node::has_current_user_run(const ::scoped_string &)
   {

      return false;

   }


   void node::set_application_current_user_run(::platform::application *, const ::scoped_string &, bool)
   {

   }


   void node::register_npapi_plugin()
   {

   }


   void node::add_system_wallpaper_folder(::file::folder_receiver *, bool)
   {

   }


   void node::set_file_status(const ::file::path &, const ::file::file_status &)
   {

      throw ::interface_only("this is an interface");

   }


   void node::get_default_browser(::string &, ::file::path &, ::string &)
   {

   }


   ::file::path node::get_app_path(const ::scoped_string & scopedstrName)
   {

      return ::file::path(::string(scopedstrName));

   }


} // namespace platform
