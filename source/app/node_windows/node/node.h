#pragma once


#include "aura_windows/node/node.h"


namespace serial { class port_info; }
namespace operating_system { class application; }
namespace factory { class factory; }


namespace node_windows
{


   // The operating-system node the system makes on Windows: the aura layer's Windows node
   // with the answers of this component.
   class node :
      virtual public ::aura_windows::node
   {
   public:


      node();
      ~node() override;


      void shell_open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder) override;

      // Empty when the system cannot say who the user is.
      ::string get_user_name() override;
      double get_time_zone_offset() override;

      // Processes and processors of this system.
      ::int64_array process_identifiers() override;
      // Empty when the process cannot be opened (it ended, or it is not ours to ask).
      ::file::path process_identifier_module_path(long long iProcessIdentifier) override;
      ::file::path_array process_identifier_modules_paths(long long iProcessIdentifier) override;
      long long current_process_identifier() override;
      int processor_count() override;
      // The processors set in the process's affinity mask.
      int processor_affinity_count() override;
      // On the process's affinity mask: its highest processor (-1 when empty) and the mask of
      // its n-th processor (0 when there are not that many); 0 when the mask cannot be read.
      virtual int highest_processor_index();
      virtual unsigned long long processor_affinity_bit(int iIndex);
      // The priority class for a framework priority (50 normal); false when refused.
      virtual bool set_process_priority(int iPriority);
      ::string line_end_text() override;
      // Under the current user's classes; the program's path is quoted, so a blank in it cannot
      // make the shell run a shorter path.
      void register_file_association(const ::scoped_string & scopedstrExtension, const ::scoped_string & scopedstrProgId, const ::file::path & pathExecutable, const ::scoped_string & scopedstrArguments) override;
      // By the shortcut file extension ".lnk".
      bool is_shortcut(const ::file::path & path) override;
      // A web or mail link opens in the default program; anything else is refused with an
      // exception (open_internet_link).
      void open_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget) override;
      // The system's open or save dialog, shown on the calling thread; save and multiple
      // together throw before anything is shown.
      void show_file_dialog(::file::file_dialog * pdialog) override;
      // The system's folder picker, shown on the calling thread like the file dialog.
      void show_folder_dialog(::file::folder_dialog * pdialog) override;

      // The present COM ports of the ports device class, in the system's order; parallel ports
      // and devices whose port name cannot be read are left out.
      ::array < ::serial::port_info > serial_port_list();

      // The Windows build-integration context as what the factory makes for the context;
      // a factory that has one already is left as it is.
      void register_integration_factory(::factory::factory * pfactory);

      // Developer tools. The first place WHERE lists is the program that would run.
      bool has_command(const ::scoped_string & scopedstrCommand);
      // "cmp" (any case, a trailing ".exe" exact) comes from "diffutils"; any other command
      // from the package of its own name.
      static ::string posix_shell_package_name(const ::scoped_string & scopedstrCommand);
      ::string command_package_name(const ::scoped_string & scopedstrCommand) override;
      // Only MSYS2 has a package manager; any other shell throws after telling the trace.
      void install_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction) override;
      static ::string git_bash_command_line(const ::scoped_string & scopedstrCommand);
      int run_in_git_bash(const ::scoped_string & scopedstrCommand, const ::scoped_string & scopedstrUnused, const ::veru::time & timeTimeout);
      // -1 when the command cannot be run.
      int run_command_exit_code(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout);
      ::file::path command_interpreter_path() override;
      bool has_visual_studio_2022();
      bool has_tortoise_git();
      bool has_smart_git();
      bool has_msys2();
      bool has_strawberry_perl();
      // A shortcut whose target exists.
      static bool shortcut_target_exists(const ::file::path & pathLink);
      bool has_visual_studio_code();
      // The quoted path of PowerShell's class description, its variables expanded; a text that
      // is not quoted throws the parser's error.
      ::file::path powershell_path() override;

      // System settings and queries.
      bool has_chrome();
      bool has_opera();
      // Only a DWORD value counts.
      bool is_developer_mode_enabled();
      // Writes the setting, tells every window, waits for the system to take it and runs a
      // policy update (whose outcome is not looked at).
      void set_developer_mode(bool bEnable);
      void add_run_once_entry(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrCommandLine);
      ::string default_component_implementation(const ::scoped_string & scopedstrComponent);
      // The FileVersion text of the file's first listed language; empty without one.
      static ::string file_version(const ::file::path & pathExecutable);
      ::string executable_file_version();
      ::string dns_computer_name();
      // The output folder of the application for x64 release holds the marker, and the
      // program in it opens the files.
      void associate_installer_file_type(const ::scoped_string & scopedstrApplication) override;
      void register_installer_file_type(const ::file::path & pathFolder, const ::file::path & pathProgram);
      // An explicit developer action: full dumps hold the process's memory, so their folder is
      // made readable by the current user only.
      void set_local_crash_dumps(const ::scoped_string & scopedstrProgram);
      void write_local_crash_dumps(const ::scoped_string & scopedstrProgram, const ::file::path & pathUserFolder);
      // Fills the node's OneDrive members afresh: the system's OneDrive folder when it exists,
      // else the folder that "onedrive.txt" in the settings folder names. Never throws.
      void detect_onedrive();
      // Another running program by its executable's path; no process found: the record names
      // none (-1).
      ::pointer < ::operating_system::application > open_operating_system_application(const ::scoped_string & scopedstrModulePath);


   protected:


      // Five seconds for the system to take a changed developer-mode setting.
      virtual void sleep_before_policy_update();
      // The system's OneDrive known folder; throws when the system has none.
      virtual ::file::path onedrive_known_folder();
      void detect_onedrive_from_settings();



   };


   // The time-zone rule on the fields of the system's answer: the standard or daylight bias joins
   // the bias when the answer is 1 or 2; minus the minutes over 60.
   double time_zone_offset_hours(long lBias, long lStandardBias, long lDaylightBias, unsigned long uResult);


} // namespace node_windows
