#pragma once


#include "veru/collection/numeric_array.h"
#include "veru/payload/payload_fwd.h"
#include "veru/collection/pair_map.h"
#include "veru/file/path.h"
#include "veru/shell/shell.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


struct _GUID;
class error_code;
class exception;
class mutex;
class security_attributes;
class manual_reset_happening;
class property_set;
class directory_system;
class file_system;
namespace veru { class exclusive; }
namespace file { class file_status; }
namespace platform { class application; }
namespace file { class folder_receiver; }
namespace operating_system { class application; }
namespace file { class path_array; class file_dialog; class folder_dialog; }
namespace user { enum enum_key : long long; }
namespace image { class image; }


namespace platform
{


   // Minimal stand-in for the operating-system node: the services the layer already needs of it.
   class node :
      virtual public ::veru::shell
   {
   public:


      // The user's OneDrive folder, as the operating-system node's search last found it;
      // callers run the search before they read them.
      bool m_bOneDriveChecked = false;
      bool m_bOneDrivePresent = false;
      ::file::path m_pathOneDrive;
      // Named single-instance guards, kept until erased, released or the node goes.
      ::pair_map < ::string, ::pointer < ::veru::exclusive > > m_mapexclusive;
      ::int_array m_iaRegisteredIdentifier;


      ~node() override;


      // Whether IPv4 and IPv6 can be used here; the networking object asks. IPv6 is not assumed.
      virtual bool has_ip4_internet();
      virtual bool has_ip6_internet();

      // The operating-system nodes make the guard; this node makes none.
      virtual ::pointer < ::veru::exclusive > create_exclusive(long long iA, const ::scoped_string & scopedstrName, long long iB);
      // The stored guard, or a new one (an empty entry is tried again).
      virtual ::pointer < ::veru::exclusive > get_exclusive(long long iA, const ::scoped_string & scopedstrName, long long iB);
      // True when an entry was removed.
      virtual bool erase_exclusive(const ::scoped_string & scopedstrName);
      virtual void release_exclusives();
      // False without a guard; else whether another holder owns the name.
      virtual bool exclusive_fails(long long iA, const ::scoped_string & scopedstrName, long long iB);

      // "-", "/" and "\\" become "_".
      virtual ::string identifier_text(const ::scoped_string & scopedstr);
      virtual ::string identifier_text_2(const ::scoped_string & scopedstr);

      // Appends the values not held yet, in order, then tells on_registered_identifiers.
      virtual void add_registered_identifiers(const ::int_array & ia);
      virtual void on_registered_identifiers();

      // The command of a key whose state the function tests; no command (0) on this node.
      virtual long long key_command(long long iKey, const ::function < bool(long long) > & functionKeyDown);

      // True when the node answers for the key, with its state in bPressed; this node declines
      // every key, and the session's record of the keys answers.
      virtual bool key_state(::user::enum_key ekey, bool & bPressed);
      // True in a remote desktop session; never on this node.
      virtual bool is_remote_session();


      // One line per frame of the calling thread, in the format, from the frame at the caller
      // address (null: this operation's caller) after skipping iSkip frames (call_stack_text).
      virtual ::string & get_call_stack(::string & str, const char * pszFormat, int iSkip, void * caller_address, int iFrameLimit);
      // The same frames as return addresses only (room for the frame limit): their count. The
      // symbols are not loaded, so a capture costs no more than walking the stack.
      virtual int get_call_stack_frames(void ** ppaddress, int iSkip, void * caller_address, int iFrameLimit);
      // The text get_call_stack gives for frames captured earlier.
      virtual ::string & describe_call_stack_frames(::string & str, const char * pszFormat, void * const * ppaddress, int iCount);

      // The run time's strerror text for kind 4, else empty.
      virtual ::string error_code_description(const ::error_code & errorcode);

      // The file-name suffix of a component library: ".dll" under Windows, ".so" elsewhere.
      virtual void library_file_suffix(::string & strSuffix);

      // Starts the program through the operating system's shell interface and returns at
      // once. *piShowAndProcessId: the show mode in (1024 gives 10, any other positive value 1,
      // else 0), the new process's id out. Elevated asks the user ("RunAs"): only on an
      // explicit action of the user. Throws exception when the shell refuses.
      virtual void shell_execute(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrDirectory, int * piShowAndProcessId, bool bElevated);

      // Opens the link in a web browser; profile and target are the node's to use or leave.
      // This node opens nothing: the operating-system nodes do.
      virtual void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget);
      // The browser named is the node's to honour; this node opens it as any link.
      virtual void open_internet_link_in_browser(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrBrowser, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget);

