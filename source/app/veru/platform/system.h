#pragma once


#include "veru/color/color.h"
#include "veru/platform/platform.h"
#include "veru/string_array/string_array_fwd.h"
#include "veru/task/time.h"


namespace regular_expression { class context; class regular_expression; }
namespace mathematics { class mathematics; }
namespace datetime { class datetime; }
namespace text { class table; }
namespace prototype { class prototype; }
namespace nano { class nano; }
class task_message_queue;
namespace veru { namespace windowing { class windowing; } }
namespace windowing { class window_registry; class top_level_windows; }
namespace innate_ui { class innate_ui; }
namespace hardware { class devices; enum enum_device : int; }
namespace image { class image_cache; class imaging; }
namespace image { class image_context; }
namespace factory { class factory; class factory_item_interface; }
namespace platform { class application; class node; class session; class text_input_service; }
class directory_system;
class file_system;
class task;
class logger;
class compress;
class uncompress;
namespace file { class path; }
template < typename SIGNATURE >
class function;
class directory_system;
class file_system;
class path_system;
class request;
class property_set;
class mutex;
namespace file { class path; }
namespace parallelization { class threading; }
namespace url { class url_context; }
namespace operating_system { class department; }
namespace networking { class networking; }
class machine_event_central;
class machine_event_data;
class thread_map_record;
struct critical_section;
namespace micro { class user; }


namespace platform
{


   class system_factory;
   class task_list;


