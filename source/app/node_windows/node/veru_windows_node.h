#pragma once


#include "veru/collection/array.h"
#include "veru/string_array/string_array_fwd.h"
#include "veru_windows_common/node/node.h"

#include <memory>


struct HICON__;
struct _SHELLEXECUTEINFOW;
struct HINSTANCE__;
struct HKEY__;


namespace veru_windows
{


   class recent_documents_queue;


   // The Windows node of the veru layer: environment and registry settings, processes and
   // the small system queries. The common Windows node is a virtual base, shared with the
   // apex layer's Windows node.
   class node :
      virtual public ::veru_windows_common::node
   {
   public:


      node();
      ~node() override;


      // The process's environment block, one "name=value" text per variable.
      virtual ::array < ::wstring > environment_strings();
      // Appends a copy of each "name=value" text of the block, made with _wcsdup and left to
      // the caller to free; the array's first element, or null (the array untouched) when
      // the block cannot be read.
      virtual wchar_t ** environment_strings(::array < wchar_t * > & wcsza);
      // success for exit code 0 only.
      virtual ::e_status exit_code_status(int iExitCode);
      // Runs the command line hidden in a console of its own and waits for its end; throws
      // "(1)" when it cannot start, "(2)" when it failed or its exit code cannot be read.
      // Answers the ended child's identifier.
      virtual int create_process(const ::scoped_string & scopedstrCommandLine);
      // The interpreter's line of a silent run: COMSPEC (empty: "CMD.EXE"), " /c ", the program
      // as one argument, a blank (also before empty parameters), the parameters; everything
      // the interpreter would act on is escaped, so the program gets both texts as written.
      static ::string run_silent_command_line(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrCommandInterpreter);
      // Runs that line as create_process does: "(1)" cannot start, "(2)" the child failed.
      virtual void run_silent(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters);
      // A process that cannot be opened counts as not running.
      virtual bool is_process_running(long long iProcessIdentifier);
      // Loads each module not loaded yet, in order, skipping the names longer than a given
      // prefix that begin with it and the excluded names (letter case ignored). A bare name
      // comes from the program's folder or the system folder only, never from the current
      // folder or PATH; a name with a relative folder is skipped. Failures move on; true.
      virtual bool load_modules(const ::string_array & straModule, const ::string_array & straExcluded, const ::scoped_string & scopedstrPrefix);
      // Environment references ("%NAME%") expanded; empty when the system cannot expand.
      virtual ::wstring expand_environment_strings(const ::scoped_wstring & scopedwstr);
      // A string value (REG_SZ, REG_EXPAND_SZ unexpanded, REG_MULTI_SZ) of the open key,
      // bounded by its stored size; answers the Win32 error code (50 for another type), the
      // text untouched on failure.
      virtual unsigned int registry_query_string(::HKEY__ * hkey, const ::scoped_string & scopedstrName, ::string & str);
      // The file's icon of the index; null when it has none.
      virtual ::HICON__ * extract_icon(::HINSTANCE__ * hinstance, const ::scoped_string & scopedstrPath, unsigned int uIndex);
      // Deletes the file the path resolves to; throws the file exception when it cannot.
      virtual void delete_file(const ::file::path & path);
      // How a variable's name is spelled and typed in the registry: "path" in any letter
      // case is "PATH" in the process, "Path" of type REG_EXPAND_SZ (2) in the registry;
      // any other name (the empty one too) stays as it is, of type REG_SZ (1).
      virtual ::string environment_variable_upper_name(const ::scoped_string & scopedstrName);
      virtual ::string environment_variable_registry_name(const ::scoped_string & scopedstrName);
      virtual unsigned int environment_variable_registry_type(const ::scoped_string & scopedstrName);
      // The ANSI, OEM and Mac code pages set to 65001: error_code_page_changed when all three
      // were written, else error_failed. Takes effect after a restart.
      virtual ::e_status set_utf8_code_page();


      // The command on three pipes, each line it writes handed to the callback; its exit code,
      // or -1 when it did not end. Display 9 gives it a console of its own.
      int run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction, const ::file::path & pathFolder, int iDisplay) override;
      // The command in a new console, without pipes and without waiting.
      void launch_command_line(const ::scoped_string & scopedstrCommandLine, const ::file::path & pathFolder, int iDisplay) override;
      void run_through_shell(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder) override;
      unsigned int run_through_shell_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::veru::time & timeTimeout, const ::file::path & pathFolder) override;
      void run_elevated(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder) override;
      unsigned int run_elevated_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::veru::time & timeTimeout, const ::file::path & pathFolder) override;
      void launch_program(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder, int iDisplay, bool bElevated, unsigned int * puProcessIdentifier) override;
      void launch_program_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder, int iDisplay, const ::veru::time & timeTimeout, ::property_set & set, int * piExitCode) override;
      // A shell run's folder: separators normalised, the long-path prefix once; empty stays
      // empty (no folder).
      static ::wstring shell_run_folder(const ::file::path & pathFolder);
      // A launch's show command: the default display is SW_SHOWDEFAULT unless waited for.
      static int launch_show_command(int iDisplay, bool bWait);
      ::file::path integration_folder() override;
      // A Windows guard of the name: a session mutex, taken when it existed before.
      ::pointer < ::veru::exclusive > get_exclusive(::particle * pparticleOwner, const ::scoped_string & scopedstrName) override;
      // The single-instance guards: a "Global\\" name with the machine users' attributes (so a
      // copy in another account sees it held), any other with default security.
      ::pointer < ::veru::exclusive > create_exclusive(long long iA, const ::scoped_string & scopedstrName, long long iB) override;
      // Full use for this user and the system, waiting and release for every signed-in user;
      // no record when the descriptor cannot be built.
      ::pointer < ::security_attributes > machine_shared_security_attributes();

      ::string get_environment_variable(const ::scoped_string & scopedstrName) override;
      ::string expand_environment_variables(const ::scoped_string & scopedstr) override;
      void set_environment_variable(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue) override;
      ::string user_default_language() override;
      // The current user and the system only, never a null access list (which would open
      // the objects to every user); no record when the descriptor cannot be built.
      ::pointer < ::security_attributes > open_security_attributes() override;
      void store_admin_check(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration) override;
      bool console_has_input() override;
      bool flush_console_input() override;
      void discard_console_input() override;
      ::string command_line() override;
      void shell_execute_and_wait(const ::file::path & pathProgram, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, int iDisplay, const ::veru::time & timeTimeout, ::property_set & set, int & iExitCode) override;
      // Only http, https and mailto links reach the shell; any other text (a program, a
      // local file, another scheme) throws. The profile and the target are not used.
      void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget) override;
      // The fully qualified DNS name; empty when it cannot be read.
      ::string get_computer_name() override;
      // Only a path that names an existing file or folder reaches the shell's list, on the
      // node's own thread; what is handed over is listed at the latest when the node ends.
      void add_to_recent_documents(const ::file::path & path) override;
      // Starts the file on the system's playback thread; a file that cannot be played is silence.
      void play_sound(const ::file::path & path) override;

      // Environment variables where Windows keeps them for good: the user's under
      // HKEY_CURRENT_USER "Environment", the machine's under HKEY_LOCAL_MACHINE.
      ::string get_user_environment_variable(const ::scoped_string & scopedstrName) override;
      ::string get_system_environment_variable(const ::scoped_string & scopedstrName) override;
      // Throws for an empty name or a refused write, and then tells nobody.
      void set_user_environment_variable(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue, bool bNoBroadcast) override;
      // WM_SETTINGCHANGE "Environment" to every top-level window, then 10 s for them to
      // reload before returning.
      void broadcast_environment_change() override;
      void refresh_process_path() override;
      // The process's variable from the user's stored value, else the machine's (PATH: both
      // joined with ";"), expanded; left alone when it already holds that text.
      void refresh_process_environment_variable(const ::scoped_string & scopedstrName);
      ::e_status ensure_utf8_code_page() override;
      bool is_utf8_code_page() override;
      bool path_has_tool_folders(::string * pstrOutput, const char * pszPath) override;
      // Under HKEY_CLASSES_ROOT "CLSID\{CLASS}\InprocServer32", the class in upper case. The
      // library registered before is unregistered and that run waited for, so the registration
      // written last is the new one.
      void ensure_com_server_registered(const ::_GUID & guid, const ::file::path & pathDll) override;
      void unregister_com_server(const ::_GUID & guid, const ::file::path & pathDll) override;
      bool get_com_server_path(::file::path & path, const ::_GUID & guid) override;


   protected:


      ::std::unique_ptr < ::veru_windows::recent_documents_queue > m_precentdocumentsqueue;


      // Every shell run and launch hands its record here.
      virtual bool call_shell_execute(::_SHELLEXECUTEINFOW * pinfo);
      // The system's sound call; its answer, which play_sound does not use.
      virtual bool call_play_sound(const ::wstring & wstrPath, unsigned int uFlags);
      // A path resolved through the context and shaped for the Windows file functions.
      ::wstring local_wide_path(const ::file::path & path);
      void shell_run(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, bool bElevated);
      unsigned int shell_run_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::veru::time & timeTimeout, const ::file::path & pathFolder, bool bElevated);
      // Hidden in a console of its own, waited for; the operation names the failures.
      int run_hidden_and_wait(const ::scoped_string & scopedstrCommandLine, const char * pszOperation);
      // The system folder's regsvr32, elevated, silent; waited for when asked.
      void run_com_server_tool(const ::wstring & wstrParameters, bool bWait);


   };


   // The short code of a Windows language identifier: "da", "de", "en", "jp", "pl", "se" by
   // the primary language, "pt-br" for Portuguese (Brazil), "_std" for every other.
   ::string language_code_from_langid(unsigned int uLanguageIdentifier);


} // namespace veru_windows
