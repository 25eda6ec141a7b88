#pragma once


#include "veru/color/color.h"
#include "veru/platform/platform.h"
#include "veru/task/time.h"


namespace regular_expression { class context; class regular_expression; }
namespace mathematics { class mathematics; }
namespace datetime { class datetime; }
namespace text { class table; }
namespace prototype { class prototype; }
namespace nano { class nano; }
class task_message_queue;
namespace veru { namespace windowing { class windowing; } }
namespace innate_ui { class innate_ui; }
namespace image { class image_cache; }
namespace factory { class factory; class factory_item_interface; }
namespace platform { class application; class node; }
class directory_system;
class file_system;
class task;
class logger;
class compress;
class uncompress;
class directory_system;
class file_system;
class path_system;


namespace platform
{


   class system_factory;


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
      ::pointer < ::innate_ui::innate_ui > m_pinnateui;
      // Transparent, so that the first opaque colour counts as a change.
      ::color::color m_colorBackground{ 0, 0, 0, 0 };
      bool m_bDarkBackground = false;
      // The logger's log switch as its initialization left it.
      bool m_bLog = false;
      ::pointer < ::platform::application > m_papplication;
      // The task the destructor waits for; the layers that start it set it.
      ::pointer < ::task > m_ptaskSystem;
      // How long the destructor waits for the system task.
      ::veru::time m_timeSystemTaskWait{ 150, 0 };
      // Warning, from construction.
      int m_iTraceLevel = 4;
      // The run's result, which the entry returns.
      int m_iExitCode = 0;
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


      system();
      ~system() override;


      // The system's first initialization: its logger and the trace categories, then the
      // mathematics and prototype departments.
      void on_initialize(long long iA, long long iB, long long iC) override;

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

      ::platform::node * node();
      // The node stops being the process's system node before it goes.
      void release_node();
      ::directory_system * directory_system();
      ::file_system * file_system();

      // The system's own thread is started by its start-up sequence; this layer starts none.
      virtual void branch_system_from_main_thread();

      // The member when it is set: 4 (warning) from construction.
      virtual int trace_level();

      // The component "veru" with the implementation "windows" joins the process factory.
      virtual void load_operating_system_component();

      // Once per system: the nano graphics component, then the windowing component of the
      // toolkit ("win32" when none was chosen) joins the process factory.
      virtual void defer_load_veru_windowing();

      // The component "folder" with the implementation "zip", merged once and kept.
      virtual ::factory::factory * folder_factory();

      // The node's implementation of the component joins the process factory; true when merged.
      virtual bool merge_component_implementation(const ::scoped_string & scopedstrComponent);

      // Engines of the "compress" component: an exception when the implementation or its item
      // is missing.
      virtual ::pointer < ::compress > new_compress(const ::scoped_string & scopedstrImplementation);
      virtual ::pointer < ::uncompress > new_uncompress(const ::scoped_string & scopedstrImplementation);

      // The "zlib" engines, their items looked up once; null without that implementation.
      virtual ::pointer < ::compress > new_zlib_compress();
      virtual ::pointer < ::uncompress > new_zlib_uncompress();


      // Made on first request and kept; no_memory when it cannot be made.
      ::platform::system_factory * get_system_factory();

      // The system's one prototype, made and initialized with the system on first request.
      ::prototype::prototype * get_prototype();

      // The nano services' department, made and initialized with the system on first request.
      ::nano::nano * nano();

      // The system's mathematics department, made and initialized with the system when it has none.
      ::mathematics::mathematics * mathematics();

      // The date and time department, made and initialized with the system when it has none.
      ::datetime::datetime * datetime();

      // The text table through which month names and date keywords are translated.
      ::text::table * translator();

      // The windowing department, made through the process factory on first request.
      ::veru::windowing::windowing * veru_windowing();

      // The innate user-interface department, made and initialized with the system on first request.
      ::innate_ui::innate_ui * innate_ui();

      // A changed colour is stored with its light or dark flag and published as topic 0x100097.
      virtual void set_background_color(const ::color::color & color);

      // The start requests of the windowing's main loop; the request machinery of the
      // application layers posts them, this layer has none to post.
      virtual void post_application_start_request();
      virtual void defer_post_initial_request();
      virtual void post_application_ready_request();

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

      // Has the system's node open the link in a web browser; a failure stays here (traced).
      virtual void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget);


   protected:


      // Waits for the system task; past the time-out its objects are left alive.
      void wait_for_system_task();


   };


   // The first system constructed in the process (null before it and after it is gone).
   ::platform::system * current_system();


} // namespace platform