   // The one system object of the process: the platform with the system's start-up services.
   class system :
      public ::platform::platform
   {
   public:


      ::pointer < ::platform::system_factory > m_psystemfactory;
      // One regular-expression context per engine name, made on first request.
      ::pair_map < ::string, ::pointer < ::regular_expression::context > > m_mapregularexpressioncontext;
      ::pointer < ::mathematics::mathematics > m_pmathematics;
      ::pointer < ::datetime::datetime > m_pdatetime;
      ::pointer < ::text::table > m_ptexttable;
      ::pointer < ::prototype::prototype > m_pprototype;
      ::pointer < ::nano::nano > m_pnano;
      ::pointer < ::task_message_queue > m_ptaskmessagequeue;
      ::pointer < ::veru::windowing::windowing > m_pwindowing;
      // Made with the system: windows of any thread enter it from their first message on.
      ::pointer < ::windowing::window_registry > m_pwindowregistry;
      ::pointer < ::innate_ui::innate_ui > m_pinnateui;
      ::pointer < ::windowing::top_level_windows > m_ptoplevelwindows;
      // Transparent, so that the first opaque colour counts as a change.
      ::color::color m_colorBackground{ 0, 0, 0, 0 };
      bool m_bDarkBackground = false;
      double m_dBackgroundLuminance = 0.0;
      // The windowing's theme stamp as it was when the dark mode was last read from it.
      ::veru::time m_timeThemeStamp;
      // The logger's log switch as its initialization left it.
      bool m_bLog = false;
      ::pointer < ::platform::application > m_papplication;
      // The task the destructor waits for; the layers that start it set it.
      ::pointer < ::task > m_ptaskSystem;
      ::pointer < ::platform::task_list > m_plinktasks;
      // How long the destructor waits for the system task.
      ::veru::time m_timeSystemTaskWait{ 150, 0 };
      // Warning, from construction.
      int m_iTraceLevel = 4;
      // The run's result, which the entry returns.
      int m_iExitCode = 0;
      // Displays take it when they initialise: while on, only a platform display answers workspace queries.
      bool m_bSystemWorkspaceQuery = false;
      ::pointer < ::factory::factory > m_pfactoryVeruWindowing;
      bool m_bVeruWindowingLoaded = false;
      ::pointer < ::factory::factory > m_pfactoryFolder;
      ::pointer < ::factory::factory_item_interface > m_pfactoryitemZlibCompress;
      ::pointer < ::factory::factory_item_interface > m_pfactoryitemZlibUncompress;
      ::pointer < ::logger > m_plogger;
      // The operating-system services object, made once by create_node.
      ::pointer < ::platform::node > m_pnode;
      // The file services, made together at the system's first initialization.
      ::pointer < ::directory_system > m_pdirectorysystem;
      ::pointer < ::file_system > m_pfilesystem;
      ::pointer < ::path_system > m_ppathsystem;
      // The host of the text web service (a setting).
      ::string m_strTextServiceHost = "text.vestrel.example";
      // Texts of the service by path, then by key, for the life of the process.
      ::pair_map < ::string, ::pair_map < ::string, ::string > > m_mapText;
      // The process-wide image cache (image/image_cache.h), made on first request.
      ::pointer < ::image::image_cache > m_pimagecache;
      // Sessions by index; session 0 is also the main session.
      ::pair_map < long long, ::pointer < ::platform::session > > m_mapsession;
      ::pointer < ::platform::session > m_psessionMain;
      // Copied into the flag below when the first session joins an empty map.
      bool m_bFinishWithLastSessionDefault = true;
      bool m_bFinishWithLastSession = false;
      // Set when the last session left with the flag above set.
      bool m_bFinishRequested = false;
      // Only where the platform keeps one; null otherwise.
      ::pointer < ::platform::text_input_service > m_ptextinputservice;
      // Taken by the service accessors, the session map and the release of the services, which
      // any thread may race; once released, no service is made again.
      ::critical_section * m_pcriticalsectionServices = nullptr;
      bool m_bServicesReleased = false;


      system();
      ~system() override;


      // The system's first initialization: its logger and the trace categories, then the
      // mathematics and prototype departments.
      void on_initialize(long long iA, long long iB, long long iC) override;

      // The axis service for the argument; this system makes none.
      virtual ::pointer < ::particle > create_axis_service(::particle * pparticleArgument);

      // Creates the application through the factory when there is none, then runs it; the
      // result is also kept as the exit code.
      virtual int create_and_run_application();

      // The application initialized with itself, then its main on this thread.
      virtual int run_application(::platform::application * papplication);

      // Takes the application over and makes it the system's own context.
      virtual void set_application(::pointer < ::platform::application > && papplication);

      virtual void initialize_factory();
      // The directory, file-system and path services through the process factory (the
      // base classes where it has none), linked to one another and initialized with the
      // system: the file system first, then the path and the directory services.
      virtual void create_file_services();
      // With the file services: the portable file and directory contexts join the factory
      // where no operating-system component gave its own.
      void register_portable_context_services();

      // Once: the operating-system component joins the factory, then the node is made through
      // it with the application as its owner ("No factory for type : '…'" without an item).
      virtual void create_node(::platform::application * papplication);

      // Without a node item yet: the component "node" with the implementation "windows" joins
      // the process factory, when there is one.
      virtual void load_node_component();

      // The service's text for the path and key, fetched once and kept; empty when the
      // application does not let the framework reach its web services.
      virtual ::string get_text(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey);

      // "https://" host "/text?path=" path "&key=" key, both values URL-encoded.
      ::string text_url(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey);

      // The text at the address, raw; empty when it cannot be had. The HTTP client answers
      // it; this layer has none and gives nothing.
      virtual ::string fetch_text(const ::scoped_string & scopedstrUrl);

      // The public internet domain extensions: the entries written between parentheses in
      // the list text, trimmed, empty ones left out.
      virtual void get_public_internet_domain_extension_list(::string_array & stra);
      // The text the list is read from; no layer of this program has one.
      virtual ::string public_internet_domain_extension_list_text();

      ::platform::node * node();
      // The same, held: for a thread other than the system's, whose end lets the node go.
      ::pointer < ::platform::node > held_node();
      ::pointer < ::path_system > held_path_system();
      ::pointer < ::directory_system > held_directory_system();
      // May be null: text controls then keep their text to themselves.
      ::platform::text_input_service * get_text_input_service();
      void set_text_input_service(::platform::text_input_service * ptextinputservice);
      // The node stops being the process's system node before it goes.
      void release_node();
      ::directory_system * directory_system();
      ::file_system * file_system();

      // The node's branch of the system thread (see on_branch_system_from_main_thread_startup).
      virtual void branch_system_from_main_thread();

      // The member when it is set: 4 (warning) from construction.
      virtual int trace_level();

      // The component "veru" with the implementation "windows" joins the process factory.
      virtual void load_operating_system_component();
      // The same, with the merged factory as the answer (null when there is none).
      virtual ::factory::factory * operating_system_factory();

      // Once per system: the nano graphics component, then the windowing component of the
      // toolkit ("win32" when none was chosen) joins the process factory.
      virtual void defer_load_veru_windowing();

      // The component "folder" with the implementation "zip", merged once and kept.
      virtual ::factory::factory * folder_factory();

      // The node's implementation of the component joins the process factory; true when merged.
      virtual bool merge_component_implementation(const ::scoped_string & scopedstrComponent);
      // The implementation chosen for the component: the one asked for, as built.
      virtual ::string implementation_name(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation);

      // Engines of the "compress" component: an exception when the implementation or its item
      // is missing. "class" because zlib's header declares functions of the same names.
      virtual ::pointer < class ::compress > new_compress(const ::scoped_string & scopedstrImplementation);
      virtual ::pointer < class ::uncompress > new_uncompress(const ::scoped_string & scopedstrImplementation);

      // The "zlib" engines, their items looked up once; null without that implementation.
      virtual ::pointer < class ::compress > new_zlib_compress();
      virtual ::pointer < class ::uncompress > new_zlib_uncompress();

      // File to file through an engine. The source opens first and a destination that is the
      // source is refused, so a failure never destroys data; the output goes to a temporary
      // file beside the destination and is renamed over it only when whole.
      virtual void compress_file(const ::file::path & pathDestination, const ::file::path & pathSource, const ::scoped_string & scopedstrImplementation);
      virtual void uncompress_file(const ::file::path & pathDestination, const ::file::path & pathSource, const ::scoped_string & scopedstrImplementation, const ::function < void(long long) > & function);
      // Without the "zlib" implementation these return without opening anything.
      virtual void zlib_compress_file(const ::file::path & pathDestination, const ::file::path & pathSource);
      virtual void zlib_uncompress_file(const ::file::path & pathDestination, const ::file::path & pathSource, const ::function < void(long long) > & function);
      // A name ending in ".zip", ASCII letters in any case.
      virtual bool is_zip_path(const ::scoped_string & scopedstrPath);


      // Made on first request and kept; no_memory when it cannot be made.
      ::platform::system_factory * get_system_factory();

      // The system's one prototype, made and initialized with the system on first request.
      ::prototype::prototype * get_prototype();

      // The nano services' department, made and initialized with the system on first request.
      ::nano::nano * nano();

      // The system's mathematics department, made and initialized with the system when it has none.
      ::mathematics::mathematics * mathematics();

      // The date and time department, made and initialized with the system when it has none;
      // held, so that a release of the services on another thread cannot free it under the
      // caller; null once the services are released.
      ::pointer < ::datetime::datetime > datetime();

      // The text table through which month names and date keywords are translated.
      ::text::table * translator();

      // The windowing department, made through the process factory on first request.
      ::veru::windowing::windowing * veru_windowing();

      // The innate user-interface department, made and initialized with the system on first request.
      ::innate_ui::innate_ui * innate_ui();

      // Hears of each top-level native window as it is made; made on first request.
      virtual ::windowing::top_level_windows * top_level_windows();

      // The imaging department, made and initialized with the system on first request.
      ::pointer < ::image::imaging > m_pimaging;
      virtual ::image::imaging * imaging();

      // The image context, made through the process factory on first request; null when
      // nothing is registered for it.
      ::pointer < ::image::image_context > m_pimagecontext;
      ::image::image_context * image_context();

      // The device service, made on demand by an upper layer; none here.
      virtual void prepare_devices(::hardware::enum_device edevice);
      virtual ::hardware::devices * devices();

      // Background colour and dark mode: a changed colour is stored with its luminance and
      // its light or dark flag, which is published to the application as topic 0x100097.
      virtual ::color::color background_color();
      virtual double background_luminance();
      virtual void set_background_color(const ::color::color & color);
      // The windowing is asked again only once its theme stamp has moved.
      virtual bool dark_mode();
      virtual ::veru::time theme_stamp();
      virtual void set_theme_stamp(const ::veru::time & time);
      virtual void notify_background_color_change();
      virtual void set_dark_mode(bool bDark);
      // 0xAARRGGBB by the kind and the dark mode.
      virtual unsigned int system_color(long long iKind);
      virtual unsigned int opaque_black_color();

      // The topics the system answers (numeric ids only).
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      // The start requests of the windowing's main loop: nothing before the initial request,
      // which is built once and delivered only when the command line names a file, then the
      // application-started request.
      virtual void post_application_start_request();
      virtual void defer_post_initial_request();
      virtual void post_application_started_request();

      // Start-up: the command line and environment captured into the dump and instance files,
      // the initial request, and the application loading and its texts.
      bool m_bInitialRequestPosted = false;
      // The system's own properties ("command_line_arg0"); made on first use.
      ::pointer < ::property_set > m_psetSystem;
      ::property_set & system_properties();
      // Whether this start skips the applications' single-instance check; no start does here.
      virtual bool exempts_from_exclusive_check();
      bool m_bCommandLineProcessed = false;
      ::pointer < ::mutex > m_pmutexSystem;

      // The start-up sequence of the system's thread (the main one without a task part); here
      // initialize_system alone.
      virtual void start_system();
      // The application's properties take the system's, then the command line is processed.
      virtual void initialize_system();
      // Once: the request item, the date-time and file services, the folders, then the files.
      virtual void process_command_line();
      // The directory service's resource-lookup modes, from what the executable carries.
      virtual void set_matter_lookup_modes();
      // -1: the dedication check works out whether the resource tree is missing; any other
      // value is that answer (non-zero: missing). Nothing in this program writes it.
      int m_iDedicationState = -1;
      // The standard resource folder's ".dedicatory" text.
      static const char * dedication_file_name();
      // With the application's dedication flag on: the text looked up among the resources, the
      // two results kept by the directory service.
      virtual void check_dedication();
      // The system's start, copied from the root's when the command line is processed.
      ::veru::time m_timeStart;
      void hand_over_start();
      // The process id through the node; the operating system's when the node knows none.
      unsigned long long process_identifier();
      // The application prepared (initialize_system), then the node's run of system_main.
      virtual int prepare_and_run_through_node();
      // A copy of the text.
      virtual ::string copy_text(const ::scoped_string & scopedstr);
      // The command line, then the system's status as the exit code when the run left none.
      virtual int system_main();
      virtual void write_dump_files();
      virtual void write_instance_files();
      // Argument 0, one space, the others joined by line ends.
      ::string command_line_dump_text();
      // One entry a line; values of names that look like secrets are written "(redacted)".
      ::string environment_dump_text();
      // "2025/06/08/12/30/45-pid4711": the time (shifted east by the zone) as folders.
      static ::string dump_file_stem(long long iPosixTime, long long iZoneShift, unsigned long long uProcessId);
      // "2025-06-08_12-30-45_4711", UTC.
      static ::string instance_file_stem(long long iPosixTime, unsigned long long uProcessId);
      // Owner-only where the system has modes; the folder is made first.
      void write_private_text(const ::file::path & path, const ::string & strText);
      // Once per system; nothing without a mutex item.
      void create_node_mutex();

      ::pointer < ::request > create_request(::particle * pparticleOwner);
      // The vector's options and files, for a command line that came without text.
      void parse_argument_vector(::request * prequest, ::string & strFirstArgument);
      // The node, then the application, may consume the arguments from the index on; true
      // when one did, the index then on the last argument taken.
      bool argument_taken(int & iIndex);
      virtual void post_request_to_system(::request * prequest);
      // on_request inside a catch-all, the request held meanwhile.
      void deliver_request(::request * prequest);
      // The system hands requests to session 0; before there is one, to its application.
      virtual void on_request(::request * prequest);

      // Sessions: null when the index has none; made once through the factory.
      ::platform::session * session(long long iSessionIndex);
      // The same, held: for a thread other than the system's, on which sessions leave the map.
      ::pointer < ::platform::session > held_session(long long iSessionIndex);
      virtual void create_session(long long iSessionIndex);
      // Initialized in the system's context, the application's owner, the index stored.
      virtual ::pointer < ::platform::session > new_session(long long iSessionIndex);
      virtual void set_session(long long iSessionIndex, ::platform::session * psession);
      virtual void on_add_session(::platform::session * psession);
      // The last one gone with the finish flag set: the system is asked to finish.
      virtual void erase_session(long long iSessionIndex);
      // Session 0's handling of the request; false when there is no session 0.
      bool route_request_to_session(::request * prequest);

      // The static list, then a library named after the id, then the process factory; null
      // when no application could be made.
      virtual ::pointer < ::platform::application > get_new_application(const ::scoped_string & scopedstrAppId);
      // Only ids of plain segments ([A-Za-z0-9_-], "/" between) name a library.
      virtual ::pointer < ::platform::application > load_application_library(const ::string & strAppId);
      static bool is_loadable_application_id(const ::scoped_string & scopedstrAppId);
      // "/" and "-" become "_".
      static ::string application_library_name(const ::scoped_string & scopedstrAppId);
      // Null factory: the process factory; without an item, or when it makes nothing, an exception.
      ::pointer < ::platform::application > create_application_from_factory(::factory::factory * pfactory);
      virtual void bind_application(::platform::application * papplication);
      virtual ::string build_platform_text();
      virtual ::string build_basis_text();
      virtual ::string latest_deployed_build_text();
      virtual ::string join_with_underscore(const ::scoped_string & scopedstrFirst, const ::scoped_string & scopedstrSecond);
      // The roaming folder's "zv8"; empty when there is no roaming folder.
      virtual ::file::path framework_roaming_folder();
      virtual ::file::path cache_appmatter_folder();
      virtual ::file::path cache_appmatter_path(const ::scoped_string & scopedstrRelative);
      virtual ::file::path appmatter_folder();
      virtual ::file::path appmatter_path(const ::scoped_string & scopedstrRelative);
      // The application's id with "/" as "." and then "_" as "-".
      virtual ::string dotted_application_id();

      // The anchor of the per-thread message queues: made with the system when it has none.
      void create_task_message_queue();
      // Finalizes and drops the anchor, if any.
      void destroy_task_message_queue();

      // The delay with which a signal of the id is delivered: none for every id.
      virtual ::veru::time signal_delay(const ::atom & atom);

      // The factory exchange of start-up: the component implementation's factory joins the process factory.
      void merge_component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation);

