#pragma once


#include "apex_windows/node/service_node.h"
#include "veru/exception/error_code.h"
#include "apex_windows_common/node/node.h"
#include "node_windows/node/veru_windows_node.h"


namespace apex_windows
{


   // The apex layer's Windows node: the shell, start-up entries, proxy settings and the small
   // desktop services, over the veru layer's Windows node and the apex layer's first Windows
   // node (virtual bases, so one platform node is shared by all).
   class node :
      virtual public ::veru_windows::node,
      virtual public ::apex_windows_common::node,
      virtual public ::apex_windows::service_node
   {
   public:


      node();
      ~node() override;


      // As the common Windows node's (its Windows part's own step is the object's, run once).
      void initialize(::particle * pparticleOwner) override;
      // As the plain node has it: the system's main on the calling thread.
      int run_system_main() override;


      // Processes of this system: the exit code of an ended one is 0xFFFFFFFF.
      bool terminate_process(long long iProcessIdentifier) override;
      // With the shutdown privilege enabled for the call only; false when the system refuses,
      // whatever the privilege's disabling answers.
      bool shutdown(bool bPowerOff) override;
      // A software installation as the reason; every refusal throws, so a caller that gets
      // control back knows the system took it.
      long long reboot() override;

      // The process's current folder, the temporary folder (with its trailing backslash);
      // the answer is the system's count, 0 on failure.
      virtual unsigned int get_current_directory(::string & str);
      virtual unsigned int get_temporary_directory(::string & str);
      // DeleteFileW of the path; throws when it refuses (a missing or read-only file).
      void delete_file(const ::file::path & path) override;
      // Only http, https and mailto links open; anything else throws.
      void shell_open_url(const ::scoped_string & scopedstrUrl) override;

      // "audio_" with the configured name of "audio.txt" (letters a-z, digits and "_" only),
      // else "audio_mmsystem"; the mixer and MIDI are "mmsystem".
      ::string get_audio_implementation_name() override;
      ::string get_audio_mixer_implementation_name() override;
      ::string get_music_midi_implementation_name() override;
      ::string get_application_file_version() override;

      // Changes of the registry that the caller is not told about: failures are traced only.
      void set_local_machine_run(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string & scopedstrArguments, bool bRegister) override;
      void set_local_machine_run_once(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string & scopedstrArguments, bool bRegister) override;
      // The program quoted, then the arguments when there are any.
      void set_current_user_run(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string & scopedstrArguments, bool bRegister) override;
      void set_current_user_run_once(const ::scoped_string & scopedstrName, const ::file::path & pathProgram, const ::scoped_string & scopedstrArguments, bool bRegister) override;
      // Only an entry with a command counts: one stored empty does not.
      bool has_current_user_run(const ::scoped_string & scopedstrName) override;
      bool is_remote_session() override;
      // The entry is named with the application's id and starts its executable.
      void set_application_current_user_run(::platform::application * papplication, const ::scoped_string & scopedstrArguments, bool bRegister) override;
      // Below HKEY_LOCAL_MACHINE (needs elevation); a refused write throws, earlier ones stay.
      void register_npapi_plugin() override;
      // The Windows folder's "Web/Wallpaper", with the value 1.
      void add_system_wallpaper_folder(::file::folder_receiver * preceiver, bool bWanted) override;
      // A read-only file has its bit lifted while its times are written, then gets the status's
      // attributes; a failure on the way puts its former attributes back.
      void set_file_status(const ::file::path & path, const ::file::file_status & filestatus) override;
      // success when the user's connection settings detect the proxy automatically, else
      // the failure 0x8000001C.
      ::payload check_proxy_auto_detection() override;
      // success when an automatic configuration script is named, else error_failed.
      ::payload check_proxy_auto_configuration_url() override;

      // The console window colours of the user; throws when they cannot be written.
      void set_console_colors(unsigned int uScreenColors, unsigned int uPopupColors, unsigned int uWindowAlpha) override;
      void show_wait_cursor(bool bShow) override;
      void get_firefox_installation(::string & strPathToExe, ::string & strInstallDirectory) override;
      bool get_key_state(bool & bPressed, long long iKey) override;

      // WM_SETTINGCHANGE "Environment" to every top-level window; the caller does not wait.
      void notify_environment_change() override;
      void load_innate_ui_factory() override;
      // Never throw; false whenever the Network List Manager cannot tell.
      bool has_ipv4_internet() override;
      bool has_ipv6_internet() override;

      // The shell's "open" of a file or program, each on a task of its own (shell_call_task);
      // "matter:/" paths resolved first. A refusal of file_open throws with the shell's code,
      // the last error and its text; hidden_run leaves a program that outlives it running.
      void file_open(const ::file::path & path, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder) override;
      void hidden_start(const ::file::path & path, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder) override;
      void hidden_run(const ::veru::time & timeTimeout, const ::file::path & path, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder) override;

      // File-type associations of the current user; extensions, and the names looked up in
      // App Paths, are single key names (no "\" or "/"): others are refused.
      void get_open_with_list(::string_array & stra, const ::scoped_string & scopedstrExtension) override;
      void read_open_with_list(::particle * pparticle, const ::scoped_string & scopedstrExtension) override;
      void set_default_icon(::particle * pparticle, const ::scoped_string & scopedstrClass, const ::file::path & pathProgram) override;
      void register_shell_open_command(const ::scoped_string & scopedstrExtension, const ::scoped_string & scopedstrClass, const ::file::path & pathProgram, const ::scoped_string & scopedstrParameters) override;
      void get_file_extension_open_command(const ::scoped_string & scopedstrExtension, ::string & strClass, ::string & strProgram, ::string & strParameters) override;
      // Machine-wide (needs elevation) and per-user registrations under the application's name
      // with "-", "\\" and "/" made "_"; a nameless application throws. The per-user one
      // refuses a type that is not one key name and associates only types with a MIME type;
      // the shell hears of it on a task of its own.
      void register_web_browser() override;
      void set_file_extension_mime_type(::string_array & straExtension, ::string_array & straMimeType) override;
      ::file::path get_app_path(const ::scoped_string & scopedstrName) override;
      // A link holds its target, its description and, when an icon is given, the icon's place.
      void create_shortcut(const ::file::path & pathTarget, const ::file::path & pathLink, const ::scoped_string & scopedstrDescription, const ::file::path & pathIcon, int iIcon) override;
      bool get_shortcut_target(::file::path & pathTarget, const ::file::path & pathLink) override;
      bool get_shortcut_icon(::file::path & pathIcon, int & iIcon, const ::file::path & pathLink) override;
      // Roaming / the start menu's programs / the id's root / name ".lnk"; the making runs on a
      // task (shell_call_task) and stops at the first failure, before the taskbar copy and the
      // "created_shortcut.txt" marker below roaming / the id.
      ::file::path app_shortcut_path(::platform::application * papplication) override;
      void create_app_shortcut(::platform::application * papplication) override;
      virtual void make_app_shortcut(::platform::application * papplication);
      // One link file written through the shell's link object; the HRESULT of its saving. A
      // target of MAX_PATH characters or more, which no link holds, is refused unwritten.
      virtual ::error_code create_shell_link(const wchar_t * pwszTarget, const wchar_t * pwszLink, const wchar_t * pwszDescription, const wchar_t * pwszIcon, int iIcon);
      // Only web and mail links. With a profile the link opens in Chrome started with it and
      // not waited for; the shell opens it when no profile is given, Chrome is not registered
      // or does not start.
      void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget) override;
      // The shell's "open" of a checked link.
      virtual void open_link_in_shell(const ::scoped_string & scopedstrLink);
      // A program started without handles to inherit and not waited for; false when it did
      // not start.
      virtual bool start_detached_program(const ::scoped_string & scopedstrCommandLine);
      // From the user's choice for ".html": the identifier by its ProgId ("" for one of no
      // known browser), the open command split after ".exe"; throws when there is none.
      void get_default_browser(::string & strIdentifier, ::file::path & pathProgram, ::string & strParameters) override;
      ::string default_browser(::file::path & pathProgram, ::file::path & pathUnused) override;
      // How a program stands in a registered command: its native path in double quotes.
      virtual ::string program_command_text(const ::file::path & pathProgram);


