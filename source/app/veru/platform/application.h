#pragma once


#include "veru/collection/numeric_array.h"
#include "veru/collection/pointer_array.h"
#include "veru/payload/payload_fwd.h"
#include "veru/message_box/reificator.h"
#include "veru/object/pointer.h"
#include "veru/platform/context.h"
#include "veru/platform/application_exit.h"
#include "veru/platform/application_flags.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"

#include <mutex>


class message_box;
class text_item;
class application_menu;
class file_context;
class directory_system;
class directory_context;
class request;
namespace filesystem { class file_system_options; }
struct critical_section;
struct text_record;
template < typename SIGNATURE >
class function;
namespace file { class path; class link; }
namespace user { class activation_token; class interaction; class interaction_array; }
namespace operating_system { class a_system_menu; }
namespace text { namespace international { class locale_schema; } }


namespace platform
{


   class application_task;


   // Minimal stand-in for the application class every particle's context is;
   // the application chain completes it (a task, an object and a context).
   class application :
      virtual public ::platform::context,
      virtual public ::application_exit,
      virtual public ::APPLICATION_FLAGS
   {
   public:


      // Made by the constructor and kept for the application's life.
      ::pointer < ::filesystem::file_system_options > m_pfilesystemoptions;
      // The host of the component-implementation web service (a setting).
      ::string m_strComponentImplementationHost = "components.vestrel.example";
      // The maker and the product, a slash between them.
      ::string m_strAppId;
      // For people: "Vestrel Pro".
      ::string m_strAppName;
      ::string m_strNamespace;
      // The id's first segment and the rest of it, filled by initialize_application_id.
      ::string m_strAppRoot;
      ::string m_strAppCode;
      ::string m_strReverseDomainId;
      // The id under which a session instantiated the application.
      ::string m_strInstantiatedAppId;
      ::pointer < ::application_menu > m_pmenu;
      // The identifiers the application registers with the node, each once.
      ::int_array m_iaIntegers;
      // Whether the start checks the application's directrix; no application of this program does.
      bool m_bDirectrixCheck = false;
      // Whether the application follows the colour themes; nothing in this program sets it.
      bool m_bTheme = false;
      // Run once, then released, after the start's install or uninstall step.
      ::pointer < ::subparticle > m_psubparticleInstallStep;
      // The thread the application runs on, made by start_task.
      ::pointer < ::platform::application_task > m_papplicationtask;
      class user_message;
      // User messages that came before the application could show them, each once.
      ::pointer_array < user_message > m_usermessagea;
      bool m_bUserMessagesReady = false;
      // The program's file and its folder, filled once on first request.
      bool m_bModulePathSet = false;
      ::file::path m_pathModule;
      bool m_bModuleFolderSet = false;
      ::file::path m_pathModuleFolder;
      // Guards the two cached paths.
      ::critical_section * m_pcriticalsectionModule = nullptr;
      // Held to read or change the properties worker threads read as settings while the
      // application runs (the account service's address).
      std::mutex m_mutexSettings;
      // Owned; when set and not empty, their texts are the titles.
      ::text_record * m_ptextTitle = nullptr;
      ::text_record * m_ptextAlternateTitle = nullptr;
      // The application's windows: every top-level interaction listed, the frames among them
      // (made when the upper layers initialise the application, released when it ends) and the
      // first one listed. Windows join and leave from their own threads, so all three change
      // only under the mutex.
      ::pointer < ::user::interaction_array > m_puserinteractiona;
      ::pointer < ::user::interaction_array > m_puserinteractionaFrame;
      ::pointer < ::user::interaction > m_puserinteractionMain;
      std::recursive_mutex m_mutexUserInteraction;


      application();
      ~application() override;


      // A new, dirty item for the atom, owned by this context.
      virtual ::text_item * text_of(const ::atom & atom);

      // Computes the item's text for its owner; the application chain translates, this layer
      // keeps the atom's own text.
      virtual void fill_text_item(::text_item * ptextitem, ::particle * pparticleOwner);

      // Posts the box of about_box_text (no buttons but OK); the answer is not read.
      virtual void show_about_box(::user::activation_token * pactivationtoken);

      // Appends "About..." ("about_box") to a window's system menu; true when it added any.
      virtual bool add_system_menu_items(::operating_system::a_system_menu * psystemmenu);

      // The title text when one is set, else the id's segments after the first, joined by
      // blanks, with "_", "-" and "." as blanks; empty for an id without "/".
      virtual ::string title();
      // The same with the alternate title text.
      virtual ::string alternate_title();

      // The services when none are there yet, then root and code from the id (the first
      // segment, and the others joined by "/") and the application's matter folder.
      virtual void initialize_application_id();

      // The context's own first operation.
      virtual void initialize_context();
      // The system's context when it has none; the system and session items of the factory.
      void on_context_start(long long iA, long long iB, long long iC) override;
      // The context started, the reverse-domain id set, then the system runs the application;
      // its result is the exit code.
      virtual int application_main();

      // The program's file and its folder, computed once however many threads ask.
      virtual ::file::path module_path();
      virtual ::file::path module_folder();
      // The trimmed text of the named setting file: the settings folder's, else the
      // configuration folder's; empty when neither exists.
      virtual ::string read_setting_text(const ::scoped_string & scopedstrName);
      // The node's command for the key (0 for none); functionKeyDown tests a key's state.
      virtual long long command_for_key(long long iKey, const ::function < bool(long long) > & functionKeyDown);

      // The name, or the id with "/" and "-" as "_".
      virtual ::string app_name();

      // The id's text before its first "/"; empty without one.
      virtual ::string app_root();

      // The record's text when it has one, else the title made from the id.
      ::string title_or_id_title(const ::text_record * ptextrecord);

      // "com." and the id with "/" as "." and "_" as "-".
      virtual ::string reverse_domain_id();

      virtual ::string release_time();

      // The name, the id and the release time, one line each.
      virtual ::string_array about_box_lines();

      // "About", an empty line, then the About lines.
      ::string about_box_text();

      // The root of the menu the application offers outside its windows: made on the first
      // request as a sub-menu named with the title (no_memory when it cannot be made).
      virtual ::application_menu * get_application_menu();

      // The application's part of the main thread, once it is initialized; its result becomes the
      // process's exit code. The windowing's main loop comes with the application chain; this
      // layer has nothing to run.
      virtual int on_system_main();

      // Consumes command-line arguments from the index on; this layer takes none.
      virtual bool handle_argument(int iArgc, char ** argv, int & iIndex);

      // The requests the system hands the application; this layer has nothing to do with them.
      virtual void on_request(::request * prequest);

      // Start: the id, process_init, the init steps, install or uninstall, then init_application.
      // A failed step is shown to the user and thrown on; an exit request is thrown on unshown.
      virtual void on_task_start();
      // End: on_term, term_instance, term_application and process_term, each on its own
      // (failures dropped).
      virtual void on_task_end();
      // The first start step, before the init steps; nothing at this layer.
      virtual void process_init();
      // The last start step: the integers go to the node.
      virtual void init_application();
      // The first end step after on_term: the term steps.
      virtual void term_instance();
      // The end step before process_term; nothing at this layer.
      virtual void term_application();
      // init1 to init4, the time stamp refreshed before each; the first failure stops them.
      virtual void run_init_steps();
      // The steps run; a failure is shown and thrown on, an exit request thrown on unshown.
      void run_start_steps(void (application::* pfunctionSteps)());
      void run_first_start_steps();
      // term1 to term4, each on its own.
      virtual void run_term_steps();
      virtual void init1();
      virtual void init2();
      virtual void init3();
      virtual void term1();
      virtual void term2();
      virtual void term3();
      virtual void term4();
      virtual void on_term();
      // The start's install or uninstall step: the system's "uninstall" runs on_uninstall, else
      // its "install" runs on_install.
      virtual void handle_install_request();
      // The start's install step, after handle_install_request when "install" is true and
      // "uninstall" is not: the upper layer brings the application's matter up to date.
      virtual void refresh_matter();
      virtual bool on_install();
      virtual bool on_uninstall();
      // Whether the system's property of that name is true; false without a system.
      static bool system_property_is_true(const char * pszName);
      // The held install step object's run, its failure dropped, then the object let go.
      virtual void after_install_request();
      // The directrix check of the start and its hooks; none of them does anything at this layer.
      virtual void initial_check_directrix(long long iA, long long iB);
      virtual void on_directrix(long long iA, long long iB);
      virtual void accept_directrix(const ::scoped_string & scopedstrDirectrix, bool bAccept);
      // The application's own thread (priority 50), started; returns once its start steps ran
      // (and throws when they failed).
      virtual void start_task();
      // The task the application lives on (its own thread once started); null before.
      virtual ::task * application_thread();
      // The requests queued on the application's handler, handled on the calling thread.
      virtual void handle_queued_requests();
      // The session forgets the application on the session's thread; the services are released.
      virtual void process_term();
      // Asks "Are you sure you want to close application?" (Yes, No) and returns at once; a Yes
      // closes the application.
      virtual void user_confirm_close_application();
      virtual bool has_integer(int i);
      virtual void add_integer(int i);
      // The integers go to the node's registered identifiers.
      virtual void publish_integers();

      // Message 0xFFFFFFFF80000FB2 is queued until the application is ready, then shown; any
      // other is ignored.
      virtual void handle_user_message(long long iMessage, ::particle * pparticle, long long iA, long long iB);
      // "Application needs iCloud and it is not Available", shown at once.
      virtual void show_icloud_not_available(::particle * pparticle, long long iA, long long iB);
      // The roaming application-data folder joined with the id.
      virtual ::file::path app_data_folder();
      // The ".ini" file of that name ("this" when empty) in the data folder; empty when missing.
      virtual ::property_set ini_settings(const ::scoped_string & scopedstrName);
      // The trimmed text of "programming/vs_build.txt" in the configuration folder; empty when missing.
      virtual ::string vs_build();

      // The application menu made anew: a popup named with the title, "About <title>"
      // ("show_about_box"), a separator, "Quit <title>" ("try_close_application").
      virtual void init4();
      // The windowing is told the menu changed (command 0x4000003D).
      virtual void update_application_menu();
      // The menu's commands; any other id, and an id that is no text, is not handled.
      virtual bool handle_command(const ::atom & atomCommand, ::user::activation_token * pactivationtoken);
      // Ends the application without asking.
      virtual void try_close_application();

      // A top-level window joins the lists when it is made and leaves them when it goes; this
      // layer keeps no windows.
      virtual void add_user_interaction(::user::interaction * puserinteraction);
      virtual void erase_user_interaction(::user::interaction * puserinteraction);
      // A frame that changes its parent leaves the window list (it joins again once it has its
      // own window), and one that takes a parent leaves the frames; neither asks for a close.
      void erase_user_interaction_entries(::user::interaction * puserinteraction);
      void erase_top_level_frame(::user::interaction * puserinteraction);

      // A file-open request for the name (or the names) to the application's own on_request;
      // a failure of its handling is traced, not thrown.
      virtual void request_open_file(const ::scoped_string & scopedstrPath);
      virtual void request_open_files(const ::string_array & straPath);

      // Windows service mode: whether the application provides a service, whether its service
      // runs under the current user's account, and whether requests go to the service verbs.
      // No application of this program does any of it.
      virtual bool is_service();
      virtual bool service_needs_current_user();
      virtual bool runs_as_service();
      // An application that makes its own start-menu link: the node then makes none.
      virtual bool has_own_start_menu_link();

      // Matter locators, locale and schema.
      static ::string locale_schema_path(const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema);
      virtual ::string slash_joined_name();
      virtual ::string locale_schema_folder(const ::scoped_string & scopedstrLocale);
      virtual void add_locale_schema_matter_locators(::string_array & stra, const ::string_array & straRoot, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema);
      virtual void add_matter_locators(::string_array & stra, const ::string_array & straRoot, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema);
      // Trimmed; only [A-Za-z0-9_-] values are taken, since they become folder names.
      virtual bool set_locale(const ::scoped_string & scopedstrLocale, long long iArgument);
      virtual bool set_schema(const ::scoped_string & scopedstrSchema, long long iArgument);
      virtual void on_set_locale(const ::string & strLocale, long long iArgument);
      virtual void on_set_schema(const ::string & strSchema, long long iArgument);
      static bool is_plain_folder_name(const ::scoped_string & scopedstr);
      // The given pair, then the context locale, "std" and "en" with the schema; then expanded.
      virtual void fill_locale_schema(::text::international::locale_schema & localeschema, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrSchema);
      // The context's and the "locale" and "schema" properties' values ("_std" left out, and
      // only plain folder names, since they become folders), every locale with every schema.
      virtual void fill_locale_schema_from_properties(::text::international::locale_schema & localeschema);



   };


} // namespace platform