      // The context of the engine of the component "regular_expression" with that implementation.
      virtual ::pointer < ::regular_expression::context > get_regular_expression_context(const ::scoped_string & scopedstrImplementation);

      // The pattern compiled by the "pcre2" engine; failures are the engine's.
      virtual ::pointer < ::regular_expression::regular_expression > create_regular_expression(const ::scoped_string & scopedstrPattern);

      // Has the system's node open the link (in the named browser) on a task of its own at
      // priority 50: the caller never waits, and a failure ends that task only (traced).
      virtual void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget);
      virtual void open_internet_link_in_browser(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrBrowser, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget);
      // Waits until every link asked for so far is handed to the node; the system does
      // before it goes, so no link task outlives it.
      void wait_for_link_tasks();
      // Starts the task that hands a link to the node; tests see it there.
      virtual void start_link_task(const ::function < void() > & procedure);

      // The system's own thread (layers whose system is a task): branched from the main thread
      // at priority 50, initialized there (command line, departments, session 0 made and started),
      // its services released when it ends.
      ::pointer < ::parallelization::threading > m_pthreading;
      ::pointer < ::operating_system::department > m_poperatingsystem;
      ::pointer < ::machine_event_central > m_pmachineeventcentral;
      unsigned long long m_uSystemThreadId = 0;
      // The URL service, made when the command line is processed.
      ::pointer < ::url::url_context > m_purlcontext;
      // Null for a system without a task part: its start-up runs on the main thread.
      ::task * system_task_part();
      // Around the system task's main when a node runs it on the calling thread; nothing here.
      virtual void on_before_system_task_main();
      virtual void on_after_system_task_main();
      virtual void on_branch_system_from_main_thread_startup(::particle * pparticleStartup);
      // On the system thread as it starts: start_system, then on_system_thread_start.
      virtual void on_system_thread_start_hook();
      // Passed on to the handler part and to the node: hooks that do nothing in this program.
      virtual void call_handler_hook(long long iValue, void * p);
      virtual bool node_hook_14();
      virtual bool node_hook_15();
      // The departments, then session 0 made and started when the application asks for it.
      virtual void on_system_thread_start();
      virtual void on_system_thread_end();
      virtual void release_services_step();
      // Regular-expression contexts, directory, file, path and URL services, date-time, node, queue.
      virtual void release_services();

      ::pointer < ::networking::networking > m_pnetworking;
      // The one networking object, made through the factory on first use.
      virtual ::networking::networking * networking();
      // Finalized (its background lookups end) and let go.
      virtual void release_networking();
      // Threading, processes and the machine event read at start.
      virtual void create_departments();
      // The record read under the machine event's lock; nothing in this layer.
      virtual void read_machine_event();
      virtual void on_machine_event(::machine_event_data & data);
      // After the main loop: session 0, then the system thread, asked to finish and waited for.
      virtual void finish_system_thread();

      // The tasks by the thread they run on: the process's thread map, which a task joins as its
      // thread starts and leaves as it ends, serves as the system's, under its lock.
      ::critical_section * system_lock();
      // Under system_lock(): the record of the task running on the thread; null when none runs.
      virtual ::thread_map_record * thread_storage(unsigned long long uThreadId);
      // The task running on the thread, taken under the lock; empty when none runs.
      virtual ::pointer < ::task > thread_storage_locked(unsigned long long uThreadId);
      virtual bool has_task_for_thread(unsigned long long uThreadId);
      // A window's thread may start: not once the system is finishing.
      virtual bool accepts_thread(::task * ptask);
      // Made with the node; empty before.
      virtual ::mutex * system_mutex();

      // The built-in interface's department, made on first request and kept.
      ::pointer < ::micro::user > m_pmicrouser;
      virtual ::micro::user * micro_user();
      // The windowing's upper-layer windowing; null when it has none.
      virtual ::veru::windowing::windowing * upper_windowing();


   protected:


      // Waits for the system task; past the time-out its objects are left alive.
      void wait_for_system_task();


   };


   // The first system constructed in the process (null before it and after it is gone).
   ::platform::system * current_system();

   // Polls until the task's thread ended; false past the time.
   bool wait_for_task_end(::task * ptask, const ::veru::time & timeWait);


} // namespace platform