   protected:


      // The system's shutdown request; the one step a test must never take for real.
      virtual int exit_windows(unsigned int uFlags, unsigned int uReason);
      // Starts the task that makes a shell call; tests keep it to wait for its end.
      virtual ::pointer < ::task > shell_call_task(const ::function < void() > & procedure);
      ::file::path shell_call_path(const ::file::path & path);
      // The shell rereads the associations; runs on the task the per-user registration starts.
      virtual void notify_association_change();


   };


   // The text for a code that the shell's "open" leaves in hInstApp (32 and below fail).
   const char * file_open_error_text(int iResult);

   // The link path with ".lnk" at its end (kept in any letter case).
   ::file::path shortcut_link_path(const ::file::path & pathLink);

   // Chrome's program from its registered command in double quotes (parsing_exception
   // otherwise), then the link and --profile-directory= with the profile, each one quoted
   // argument.
   ::string chrome_profile_command_line(const ::scoped_string & scopedstrChromeCommand, const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile);

   // The short name of the browser a ProgId (and the user choice's hash) stands for.
   ::string browser_identifier(const ::scoped_string & scopedstrProgId, const ::scoped_string & scopedstrHash);

   // A registered "open" command read as "<program in quotes>", blanks, "\"%L\"", the
   // parameters: false when it is not all there (the program is still given when it was read).
   bool open_command_parts(const ::scoped_string & scopedstrCommand, ::string & strProgram, ::string & strParameters);


} // namespace apex_windows
