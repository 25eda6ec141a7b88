#include "veru/platform/node.h"

#include "veru/exception/interface_only.h"
#include "veru/file/path.h"
#include "veru/platform/exclusive.h"
#include "veru/synchronization/security_attributes.h"


namespace platform
{


   ::string node::get_user_environment_variable(const ::scoped_string &)
   {

      return {};

   }


   ::string node::get_system_environment_variable(const ::scoped_string &)
   {

      return {};

   }


   void node::set_user_environment_variable(const ::scoped_string &, const ::scoped_string &, bool)
   {

      throw ::interface_only("this is an interface");

   }


   void node::broadcast_environment_change()
   {

   }


   void node::notify_environment_change()
   {

   }


   void node::refresh_process_path()
   {

   }


   ::e_status node::ensure_utf8_code_page()
   {

      return ::error_not_implemented;

   }


   bool node::is_utf8_code_page()
   {

      return false;

   }


   bool node::path_has_tool_folders(::string *, const char *)
   {

      return true;

   }


   void node::set_local_machine_run(const ::scoped_string &, const ::file::path &, const ::scoped_string &, bool)
   {

   }


   void node::set_local_machine_run_once(const ::scoped_string &, const ::file::path &, const ::scoped_string &, bool)
   {

   }


   void node::set_current_user_run(const ::scoped_string &, const ::file::path &, const ::scoped_string &, bool)
   {

   }


   void node::set_current_user_run_once(const ::scoped_string &, const ::file::path &, const ::scoped_string &, bool)
   {

   }


   void node::set_console_colors(unsigned int, unsigned int, unsigned int)
   {

   }


   ::string node::user_default_language()
   {

      return "_std";

   }


   ::pointer < ::security_attributes > node::open_security_attributes()
   {

      return {};

   }


   ::pointer < ::veru::exclusive > node::get_exclusive(::particle *, const ::scoped_string &)
   {

      return {};

   }


   void node::store_admin_check(const ::scoped_string &, const ::scoped_string &)
   {

      throw ::interface_only("this is an interface");

   }


   bool node::console_has_input()
   {

      return false;

   }


   bool node::flush_console_input()
   {

      return false;

   }


   void node::discard_console_input()
   {

   }


   ::string node::command_line()
   {

      return {};

   }


   void node::shell_execute_and_wait(const ::file::path &, const ::scoped_string &, const ::file::path &, int, const ::veru::time &, ::property_set &, int &)
   {

      throw ::interface_only("this is an interface");

   }


   void node::run_through_shell(const ::scoped_string &, const ::scoped_string &, const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   unsigned int node::run_through_shell_and_wait(const ::scoped_string &, const ::scoped_string &, const ::veru::time &, const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   void node::run_elevated(const ::scoped_string &, const ::scoped_string &, const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   unsigned int node::run_elevated_and_wait(const ::scoped_string &, const ::scoped_string &, const ::veru::time &, const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   void node::launch_program(const ::scoped_string &, const ::scoped_string &, const ::scoped_string &, int, bool, unsigned int *)
   {

      throw ::interface_only("this is an interface");

   }


   void node::launch_program_and_wait(const ::scoped_string &, const ::scoped_string &, const ::scoped_string &, int, const ::veru::time &, ::property_set &, int *)
   {

      throw ::interface_only("this is an interface");

   }


   void node::register_dll(const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   void node::ensure_com_server_registered(const ::_GUID &, const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   void node::unregister_com_server(const ::_GUID &, const ::file::path &)
   {

      throw ::interface_only("this is an interface");

   }


   bool node::get_com_server_path(::file::path &, const ::_GUID &)
   {

      throw ::interface_only("this is an interface");

   }


   ::string node::get_application_file_version()
   {

      return {};

   }


   void node::show_wait_cursor(bool)
   {

   }


   void node::get_firefox_installation(::string &, ::string &)
   {

   }


   bool node::get_key_state(bool &, long long)
   {

      return false;

   }


   void node::load_innate_ui_factory()
   {

   }


   ::string node::get_computer_name()
   {

      return {};

   }


   bool node::has_ipv4_internet()
   {

      return false;

   }


   bool node::has_ipv6_internet()
   {

      return false;

   }


} // namespace platform