      // The name of the process's user, UTF-8; empty when the system does not say.
      virtual ::string get_user_name();

      // The local offset from UTC in hours, east positive.
      virtual double get_time_zone_offset();

      // The main operation of the run: without an implementation callback the system thread
      // is branched, then the application's main runs on the calling thread.
      virtual int branch_on_platform_check();
      // The system's own thread; the system's start-up sequence says what it runs.
      virtual void branch_system_task();
      // The node's context (its application) runs its main; its result is the run's.
      virtual int run_application_main();
      // The system's main on the calling thread; its exit code is the run's.
      virtual int run_system_main();
      // Consumes command-line arguments from the index on; this node takes none.
      virtual bool handle_argument(int iArgc, char ** argv, int & iIndex);
      // The system task's start event, handed over as the command line is processed.
      ::pointer < ::manual_reset_happening > m_phappeningSystemStart;

      // Call stacks, every operation under the platform's one call-stack lock. Symbols are
      // set up once per node; later captures refresh the module list only when it changed.
      bool m_bSymbolHandlerInitialized = false;
      bool m_bModuleListChanged = false;
      virtual void call_stack_initialize_symbols();
      // The operating system's symbol set-up and module refresh (the two steps above).
      virtual void call_stack_set_up_symbol_handler();
      virtual void call_stack_refresh_module_list();
      // 62 frames are captured.
      virtual int call_stack_frame_count();
      // At most the frame count; answers the number captured, innermost first.
      virtual int call_stack_capture(void ** ppaddress, int iCount);
      virtual ::string call_stack_symbolize(void * const * ppaddress, int iCount);
      // The calling thread's stack as text; empty when no frame is to be captured.
      virtual ::string call_stack_text();

      // The colour of a system-colour index (the Win32 numbering).
      virtual unsigned int get_system_color(int iIndex);

      // True when the node has already provided the component itself; false in this node.
      virtual bool component_check(const ::scoped_string & scopedstrComponent);

      // "libarchive", "wininet", the current toolkit's name for "nano_user", else empty.
      virtual ::string nano_component_implementation(const ::scoped_string & scopedstrComponent);

