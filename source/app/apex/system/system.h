#pragma once


#include "veru/platform/system.h"
#include "veru/string_array/string_array.h"
#include "veru/thread/thread.h"

#include <cstdarg>


namespace file { class watcher; }
namespace internet { class internet; }
namespace geometry { class geometry; }
namespace crypto { class crypto; }
namespace networking { class networking; }
struct critical_section;
class base64;
class action_context;
class machine_event_data;
class payload;


namespace apex
{


   class history;
   class manager_room;
   class attached_service;
   class shell_launcher;


   // The parts of a "zv8project" link and the two texts made from them.
   struct project_link_t
   {

      ::string m_strBase;
      ::string m_strAppId;
      ::string m_strQuery;
      ::string m_strTrace;
      ::string m_strLink;

   };


   // The apex layer's system object: the process's system with a message queue and loop of its own.
   // Every higher layer's system derives from it.
   class system :
      virtual public ::platform::system,
      virtual public ::thread
   {
   public:


      // The second start flag each session takes at its initialisation.
      virtual bool session_start_flag();
      // The main session, held under the services lock: the system's thread replaces it while
      // other threads use it. Null when there is none.
      ::pointer < ::platform::session > held_main_session();
      // The file service, held as held_directory_system holds the folder service.
      ::pointer < ::file_system > held_file_system();


      // The identifiers that handle_special_identifier acts on (status words, sign-extended).
      static constexpr long long e_identifier_session_finish = -2147483589LL;
      static constexpr long long e_identifier_session_finish_2 = -2147483588LL;
      static constexpr long long e_identifier_system_finish = -2147483587LL;
      // The framework's notification raised by post_system_notification.
      static constexpr long long e_notification_system = 0x100097;

      // The start-up services.
      ::pointer < ::internet::internet > m_pinternet;
      ::pointer < ::base64 > m_pbase64;
      ::pointer < ::geometry::geometry > m_pgeometry;
      // Local named mutexes, created without ownership and kept; empty when the node has none.
      ::pointer < ::mutex > m_pmutexAppMatter;
      ::pointer < ::mutex > m_pmutexUserAppData;
      ::pointer < ::mutex > m_pmutexSystemAppData;
      // 512 from start-up on.
      long long m_iApexCount = 0;
      ::pointer < ::apex::history > m_phistory;
      // Empty until get_manager_room.
      ::pointer < ::apex::manager_room > m_pmanagerroom;
      // The services of the components, made on demand.
      ::pointer < ::factory::factory > m_pfactoryCrypto;
      ::pointer < ::crypto::crypto > m_pcrypto;
      ::pointer < ::apex::attached_service > m_pattachedservice;
      // How long a remote folder listing is trusted; zero: never (every listing is stale).
      ::veru::time m_timeFileListingCache;


      system();
      ~system() override;


      // The system's first initialization, then this layer's switches of the trace categories:
      // "windowing" on, "prodevian" off.
      void on_initialize(long long iA, long long iB, long long iC) override;

      // The system's own topics, not the signal manager's.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      // To the main session (traced "::apex::system::on_request session = …"); without one the
      // request goes nowhere.
      void on_request(::request * prequest) override;

      // The system thread: the start-up steps before the start is signalled, the release of
      // the services after the loop.
      void init_thread() override;
      void main() override;

      // A console platform gives no task names.
      bool compose_task_name(::string & strName) override;

      // The one watcher of every folder watch, made through the process factory on first
      // request and kept; without an item "No factory for type : '…'" is traced and thrown.
      ::pointer < ::file::watcher > m_pwatcher;
      ::file::watcher * file_watcher();


      // Start-up: initialize_system, the networking, the text table, in that order.
      void start_system() override;
      // The services, the named mutexes and the factory items of this layer around the
      // platform's own step; the application information when the system's property asks.
      void initialize_system() override;
      // The networking set-up, unless the application's networking switch is set and off.
      virtual void defer_networking();
      // A new text table; the main session's text context takes it when the application's
      // translation switch is on. Then the history.
      virtual void initialize_text_table();
      // The machine event is read once, when its central is made.
      void read_machine_event() override;
      // A record whose first byte is set finishes the system.
      void on_machine_event(::machine_event_data & data) override;
      // The exit code the application's run left, else the one of the system's status.
      int run_application(::platform::application * papplication) override;
      int system_main() override;

      ::platform::application * get_application();
      ::string application_id();

      // The innate interface, its Win32 implementation merged in first when there is one.
      virtual void defer_innate_ui();

      // The apex layer's Windows component joins the process factory; null when there is none.
      virtual ::factory::factory * factory_exchange();
      virtual void factory_exchange_windows();

      // The layers' end at the end of the system thread.
      void release_services_step() override;
      // Each step on its own: a failure of one does not stop the next.
      virtual void finalize_system_layers();
      // The signals and the history go, the machine event central is finished.
      virtual void release_layer_members();
      // The system's finish step: the watcher finished and released, then the system task's
      // record of this thread dropped.
      virtual void finish_step();

      ::machine_event_central * machine_event_central();
      ::operating_system::department * department();
      ::parallelization::threading * threading();

      // No layer formats hooks: 0.
      virtual int format_hook(const char * pszA, const char * pszB, ...);
      void format_output(unsigned char uch, const char * pszFirst, const char * pszSecond, const char * pszFormat, ...);
      // The labels (the non-empty ones, ", " between them, then ": "), then the message, every
      // "%" doubled; traced at the information level.
      virtual void format_output_list(unsigned char uch, const char * pszFirst, const char * pszSecond, const char * pszFormat, va_list arguments);
      static ::string format_output_text(const char * pszFirst, const char * pszSecond, const char * pszFormat, va_list arguments);

      // One value per file, "<name>.txt" in the configuration folder, the whole content the
      // value. The name is one file name, never a path: anything else throws error_bad_argument.
      virtual ::string read_text_setting(const ::scoped_string & scopedstrName);
      virtual void write_text_setting(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrText);
      // The setting "current_language".
      virtual ::string current_language();
      // The main session's text context takes the language, then the setting keeps it.
      virtual void set_current_language(const ::action_context & actioncontext, const ::scoped_string & scopedstrLanguage);
      // The language at that place of the text context's list, when there is one and it is not
      // the current one already.
      virtual void set_current_language_index(const ::action_context & actioncontext, ::collection::index iIndex);

      // Waits up to 10 seconds for the system's lock and lets it go at once.
      virtual void wait_system_lock();

      // A "zv8project" link is taken apart and an "openvsproject" link composed; nothing else
      // is done with them. Other links are ignored.
      virtual void project_link(::string strLink);

      // What later launches handed over: file arguments before the first ":", options from
      // it on (an argument list without ":" adds to the options once there are any).
      // The system's own lock (re-entrant): hand-overs run under it whole.
      ::critical_section * m_pcriticalsectionSystem = nullptr;
      ::string_array m_straHandOverFile;
      ::string_array m_straHandOverOption;
      long long m_iHandOverSecond = 0;
      long long m_iHandOverNanosecond = 0;
      int m_iHandOverInterval = 0;
      // Under the system's lock; a new request goes to the main session's first application
      // (or, without a main session, to the system's); always true.
      virtual bool hand_over_command_line(::string_array straArguments, ::string strUnused);
      // True when the application's mutex (with the identifier when there is one) is held;
      // otherwise the host "<text>app.exe" (global) or "app.exe" (local) of the store's build
      // folder is launched with ": global_mutex_id=…" or ": app=… local_mutex_id=…" and false is
      // answered. A text or identifier outside letters, digits, "_", "-", "." and "/" (or with
      // "..", or starting with "/") throws error_bad_argument: both go into a command line and
      // a file name.
      virtual bool assert_running_global(const ::scoped_string & scopedstrApp, const ::scoped_string & scopedstrIdentifier);
      virtual bool assert_running_local(const ::scoped_string & scopedstrApp, const ::scoped_string & scopedstrIdentifier);
      // A file-open request of the payload's paths for the main session; none without one.
      virtual void post_file_open_request(const ::payload & payload);
      // False for a link of another scheme (case counts).
      static bool compose_project_link(::apex::project_link_t & projectlink, const ::scoped_string & scopedstrLink);

      // Made on first request and kept.
      virtual ::pointer < ::apex::manager_room > get_manager_room();

      // "crypto" / "openssl": its factory kept, the cryptography service made from it.
      virtual void initialize_crypto();
      virtual ::crypto::crypto * crypto();
      // The digest of kind 1 of the text's bytes, upper-case hexadecimal.
      virtual ::string text_digest(const ::scoped_string & scopedstr);

      // "networking" / "bsd" joins the process factory and the service is made from it. A
      // failure is kept here: the application's networking switch becomes set and off.
      virtual void initialize_networking();
      // Set up on first request; empty while that fails.
      ::networking::networking * networking() override;

      // "apex/filesystem/fs/raw_folder" for exactly "fs_raw_folder_protocol"; empty otherwise.
      virtual ::string library_of_factory_type(const ::scoped_string & scopedstrType);

      // Traced; no layer allocates what it names.
      virtual void on_allocation_error(const ::scoped_string & scopedstrTypeName);

      // An application's matter for one locale and schema; the program's matter is built in,
      // so nothing is fetched at this layer.
      virtual void update_application_matter(const ::scoped_string & scopedstrAppId, const ::scoped_string & scopedstrReleaseTime, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema);

      // The node layer's calls that reach the system; nothing in this program's system.
      virtual void on_node_layer_call(long long iA, long long iB, long long iC);

      // Not at this layer: both throw exception "filehandler".
      virtual void filehandler(const ::scoped_string & scopedstr);
      virtual void filehandler(const ::file::path & path, const ::scoped_string & scopedstr);

      // The two session identifiers run the finish step of the object's session, the third
      // asks the system to finish; any other identifier is answered unchanged.
      virtual long long handle_special_identifier(::particle * pparticle, long long iIdentifier, long long iArgument);

      // The exchangeable service: the new one is told which one it replaces.
      virtual void set_attached_service(::apex::attached_service * pservice, long long iA, long long iB);
      virtual ::apex::attached_service * attached_service();
      virtual void send_to_attached_service(const ::scoped_string & scopedstr);

      // The address's text into strResult, through fresh temporary files of the time folder
      // (erased after reading); one redirection to another http(s) address is followed, the
      // cookies going along only to the same host. False, strResult unchanged, when a
      // download fails.
      virtual bool http_fetch(::string & strResult, const ::scoped_string & scopedstrAddress, ::particle * pparticleCookies);

      // Browsers started with a private profile below the roaming folder ("zv8"), not waited
      // for. Only http and https addresses, percent-encoded where they could end their
      // argument; a profile is letters, digits, "_" and "-". Firefox: a missing installation
      // throws before anything starts; the profile is made once (waited for up to 180 s); the
      // browser named is recorded in the user folder.
      virtual void chromium_open_url(::string strUrl, ::string strReserved, ::string strBrowser, ::file::path pathExecutable, ::string strProfile, ::string strParameters);
      virtual void firefox_create_profile(::file::path pathExecutable, ::string strProfile, ::file::path pathProfileFolder);
      virtual void firefox_open_url(::string strUrl, ::string strBrowser, ::string strProfile, ::string strParameters);

      // A negative status gives its magnitude (the low 32 bits, clamped to the largest code);
      // any other gives 0, traced "return code is …x" when the application information is asked.
      virtual long long status_return_code(long long iStatus);

      // The framework's notification (0x100097) through the signals.
      virtual void post_system_notification(long long iA, long long iB);

      // A new shell launcher through the process factory; "No factory for type : '…'" without an item.
      virtual ::pointer < ::apex::shell_launcher > create_shell_launcher();


   protected:


      // Each item replaces what was stored before for its interface; the factory holds the only reference.
      void register_factory_items();
      // The containers' items of start-up, after the HTTP context's own.
      void register_startup_factory_items();
      void create_named_mutexes();
      // Where the hosts live: the folder of the store's "app.exe" for the node's build.
      ::file::path host_folder();
      bool assert_running(bool bGlobal, const ::scoped_string & scopedstrApp, const ::scoped_string & scopedstrIdentifier);
      void launch_host(const ::string & strExecutable, const ::string & strParameters);
      void trace_application_information();
      bool is_application_information_asked();
      ::string process_command_line_text();


   };


   // The current apex system's main session, held; null without either.
   ::pointer < ::platform::session > current_main_session();


} // namespace apex
