#pragma once


#include "apex/context/context.h"
#include "apex/database/client.h"
#include "apex/interprocess/call_receiver.h"
#include "apex/networking/application_handler.h"
#include "veru/collection/comparable_array.h"
#include "veru/collection/pair_map.h"
#include "veru/geometry/size_type.h"
#include "veru/platform/application.h"
#include "veru/scalar/scalar_source.h"

#include <atomic>
#include <thread>
#include <vector>


namespace networking { class application; struct address_record; }
namespace innate_ui { class dialog; class icon; }
namespace file { class path; }
class service_handler;
class request;
namespace user { class language_map; class interaction_base; }
namespace fs { class data; }
namespace interprocess { class communication; }
namespace message { class message; }
class exception;
class handler_context;
class security_attributes;
class memory;
class block;
namespace veru { class time; }
struct critical_section;


namespace apex
{

   class file_associations;


   // What the application's handler maps hold: makes the named object for a prefix.
   class qualified_name_creator :
      virtual public ::particle
   {
   public:


      virtual bool create_by_name(::pointer < ::particle > & p, const ::scoped_string & scopedstrName);


   };


   // The apex layer's application: the one entry of its requests, the close message and the
   // application commands, its factory items and typed creations, and its own thread, on which
   // it starts, handles requests and closes.
   class application :
      virtual public ::platform::application,
      virtual public ::apex::context,
      virtual public ::scalar_source,
      virtual public ::database::client,
      virtual public ::networking::application_handler,
      virtual public ::interprocess::call_receiver
   {
   public:


      // A record of a request that came before the application was ready, handed back as it was.
      class pending_request :
         virtual public ::particle
      {
      public:

         long long m_iStatus = 0;
         ::pointer < ::particle > m_pparticle;
         long long m_iA = 0;
         long long m_iB = 0;

      };


      // The status of the requests that wait for the application.
      static constexpr long long e_status_pending_request = -2147479630LL;


      ::pointer < ::networking::application > m_pnetworkingapplication;
      // The name the networking application is given when it is made.
      ::string m_strNetworkingName;
      ::pointer < ::service_handler > m_pservicehandler;
      ::pointer < ::user::language_map > m_planguagemap;
      // The name with "." as "_", "::" as "-" and ":" as "_".
      ::string m_strDerivedIdentifier;
      ::pair_map < ::string, ::pointer < ::apex::qualified_name_creator > > m_mapCreatorFirst;
      ::pair_map < ::string, ::pointer < ::apex::qualified_name_creator > > m_mapCreatorSecond;
      ::critical_section * m_pcriticalsectionCreator = nullptr;
      // Guarded by the application's own mutex.
      ::comparable_array < ::particle * > m_particleaRegistered;
      // Requests handled at once come from any thread: the first one alone starts the worker.
      std::atomic < bool > m_bFirstRequest = false;
      std::atomic < bool > m_bRequestSeen = false;
      ::pointer_array < pending_request > m_pendingrequesta;
      // Texts by atom, filled on demand and never emptied.
      ::pair_map < ::atom, ::string > m_mapTextCache;
      ::critical_section * m_pcriticalsectionTextCache = nullptr;
      // Set on the application's thread, read by threads that post to it.
      std::atomic < bool > m_bMessageRoutingInstalled = false;
      // Whether the context may load the raw folder protocols ("dropbox:/…").
      bool m_bRawFolderProtocols = true;
      // One copy per: 1 account, 2 account and identifier, 3 machine, 4 machine and
      // identifier; any other value lets every copy run.
      int m_iExclusivityMode = 0;
      // Non-zero: the application wants its interprocess channel.
      long long m_iInterprocessCount = 0;
      bool m_bInterprocessWanted = false;
      // Set, read and let go under m_pcriticalsectionCreator: a delivery on another thread takes
      // it while the end lets it go.
      ::pointer < ::interprocess::communication > m_pinterprocesscommunication;
      // Threads handing an activation message to the channel, under m_pcriticalsectionCreator.
      std::vector < std::thread::id > m_threadidaDelivering;
      // Activation messages wait here, oldest first, until a delivery with the channel and the
      // delivery flag set hands them to the channel; guarded by the application's own mutex.
      ::string_array m_straActivationMessage;
      bool m_bActivationDelivery = false;
      // Tried before the application id as the directrix text.
      ::string m_strDirectrixFirst;
      ::string m_strDirectrixSecond;
      // Set to 3 by an exit request.
      int m_iExitLevel = 0;
      // "session" (or the application name "session") marks the session's own application.
      ::string m_strKindText;


      application();
      ~application() override;


      // The thread's initialization (the context's with it), then the application's own mutex.
      void initialize(::particle * pparticleOwner) override;

      // The platform's items, then this layer's.
      void on_context_start(long long iA, long long iB, long long iC) override;

      // apex::system as platform::system, apex::session as platform::session, the platform
      // context and the networking application, each replacing what its key held.
      virtual void register_factory_items();

      // Typed creation into the fields above, initialized with the application: "No factory for
      // type : '…'" traced and thrown without an entry, exception when the entry makes nothing.
      // Under the application's lock: the networking application, made on the first call.
      virtual ::networking::application * networking_application(const ::networking::address_record * paddressrecord);
      // The caller holds the application's lock. The address record's two fields and the name
      // go to the new networking application, which gets its two socket items.
      virtual void create_networking_application(const ::scoped_string & scopedstrName, const ::networking::address_record * paddressrecord);
      virtual void create_service_handler();

      // The service object of the program's service mode (it runs the service); this
      // layer has none and leaves the pointer empty.
      virtual void create_service_object(::pointer < ::particle > & pparticleService);

      // The first verb the request carries: "create_service", "start_service", "stop_service",
      // "erase_service", "service" (as start); without one, the first request of kind 3 makes
      // the service handler and runs its service. Failures of the node and the handler pass on.
      virtual void service_verbs(::request * prequest);
      // The node's registration of the application's service, then the handler's second step.
      virtual void create_service();
      virtual void erase_service();

      // The start steps: the traces and the signal of the first, the language map and the
      // starting locale and schema, then, last, the channel, the single-instance check (a refused
      // copy ends with an exit exception), the stored locale and schema and the final step.
      void process_init() override;
      void init1() override;
      // The theme's making, a step of init1; nothing in this layer.
      virtual void create_theme();
      // The text under the key in the application's data store, or the default when nothing is
      // stored or there is no store.
      virtual ::string get_data(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrDefault);
      // The text under the key; without a store the client's exception.
      virtual void set_data(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrText);
      // Signal 3; the derived identifier and signal 4.
      void init2() override;
      void init3() override;
      void init_application() override;
      // Signals 4, 12 and 13 of the later end steps.
      void term2() override;
      void term3() override;
      void term4() override;
      // The end's first step: the single-instance claim goes.
      void on_term() override;
      // The shutdown hooks, the channel let go, then the term steps; signal 14, the system's end
      // operation and the handler maps, then the layer below's.
      void term_instance() override;
      void term_application() override;
      // The shutdown hooks of term_instance; nothing in this layer.
      virtual void on_instance_shutdown(bool bShutdown, long long iA, long long iB);
      virtual void on_node_shutdown();
      // The application's own channel sees the lifecycle signal.
      virtual void route_application_signal(int iSignal);
      void signal_process_init();
      void signal_init1();
      void signal_init2();
      void signal_init3();
      void signal_term1();
      void signal_term2();
      void signal_term3();
      // The system's language text, and the folders the language map reads its tables from.
      virtual ::string system_language_text();
      virtual ::string_array language_folders();

      // The last step of the start: the HTTP service's settings from "http.network_payload"
      // in the application's configuration folder (a malformed file keeps what was read before
      // the fault), the last-run record, then the node's registration and the file associations.
      virtual bool finish_initialisation();
      // Whether an instance step after this one takes over the registrations; not here.
      virtual bool post_instance_registration();
      // The system's say in the node registration; and the hook that hands the node this
      // application (nothing to hand over in this layer).
      virtual bool system_allows_node_registration();
      virtual void register_with_node();
      // The object that lists the application's file types; none here.
      virtual ::apex::file_associations * file_association_source();
      // The two switches of the node registration.
      bool m_bNodeRegistrationFirst = false;
      bool m_bNodeRegistrationSecond = true;

      // The system makes its app-data mutexes unless the first answers true and the second
      // false; no application of this program keeps its data unlocked.
      virtual bool keeps_app_data_unlocked();
      virtual bool requires_app_data_lock();

      // Where every request reaches the application: on_request in between, the "document"
      // property dropped after it, a URL to open handed to handle_uri, the completion run once
      // the last nested call leaves, whatever on_request threw. An exit exception goes on; any
      // other failure is shown and the request completes.
      void request(::request * prequest) override;
      // What the derived application does with a request; nothing here.
      void on_request(::request * prequest) override;
      // Requests queued for the application go through request.
      void do_request(::request * prequest) override;

      // The first request's worker, on its own task at normal priority, held by the application.
      virtual void fork_pending_request_worker();
      // Asks the worker to finish and waits until its thread has ended whole (its handle
      // cleared, after its end steps); term_instance does this, so nothing of the worker
      // outlives the application's end.
      virtual void join_pending_request_worker();
      ::pointer < ::task > m_ptaskPendingRequestWorker;
      // Every 5 s the first waiting record is handed back, until none waits.
      virtual void run_pending_request_worker();
      // The worker's wait between records; false ends it (the task was asked to stop).
      virtual bool pending_request_sleep(const ::veru::time & time);
      // Forks the worker unless one runs: on the first request and on every record appended
      // after it, so that a record that comes once the worker has ended is not left waiting.
      void defer_pending_request_worker();
      // Guarded by m_pcriticalsectionCreator, as the list.
      bool m_bPendingRequestWorker = false;
      // Records of e_status_pending_request: handed on at once when the application handles
      // requests, else kept (once) for the worker.
      virtual void queue_request(long long iStatus, ::particle * pparticle, long long iA, long long iB);
      virtual void on_queued_request(long long iStatus, ::particle * pparticle, long long iA, long long iB);
      // A URL the application is asked to open: true when the networking side took it, else it
      // goes to the interprocess channel, or, before there is one, to the activation queue.
      virtual bool handle_uri(const ::scoped_string & scopedstrUri);

      // With "enable_desktop_launch=…" on the line (its value not read), the store's
      // "app_app.exe" runs from its own folder, display 1, for at most 120 s, given only the
      // line's "name=value" arguments, each quoted; it must be a trusted program (error_access_denied
      // else). Without the parameter desktop_launch_declined runs instead.
      virtual void desktop_launch(const ::scoped_string & scopedstrCommandLine);
      virtual void desktop_launch_declined(const ::scoped_string & scopedstrCommandLine, ::platform::application * papplication, long long iA, long long iB);
      // "name=" at the start of the line or after a blank.
      static bool has_command_line_parameter(const ::scoped_string & scopedstrCommandLine, const ::scoped_string & scopedstrName);
      static ::string desktop_launch_parameters(const ::scoped_string & scopedstrCommandLine);
      // The node's judgement: a protected folder and a valid signature.
      virtual bool is_trusted_desktop_launcher(const ::file::path & pathLauncher);
      // The node starts the launcher and waits for it; its exit code is not examined.
      virtual void run_desktop_launcher(const ::file::path & pathLauncher, const ::scoped_string & scopedstrParameters, const ::file::path & pathFolder, int iDisplay, const ::veru::time & timeTimeout);

      // The first non-empty directrix text, else the application id.
      virtual ::string directrix_text();
      // Level 0 does nothing; any other sets the exit level to 3, and 1, 2 and 3 finalise the
      // application, its session or the system.
      virtual void request_exit(int iLevel);
      // Unless the kind text or the name is exactly "session", the system is finalised; true.
      virtual bool finish_system_unless_session();
      // True at this layer.
      virtual bool check_session_start();
      // Throws exception "core and os": this layer has neither.
      virtual void requires_core_and_os();
      // What an exception that reached the thread's loop does to the message it came with
      // (none: throws); two statuses are shown in a box.
      void report_thread_exception(const ::exception & exception, ::message::message * pmessage) override;
      // This layer has no user interface: "interaction" is thrown.
      virtual void application_message_box(const ::exception & exception, unsigned int uFlags, const ::scoped_string & scopedstrTitle);

      virtual void add_activation_message(const ::scoped_string & scopedstrMessage);
      // Nothing at this layer; upper layers may start a delivery from it.
      virtual void on_activation_message_added();
      virtual bool has_activation_messages();
      // Messages added while the delivery runs are delivered by it too; the channel is looked
      // at for each, so none goes out once the end has let it go.
      virtual void deliver_activation_messages();
      // The channel as it stands, under the lock its release takes; null without one.
      ::pointer < ::interprocess::communication > interprocess_communication();
      // The channel taken out under that lock, once no other thread hands it a message; null
      // when there was none.
      ::pointer < ::interprocess::communication > take_interprocess_communication();
      // Taken out and finalized; what its end throws is dropped.
      void release_interprocess_channel();


      // The start's own part of init_application: the interprocess channel when wanted, the
      // single-instance check unless the system exempts the start (a refused copy that could
      // not hand over and did not come to set up ends with an exit exception), then this
      // process's registration with the channel.
      virtual void start_instance();
      // Only when wanted and not yet there; initialised with this application and its id.
      virtual void create_interprocess_channel();
      // The start ended with an exit (a refused copy); the exit level is set. What else runs
      // the program (a main loop) ends here; nothing at this layer.
      virtual void on_start_refused();
      // A start that threw runs no end steps: what it took that a later launch would find (the
      // channel a hand-over goes to, the names that refuse it) is let go here.
      void release_failed_start();
      // The application thread's current request; before there is one, the process's own
      // command line.
      virtual ::pointer < ::request > starting_request();
      // What the context's file service reports for the running program.
      virtual ::file::path running_module_path();

      // The application id with "/", "-" and "." as "_".
      virtual ::string mutex_base_name();
      // The "local_mutex_id" and "global_mutex_id" properties, added empty when missing.
      virtual ::string get_local_mutex_id();
      virtual ::string get_global_mutex_id();
      virtual ::string get_local_mutex_name();
      virtual ::string get_local_id_mutex_name();
      virtual ::string get_global_mutex_name();
      virtual ::string get_global_id_mutex_name();
      // True when this copy may run; bHandled tells whether a running copy took the request.
      virtual bool check_exclusive(::request * prequest, bool & bHandled);
      virtual void on_exclusivity_conflict(::request * prequest, bool & bHandled, int iMode, const ::string & strIdentifier);
      virtual void hand_over_local(::request * prequest, bool & bHandled);
      virtual void hand_over_local_with_id(::request * prequest, bool & bHandled, const ::string & strIdentifier);
      virtual void hand_over_global(::request * prequest, bool & bHandled);
      // A second copy's command line becomes a request of this copy: only its files, never
      // its options (install, service verbs…), since any local program may have sent it.
      void on_additional_local_instance(bool & bHandled, const ::string & strModule, int iProcessIdentifier, const ::string & strCommandLine) override;
      virtual bool exclusive_was_held(const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes);
      virtual bool erase_exclusive(const ::scoped_string & scopedstrName);
      virtual bool release_exclusive(const ::scoped_string & scopedstrName);
      // The node's named exclusives all let go.
      virtual void clear_exclusives();
      // "--previous-location<path>": waits, in 300 ms steps and for less than 300 s, until no
      // process of that program runs any more.
      virtual void wait_for_previous_location();
      // The wait's clock (UTC nanoseconds) and sleep, replaced by tests.
      virtual long long exclusive_wait_clock();
      virtual void exclusive_wait_sleep(int iMilliseconds);

      // The close message (16) on the channel; the application's commands on its own channel.
      // An equal handler already listed is not added again.
      virtual void install_message_routing(::channel * pchannel);
      void on_message_close(::message::message * pmessage);
      void on_command_try_close_application(::message::message * pmessage);
      void on_command_switch_context_theme(::message::message * pmessage);
      // The command's work after it is marked handled; nothing in this layer.
      virtual void on_switch_context_theme();
      void on_command_show_about_box(::message::message * pmessage);

      // Posts the close message asking first (parameter 1) to the application's thread.
      void try_close_application() override;
      // Posts the close message closing at once (parameter 0).
      virtual void close_without_asking();
      virtual bool can_close(long long iA, long long iB);
      // Asks can_close; true when the application closes.
      virtual bool close_if_allowed(long long iA, long long iB);
      virtual void close();
      // The application's exit request asks first too.
      void exit_application() override;

      // The application is its own thread: started once, at priority 50.
      void start_task() override;
      ::task * application_thread() override;
      void init_thread() override;
      void term_thread() override;
      void main() override;
      // The routing on the thread's channel, the loop, and the finished event on every way out;
      // an exit exception ends the run and goes on, other failures are handled here.
      virtual void run_application_thread();

      // Texts by atom through the loader, kept once loaded; an atom the loader does not know gives
      // its own text, not kept.
      virtual bool load_text_for_atom(::string & strText, const ::atom & atom);
      virtual bool load_text(::string & strText, const ::atom & atom, bool bFinal);
      virtual ::string & get_text_for_atom(::string & strText, const ::atom & atom);

      // on_install or on_uninstall by the application's properties, the platform's install step
      // for "install", each traced.
      void handle_install_request() override;
      // The platform's install step: nothing at this layer.
      virtual bool platform_install();

      virtual ::string display_name();
      virtual void derive_identifier();
      // The application itself is never listed, nor anything twice; true always.
      virtual bool register_particle(::particle * pparticle, bool bAdd);
      // The prefix before the first ":" picks the creator of the first map, else of the second;
      // with none, the prefix's library is loaded once when allowed.
      virtual bool create_by_qualified_name(::pointer < ::particle > & p, const ::atom & atom, bool bAllowLoad);
      virtual void load_library(const ::scoped_string & scopedstrLibrary, const ::scoped_string & scopedstrName);
      virtual ::string translate(const ::scoped_string & scopedstr);
      // An empty document when the application has a document handling that is ready; this
      // layer has none: false.
      virtual bool open_new_document();
      virtual ::file::path dropbox_path(int iKind);
      virtual ::file::path application_folder();
      virtual ::file::path home_folder();
      // A new local file system made by the session.
      virtual void list_file_systems(::pointer_array < ::fs::data > & spafsdata);

      // The networking application's page when there is one; status 4 and nothing written else.
      ::e_status on_html_page(::particle * pparticle, ::string & strHtml, const ::scoped_string & scopedstrUri, ::property_set & set) override;

      long long finalize() override;


      // The About box: posted with call kind 18 and built there from the innate interface.
      void show_about_box(::user::activation_token * pactivationtoken) override;
      virtual void build_about_box(::user::activation_token * pactivationtoken);
      // Read from "matter://main/icon.png" at the size.
      virtual ::pointer < ::innate_ui::icon > application_icon(const ::size_i32 & size);
      // Call kind 18 is the user-interface dispatch: the windowing's main thread.
      void post_to_self_b(const ::function < void() > & procedure) override;
      // The path's byte size and whether it is still growing; this layer knows none: false.
      virtual bool path_size(long long & iSize, const ::file::path & path, bool & bPending);
      // The size text of the path ("~" in front while pending); empty and false without a size.
      virtual bool size_text(::string & str, const ::file::path & path, bool & bPending);


      // Settings in files of the configuration folder: "<config>/<name>/<key>", the key one file
      // name (anything else throws error_bad_argument); the default when the file is missing.
      virtual ::file::path application_config_folder();
      virtual void set_application_setting(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue);
      virtual ::string get_application_setting(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrDefault);
      // Equal real paths, with case; an empty path equals only an empty one.
      virtual bool is_same_path(const ::file::path & pathA, const ::file::path & pathB);
      // Blank paths give the empty text; this layer reads no document: status -2, "xml".
      virtual ::string & load_xml_text(::string & strText, const ::scoped_string & scopedstrPath);
      // Returns once no other thread holds the application's lock.
      virtual void wait_for_application_lock();
      // The "experience" property, "core" when it is empty.
      virtual ::string experience_name();
      // This layer has no user interface: status -2, "interaction".
      virtual void interaction_required();
      // The application names no bounds nor value of its own: each answer is the empty number.
      ::number get_scalar_minimum(unsigned int escalar) override;
      ::number get_scalar(unsigned int escalar) override;
      ::number get_scalar_maximum(unsigned int escalar) override;
      // The node registers the installer package file type for the application id.
      virtual void register_installer_file_type();
      // Message 0x8806 with first parameter 1, handed with both values to on_message_8806,
      // which the upper layers give: interface_only here.
      virtual void post_message_8806(long long iA, long long iB);
      virtual void on_message_8806(::message::message * pmessage, long long iA, long long iB);
      // The node's shell-open hook; the upper layers start their shell-open server instead.
      virtual void start_shell_open();
      // The session's lookup of this application's name, with the argument and the context.
      virtual void session_application_lookup(::particle * pparticle);

      // The start's directrix check: with the switch on, neither "install" nor "uninstall"
      // true and a directrix text, the hook runs and the context is handed the text; traced.
      void initial_check_directrix(long long iA, long long iB) override;
      // A command offered to the main window's routing when there is one, else the
      // application's own; true when a handler answered it.
      virtual bool probe_command(const ::atom & atomCommand, ::handler_context * phandlercontext);
      // The windows are the upper layers': none here.
      virtual ::user::interaction_base * main_interaction_base();
      // The main interaction shown by default and redrawn; its failures are dropped.
      virtual void show_main_interaction_default();
      // At the end: the frames, then every window listed, then the main interaction are asked
      // to destroy themselves, again every 300 ms while any is left, each phase for a little
      // over 20 s; the lists are then let go.
      virtual void destroy_windows_on_exit();
      // The wall clock and the pause between the passes of destroy_windows_on_exit.
      virtual ::veru::time exit_clock_now();
      virtual void exit_wait(const ::veru::time & time);
      // The hook before the channel's routing; nothing here.
      virtual void pre_route_message(::message::message * pmessage);
      void route_message(::message::message * pmessage) override;
      // Idle when neither kind of work waits; this layer keeps neither.
      virtual bool is_idle();
      virtual bool has_foreground_work();
      virtual bool has_background_work();
      // A fresh time stamp, the message-pump flag and a running thread.
      virtual bool is_ready();
      // On the task's own thread only (status -2 elsewhere): true, after the finish hook, once
      // the children have finished.
      virtual bool finish_task_step();

      // "YYYY-MM-DD HH:MM:SS text" lines appended to "<module file>_log_error.txt" in the
      // application's data folder; the first show of the process opens it.
      virtual void log_error(const ::scoped_string & scopedstrText, bool bShow);
      virtual void show_error_log();
      virtual ::file::path error_log_path();
      // The name's last part up to its first ".".
      virtual ::string application_name_title();
      // "static_" and the id with "-" and "/" as "_", ".exe", in the program's folder.
      virtual ::file::path application_executable_path();
      virtual ::string application_executable_extension();
      virtual ::string application_executable_name();
      virtual ::string application_id();
      // The path service of this context's folder service, held; null once the system let it go.
      ::pointer < ::path_system > held_path_system();
      // One or more folder names between "/" or "\\": no empty one, ".", ".." or drive, so that
      // the folder it names (an application id's, a matter part's) lies inside its parent.
      static bool is_relative_folder_path(const ::scoped_string & scopedstr);


      // The node's version text of the running program.
      virtual ::string & module_version_text(::string & strVersion);
      // The directory service's resource path of "<name>.wav"; the file need not exist.
      virtual ::file::path & sound_path(::file::path & path, const ::scoped_string & scopedstrSound);
      // "playlist/default".
      virtual ::string & default_playlist(::string & strPlaylist);
      // The contents of the file the payload names (an existing path or a URL), else its text.
      // For text from outside use payload_text_or_path_contents: it reads a file only for a
      // payload that holds a path object, and never takes a text for a file name.
      virtual ::string & payload_text_or_file_contents(::string & strText, const ::payload & payload);
      virtual ::string & payload_text_or_path_contents(::string & strText, const ::payload & payload);


      // Matter folders from the installer service: "<root>/_matter/<relative>/<locale>/<style>.zip",
      // expanded into the local matter folder without the ".zip". An update is refused, nothing
      // fetched or written, unless the matter can be verified against the configured key.
      static constexpr const char * MATTER_SESSION_FOLDER = "session";
      virtual ::string matter_archive_name(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle);
      virtual ::file::path matter_local_folder(const ::scoped_string & scopedstrArchiveName);
      virtual ::string matter_service_address(const ::scoped_string & scopedstrArchiveName);
      // The node's choice of the "basis" service; the Windows node picks "stage".
      virtual bool matter_service_is_basis();
      // The archive and its signature come over HTTPS; the archive is expanded only when the
      // signature is the configured key's over matter_manifest, its entries stay inside the
      // folder and within the limits, and then into a fresh folder renamed into place. False,
      // with the reason traced and nothing written, on any refusal.
      virtual bool update_appmatter(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle);
      static constexpr int MATTER_FETCH_ATTEMPTS = 10;
      static constexpr int MATTER_FETCH_PAUSE_MILLISECONDS = 200;
      static constexpr memsize MATTER_ARCHIVE_SIZE_LIMIT = 64 * 1024 * 1024;
      static constexpr long long MATTER_EXPANDED_SIZE_LIMIT = 256 * 1024 * 1024;
      static constexpr int MATTER_ENTRY_LIMIT = 10'000;
      // A 2xx body of the address, tried MATTER_FETCH_ATTEMPTS times; false when every attempt
      // failed or the task was asked to finish between them.
      virtual bool fetch_matter(::memory & memory, const ::scoped_string & scopedstrAddress);
      // Run once the key and the address are sound, before the first transfer; false refuses
      // the update. The apex layer needs nothing made ready.
      virtual bool prepare_matter_transfer(const ::scoped_string & scopedstrAddress);
      // The pause between attempts: the task's sleep, false when the task must stop.
      virtual bool matter_retry_sleep(int iMilliseconds);
      // What the service signs: the archive name, a line feed, the archive's SHA-256 in
      // upper-case hexadecimal, a line feed.
      virtual ::string matter_manifest(const ::scoped_string & scopedstrArchiveName, const ::block & blockArchive);
      // A relative name that stays inside the folder: no NUL, no ":" (drives and streams), no
      // leading separator (absolute and UNC forms), no ".." component.
      static bool matter_entry_name_is_safe(const ::scoped_string & scopedstrName);
      // The archive's entries checked, expanded into a folder beside the target, renamed into
      // place; the old folder goes only once the new one stands.
      virtual bool expand_verified_matter(const ::memory & memoryArchive, const ::file::path & pathFolder);
      // Renames a matter folder beside itself; false when it cannot.
      virtual bool move_matter_folder(const ::file::path & pathFrom, const ::file::path & pathTo);
      // Every locale and schema pair of the properties; ("std", "std") not for app/main or app/session.
      virtual void update_appmatter_all_locales(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative);
      // The matter file found for folder/name through the locale and schema folders, read as
      // text with the session identifier left off its address; the text is also the answer.
      virtual ::string & get_matter_text(::string & strText, const ::scoped_string & scopedstrFolder, const ::scoped_string & scopedstrName);
      // The installer server of "config/system/ignition_server.txt" under the user folder,
      // when the file names one, kept as the context's installer address
      // ("https://<server>/api/installer"); answers whether the application holds its service
      // handler. A missing or empty file is no error.
      virtual bool installer_server_query();
      // Below 0 clears the busy count, above 0 adds one, 0 takes one back; the node shows the state.
      virtual void set_busy(int iChange);
      int m_iBusy = 0;


      // Start-up with a data store: a changed operating-system locale replaces the stored choice;
      // then the "locale" property (or "lang"), else the stored "locale", is applied; the same
      // for the schema. Nothing happens without a data store.
      virtual void choose_stored_locale_and_schema();
      // The system's matter service for ("_std", "_std") and each further pair of the "locale"
      // and "schema" properties; an empty release time is "0000-00-00 00:00:00".
      virtual bool update_matter(const ::scoped_string & scopedstrAppId, const ::scoped_string & scopedstrReleaseTime);
      // The install step: update_matter with the application id and the release time.
      void refresh_matter() override;


   protected:


      void choose_stored_value(const char * pszSystemKey, const char * pszKey, const char * pszLanguageProperty, const ::string & strCurrent, bool (::platform::application::* pfunctionApply)(const ::scoped_string &, long long));
      void store_and_apply(const char * pszSystemKey, const char * pszKey, const ::string & strValue, bool (::platform::application::* pfunctionApply)(const ::scoped_string &, long long));
      ::file::path application_setting_path(const ::scoped_string & scopedstrKey);
      void fill_about_box(::innate_ui::dialog * pdialog);
      void start_service_verb();
      // True (and the worker no longer counted as running) when no record waits.
      bool pending_request_worker_ends();
      void hand_over(::request * prequest, bool & bHandled, const char * pszMember, const ::string * pstrIdentifier);
      // Traces the mode's refusal and hands over; false.
      bool refuse(::request * prequest, bool & bHandled, int iMode, const ::string & strIdentifier);


   };


   // "0 KB", "1 KB", whole kilobytes, then megabytes with one and gigabytes with two decimals;
   // each unit starts above the previous one's last whole count.
   ::string size_text_of(long long iSize);


} // namespace apex