      // Opens the file with the shell's "open"; this node opens nothing.
      virtual void shell_open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder);
      // The apex layer's shell-open hook; no node of this program does anything there.
      virtual void shell_open_hook();
      // Two hooks the system passes calls on to; no node of this program acts on them.
      virtual bool node_hook_14();
      virtual bool node_hook_15();
      // The installer package file type (".qvz") opened by the application's program; this
      // layer registers nothing.
      virtual void associate_installer_file_type(const ::scoped_string & scopedstrAppId);


      // Processes and their modules: the operating-system nodes enumerate them; here they
      // throw interface_only, and so do the operations built on them.
      virtual ::int64_array process_identifiers();
      virtual ::file::path process_identifier_module_path(long long iProcessIdentifier);
      virtual ::file::path_array process_identifier_modules_paths(long long iProcessIdentifier);
      // Every process's modules, each path once (letter case ignored), in enumeration order.
      virtual ::file::path_array modules_paths();
      // The processes whose executable is the path, letter case ignored.
      virtual ::int64_array module_path_process_identifiers(const ::scoped_string & scopedstrPath);
      virtual long long processes(::file::path_array & patha, ::int64_array & iaProcessIdentifier);
      // A module path's file name (after the last "\" or "/") before its first ".".
      static ::string module_title(const ::scoped_string & scopedstrPath);
      // The processes whose module title is the title, letter case ignored.
      virtual ::int64_array title_processes_identifiers(const ::scoped_string & scopedstrTitle);
      // Ends every process of the title but this one, pass after pass while new ones turn up;
      // three passes that meet only processes already ended once give up, tracing how many
      // are left (another user's or a protected process would never go).
      virtual void terminate_processes_by_title(const ::scoped_string & scopedstrTitle);
      // Ends the process with the exit code 0xFFFFFFFF; false when refused.
      virtual bool terminate_process(long long iProcessIdentifier);
      // 200 ms between two termination passes.
      virtual void sleep_between_termination_passes();
      // Asks the system to shut down (power off, or not); false when refused.
      virtual bool shutdown(bool bPowerOff);
      // Nonzero when the system accepted the reboot; throws otherwise.
      virtual long long reboot();
      // -1 here.
      virtual long long current_process_identifier();
      virtual bool are_modules_in_use(const ::file::path_array & patha);
      // The four layer libraries of the application's binary folder.
      virtual bool are_layer_libraries_in_use(const ::scoped_string & scopedstrGroup, const ::scoped_string & scopedstrName);
      virtual bool are_layer_libraries_in_use_2(const ::scoped_string & scopedstrGroup, const ::scoped_string & scopedstrName);
      virtual ::string library_file_name(const ::scoped_string & scopedstrName);
      // The dynamic-library file suffix: interface_only here.
      virtual ::string library_suffix();
      // The path as the operating system writes it: unchanged here.
      virtual ::string native_path(const ::scoped_string & scopedstrPath);

      // Environment: empty and unchanged here; the operating-system nodes read the process's.
      virtual ::string get_environment_variable(const ::scoped_string & scopedstrName);
      virtual ::string expand_environment_variables(const ::scoped_string & scopedstr);
      virtual void set_environment_variable(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue);
      virtual bool is_wayland();
      // The first PATH folder holding the program, else the name itself.
      virtual ::file::path find_in_path(const ::scoped_string & scopedstrName);
      virtual ::file::path memory_map_file_path(const ::scoped_string & scopedstrName);

      // Names of named kernel objects: ".", "-" and "/" become "_".
      virtual ::string local_named_object_name(const ::scoped_string & scopedstrName);
      virtual ::string local_named_object_atom_name(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrAtom);
      virtual ::string global_named_object_name(const ::scoped_string & scopedstrName);
      virtual ::string global_named_object_atom_name(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrAtom);
      // A new unnamed mutex through the factory; empty when no mutex is registered.
      virtual ::pointer < ::mutex > create_mutex();
      // No install mutex is made in this program: both answer an empty pointer.
      virtual ::pointer < ::mutex > create_install_mutex_by_name(long long iA, const ::scoped_string & scopedstrName);
      virtual ::pointer < ::mutex > create_install_mutex(long long iA, const ::scoped_string & scopedstrT, const ::scoped_string & scopedstrU);
      ::string install_mutex_name(const ::scoped_string & scopedstrT, const ::scoped_string & scopedstrU);
      // The session's ("Local\\" + name) named mutex, created or opened; empty when the node makes none, as here.
      virtual ::pointer < ::mutex > create_local_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes);

      // Build and platform names.
      virtual ::string build_configuration();
      virtual ::string configuration_name();
      virtual int is_release_build();
      virtual ::string build_platform();
      virtual ::string platform_name(const ::scoped_string & scopedstrPlatform);
      virtual ::string static_library_name(const ::scoped_string & scopedstrName);
      // The implementations the audio layers load for the components "audio", "audio_mixer"
      // and "music_midi"; "alsa" here.
      virtual ::string get_audio_implementation_name();
      virtual ::string get_audio_mixer_implementation_name();
      virtual ::string get_music_midi_implementation_name();

      // Processors: all of them, or the workers (n - 1 above 1, else min(1, 3n/4): 1 gives 0).
      virtual int processor_count();
      virtual int worker_processor_count(bool bAll);
      // Processors the process may run on; -1 where the node cannot tell.
      virtual int processor_affinity_count();

      // Character-set names, loaded once (none in this node).
      ::pair_map < int, ::string > m_mapCharacterSetName;
      virtual ::string character_set_name(int iCharacterSet);
      virtual void load_character_set_names();
      // Sample texts by character set, read from the program's resources on first use.
      ::pair_map < ::string, int > m_mapCharacterSetByValueName;
      ::pair_map < int, ::string > m_mapCharacterSetSampleText;
      // Empty when the resources hold none for the set.
      virtual ::string character_set_sample_text(int iCharacterSet);
      // The value-name table once; the sample texts read again on every call.
      virtual void initialize_character_sets();
      virtual ::string line_end_text();

      // Developer mode: status 21 when already on, else it is switched on and status 1.
      virtual long long ensure_developer_mode();
      virtual bool developer_mode_enabled();
      virtual void enable_developer_mode(bool bEnable);

      bool m_bSharedFolderChecked = false;
      bool m_bHasSharedFolder = false;
      virtual bool has_shared_folder(long long iA, long long iB, long long iC);
      // Sets the two flags; nothing to discover here.
      virtual void discover_shared_folder(long long iA, long long iB, long long iC);
      virtual ::string_array tool_folders_in_path(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, const ::scoped_string & scopedstr);
      virtual ::string_array tool_folders_in_path_of(const ::scoped_string & scopedstr);


      // Application records under the user's folders.
      virtual ::directory_system * node_directory_system();
      virtual ::file_system * node_file_system();
      // The ids that module_list.txt records for the module and whose executable is it; the
      // list is examined from its last 16-line blocks back while nothing is found.
      virtual ::int64_array module_list_process_identifiers(const ::scoped_string & scopedstrModule);
      virtual ::file::path integration_folder();
      virtual bool is_application_installed(const ::file::path & pathExecutable, const ::scoped_string & scopedstr2, ::string & strInstalled, const ::scoped_string & scopedstr3, const ::scoped_string & scopedstr4, const ::scoped_string & scopedstr5, const ::scoped_string & scopedstr6);
      virtual void set_application_installed(const ::file::path & pathExecutable, const ::scoped_string & scopedstr2, const ::scoped_string & scopedstrInstalled, const ::scoped_string & scopedstr3, const ::scoped_string & scopedstr4, const ::scoped_string & scopedstr5, const ::scoped_string & scopedstr6);
      virtual ::file::path application_installation_folder(const ::file::path & pathExecutable, const ::scoped_string & scopedstr2, const ::scoped_string & scopedstr3, const ::scoped_string & scopedstr4, const ::scoped_string & scopedstr5, const ::scoped_string & scopedstr6);
      virtual ::file::path application_path(const ::scoped_string & scopedstrAppId, const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration);
      virtual ::file::path get_last_run_application_path_file(const ::scoped_string & scopedstrAppId);
      virtual ::file::path get_last_run_application_path(const ::scoped_string & scopedstrAppId);
      virtual void set_last_run_application_path_file(const ::scoped_string & scopedstrAppId);
      virtual ::file::path application_binary_path(const ::scoped_string & scopedstrGroup, const ::scoped_string & scopedstrName, bool bStatic);
      // Throws (status -2) unless the id is exactly group/name.
      virtual ::file::path application_binary_path_by_id(const ::scoped_string & scopedstrAppId, bool bStatic);
      virtual ::file::path application_executable_path(::string & strAppId);

      // Windows services. The service name of the node's application: its id with "/" and "\\"
      // as "-", when it has a name other than the framework's own and provides a service; else
      // empty. The forms without a name act for that application and throw exception without
      // one; the named forms throw interface_only here: only the Windows node registers services.
      virtual ::string application_service_name();
      virtual void create_service();
      virtual void create_service(const ::string & strName, const ::string & strDisplayName, const ::string & strCommandLine, const ::string & strUser, const ::string & strPassword);
      virtual void erase_service();
      virtual void erase_service(const ::string & strName);
      virtual void start_service();
      virtual void start_service(const ::string & strName);
      virtual void stop_service();
      virtual void stop_service(const ::string & strName);
      // Throws when the user cancels.
      virtual void prompt_service_credentials(const ::string & strAppId, ::string & strUser, ::string & strPassword);


      // Fonts, dialogs, application objects and links.
      // The family of a default font kind (3 to 11), else empty.
      virtual ::string font_name(int iFontKind);
      virtual ::pointer < ::file::file_dialog > create_file_dialog();
      virtual ::pointer < ::file::folder_dialog > create_folder_dialog();
      // The native dialogs of the operating-system nodes; nothing is shown here.
      virtual void show_file_dialog(::file::file_dialog * pdialog);
      virtual void show_folder_dialog(::file::folder_dialog * pdialog);
      // The shell's recent documents and sound playing; nothing happens here.
      virtual void add_to_recent_documents(const ::file::path & path);
      virtual void play_sound(const ::file::path & path);
      // The desktop's icon sources; empty answers where the platform has none.
      virtual ::string get_file_icon_path(const ::file::path & path, int iSize);
      virtual ::string get_file_content_type(const ::file::path & path);
      virtual ::pointer < ::image::image > get_file_type_image(const ::string & strType, int iSize);
      virtual ::pointer < ::image::image > get_path_image(const ::file::path & path, int iSize);
      // A message box of the exception, posted for showing without waiting.
      virtual void report_exception(const ::exception & exception, const ::scoped_string & scopedstrTitle);
      // Throws (status -2) when no application item is registered or it creates nothing.
      virtual ::pointer < ::platform::application > create_application_from_factory();
      virtual ::pointer < ::platform::application > create_application(long long iProcessIdentifier);
      // Another program's record through the factory, initialized with the node; throws
      // exception when no item is registered.
      virtual ::pointer < ::operating_system::application > create_operating_system_application();
      // One application per running process; the first the predicate accepts.
      virtual ::pointer < ::platform::application > find_application(const ::function < bool(::platform::application *) > & predicate);
      virtual bool folder_has_shortcut(const ::file::path & path);
      // False here; the operating-system nodes answer it (the context only asks the node).
      virtual bool is_shortcut(const ::file::path & path);
      virtual ::string default_browser(::file::path & pathA, ::file::path & pathB);
      virtual ::string default_browser_name();
      virtual ::file::path program_path(const ::scoped_string & scopedstrName);
      virtual void open_link_with_output(const ::scoped_string & scopedstrLink, ::string & strOutput, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget);
      // Throws interface_only here: only an operating-system node opens links.
      virtual void open_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget);
      // The proxy settings' answers, statuses carried as atoms of family 15: success and
      // error_failed here.
      virtual ::payload check_proxy_auto_detection();
      virtual ::payload check_proxy_auto_configuration_url();


      // What the operating system keeps for good (its registry on Windows): this node keeps
      // nothing, so reads answer empty or false and changes throw interface_only.
      // The user's and the machine's stored variables; empty when not set.
      virtual ::string get_user_environment_variable(const ::scoped_string & scopedstrName);
      virtual ::string get_system_environment_variable(const ::scoped_string & scopedstrName);
      // Stores the user's variable and, unless bNoBroadcast, tells every top-level window.
      virtual void set_user_environment_variable(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue, bool bNoBroadcast);
      virtual void broadcast_environment_change();
      // The same notice without waiting for the windows.
      virtual void notify_environment_change();
      // The process's PATH rebuilt from the user's and the machine's stored ones.
      virtual void refresh_process_path();
      virtual ::e_status ensure_utf8_code_page();
      virtual bool is_utf8_code_page();
      // True when the text (the user's stored PATH when null) names the framework's tool
      // folders; otherwise false, and the text with the missing ones appended goes to the output.
      virtual bool path_has_tool_folders(::string * pstrOutput, const char * pszPath);
      // Programs started at log-on, for the machine or the user, every time or once;
      // bRegister false takes the entry away.
      virtual void set_local_machine_run(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string & scopedstrArguments, bool bRegister);
      virtual void set_local_machine_run_once(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string & scopedstrArguments, bool bRegister);
      virtual void set_current_user_run(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string & scopedstrArguments, bool bRegister);
      virtual void set_current_user_run_once(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string & scopedstrArguments, bool bRegister);
      // Whether the user's log-on entry of the name holds a command; false here.
      virtual bool has_current_user_run(const ::scoped_string & scopedstrName);
      // The application's log-on entry, named with its id; nothing here.
      virtual void set_application_current_user_run(::platform::application * papplication, const ::scoped_string & scopedstrArguments, bool bRegister);
      // The framework's browser plug-in for Mozilla-style browsers (machine-wide); nothing here.
      virtual void register_npapi_plugin();
      // The system's wallpaper folder handed to the receiver when wanted; nothing here.
      virtual void add_system_wallpaper_folder(::file::folder_receiver * preceiver, bool bWanted);
      // The status's times (those not zero) and attributes given to the file; throws on
      // failure, and here always (interface_only).
      virtual void set_file_status(const ::file::path & path, const ::file::file_status & filestatus);
      virtual void set_console_colors(unsigned int uScreenColors, unsigned int uPopupColors, unsigned int uWindowAlpha);

      // The user's language as a short code ("en", "pt-br"; "_std" for the others).
      virtual ::string user_default_language();
      // Attributes for kernel objects that other users of the machine must not reach.
      virtual ::pointer < ::security_attributes > open_security_attributes();
      // A guard of the name, made fresh for the owner.
      virtual ::pointer < ::veru::exclusive > get_exclusive(::particle * pparticleOwner, const ::scoped_string & scopedstrName);
      // The store's administration program is not run on this node: always throws.
      virtual void store_admin_check(const ::scoped_string & scopedstrPlatform, const ::scoped_string & scopedstrConfiguration);
      virtual bool console_has_input();
      virtual bool flush_console_input();
      virtual void discard_console_input();
      // The process's command line, UTF-8; empty here.
      virtual ::string command_line();
      // Starts the program through the shell and waits for it at most the time-out. The
      // properties ask ("privileged": elevated; "terminate_on_timeout") and answer ("pid",
      // "timed_out"); the exit code comes back in iExitCode. Throws when it cannot start.
      virtual void shell_execute_and_wait(const ::file::path & pathProgram, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, int iDisplay, const ::veru::time & timeTimeout, ::property_set & set, int & iExitCode);
      // Shell runs: the program hidden, elevated ones asking the user ("RunAs"). The waiting
      // forms answer its exit code, 259 when it outlived the time-out (it is left running),
      // and throw when the shell refuses the start.
      virtual void run_through_shell(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder);
      virtual unsigned int run_through_shell_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::veru::time & timeTimeout, const ::file::path & pathFolder);
      virtual void run_elevated(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder);
      virtual unsigned int run_elevated_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::veru::time & timeTimeout, const ::file::path & pathFolder);
      // Program launches shown as the display says; the process id out when asked for.
      virtual void launch_program(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder, int iDisplay, bool bElevated, unsigned int * puProcessIdentifier);
      // The properties ask ("privileged", "terminate_on_timeout") and answer ("pid",
      // "timed_out", "TerminateProcess_return", "TerminateProcess_GetLastError").
      virtual void launch_program_and_wait(const ::scoped_string & scopedstrFile, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder, int iDisplay, const ::veru::time & timeTimeout, ::property_set & set, int * piExitCode);
      // Registers a COM server library (elevated); throws when the registration fails.
      virtual void register_dll(const ::file::path & pathDll);
      // In-process COM servers, registered with the system's tool run elevated and not waited
      // for: nothing happens when the class is registered for this library already.
      virtual void ensure_com_server_registered(const ::_GUID & guid, const ::file::path & pathDll);
      virtual void unregister_com_server(const ::_GUID & guid, const ::file::path & pathDll);
      // The library registered for the class (empty when its key holds none); false when the
      // class has no key, the output then left alone.
      virtual bool get_com_server_path(::file::path & path, const ::_GUID & guid);
      // The shell's "open" on a task of its own: visibly, throwing the shell's refusal; hidden
      // and not waited for; hidden and waited for at most the time-out (a throw when it did
      // not end in time). interface_only here.
      virtual void file_open(const ::file::path & path, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder);
      virtual void hidden_start(const ::file::path & path, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder);
      virtual void hidden_run(const ::veru::time & timeTimeout, const ::file::path & path, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder);
      // File-type associations: readers answer what they find, the registration does nothing
      // and the icon throws interface_only here. Extensions without their dot, except for
      // the registration.
      virtual void get_open_with_list(::string_array & stra, const ::scoped_string & scopedstrExtension);
      virtual void read_open_with_list(::particle * pparticle, const ::scoped_string & scopedstrExtension);
      virtual void set_default_icon(::particle * pparticle, const ::scoped_string & scopedstrClass, const ::file::path & pathProgram);
      virtual void register_shell_open_command(const ::scoped_string & scopedstrExtension, const ::scoped_string & scopedstrClass, const ::file::path & pathProgram, const ::scoped_string & scopedstrParameters);
      virtual void get_file_extension_open_command(const ::scoped_string & scopedstrExtension, ::string & strClass, ::string & strProgram, ::string & strParameters);
      // The program as a web browser for every user, and as the current user's handler of the
      // given file types (extensions without their dot, parallel MIME types). Nothing here.
      virtual void register_web_browser();
      virtual void set_file_extension_mime_type(::string_array & straExtension, ::string_array & straMimeType);
      // The program's registered full path; here the name itself.
      virtual ::file::path get_app_path(const ::scoped_string & scopedstrName);
      // Shell links: the path gets ".lnk" when it has none; a failed write throws, a link that
      // cannot be read answers false. interface_only and false here.
      virtual void create_shortcut(const ::file::path & pathTarget, const ::file::path & pathLink, const ::scoped_string & scopedstrDescription, const ::file::path & pathIcon, int iIcon);
      // The application's start-menu link: its path, and the link (with a taskbar copy when
      // the application asks) made on a task of its own. An empty path and nothing here.
      virtual ::file::path app_shortcut_path(::platform::application * papplication);
      virtual void create_app_shortcut(::platform::application * papplication);
      virtual bool get_shortcut_target(::file::path & pathTarget, const ::file::path & pathLink);
      virtual bool get_shortcut_icon(::file::path & pathIcon, int & iIcon, const ::file::path & pathLink);
      // The user's browser for HTML files: a short identifier, its program and parameters;
      // nothing here.
      virtual void get_default_browser(::string & strIdentifier, ::file::path & pathProgram, ::string & strParameters);

      // The FileVersion text of the program's version resource; empty when it has none.
      virtual ::string get_application_file_version();
      virtual void show_wait_cursor(bool bShow);
      // The installed Firefox's program and folder; outputs left alone when there is none.
      virtual void get_firefox_installation(::string & strPathToExe, ::string & strInstallDirectory);
      // Whether the key (a framework key code) is down; false, the output untouched, for a
      // code the node cannot answer.
      virtual bool get_key_state(bool & bPressed, long long iKey);
      // The native (innate) interface's implementation joins the main factory.
      virtual void load_innate_ui_factory();
      // The computer's fully qualified name; empty here.
      virtual ::string get_computer_name();
      // Whether the computer reaches the Internet over IPv4, over IPv6; false here.
      virtual bool has_ipv4_internet();
      virtual bool has_ipv6_internet();


   };


   // The node of the process's system object; null while there is no system.
   ::platform::node * system_node();

   // Stand-in for the system's construction publishing its node.
   void set_system_node(::platform::node * pnode);


} // namespace platform
