#include "veru/platform/held_services.h"
#include "veru/platform/system.h"
#include "veru/platform/text_input_service.h"

#include "veru/file/directory_system.h"
#include "veru/file/path_system.h"
#include "veru/file/file_system.h"
#include "veru/payload_text/url_coding.h"

#include "veru/exception/exception.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/factory/factory.h"
#include "veru/platform/defer_new_member.h"
#include "veru/platform/node.h"
#include "veru/platform/system_factory.h"
#include "veru/random/mathematics.h"
#include "veru/datetime/datetime.h"
#include "veru/text_table/table.h"
#include "veru/prototype/prototype.h"
#include "veru/nano/nano.h"
#include "veru/task/message_queue.h"
#include "veru/factory/construct.h"
#include "veru/signal/manager.h"
#include "veru/windowing/windowing.h"
#include "veru/trace/trace_category.h"
#include "veru/trace/trace_statement.h"
#include "veru/image/imaging.h"
#include "veru/image/image_context.h"
#include "veru/innate_ui/innate_ui.h"
#include "veru/compress/compress.h"
#include "veru/component/component.h"
#include "veru/datetime/sleep.h"
#include "veru/nano/http/get.h"
#include "veru/platform/application.h"
#include "veru/platform/task_list.h"
#include "veru/platform/logger.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/trace/trace_system.h"
#include "veru/trace/tracer.h"
#include "veru/windowing/window_registry.h"
#include "veru/windowing_toolkit/windowing_toolkit.h"

#include <cstdio>
#include <utility>


namespace platform
{


   namespace
   {


      ::platform::system * g_psystemCurrent = nullptr;


      // The component lookup traces its own failures; a missing component merges nothing.
      ::factory::factory * found_component_factory(::platform::system * psystem, const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation)
      {

         try
         {

            return psystem->component_factory(scopedstrComponent, scopedstrImplementation);

         }
         catch (const ::exception &)
         {

            return nullptr;

         }

      }


      template < typename ENGINE >
      ::pointer < ENGINE > engine_from_item(::platform::system * psystem, ::factory::factory_item_interface * pitem)
      {

         auto pparticle = pitem->__call__create_particle();

         if (!pparticle)
         {

            return {};

         }

         pparticle->initialize(psystem);

         return ::pointer < ENGINE >(static_cast < ::pointer < ::particle > && >(pparticle));

      }


      template < typename ENGINE >
      ::pointer < ENGINE > new_engine(::platform::system * psystem, ::factory::factory * pfactory)
      {

         if (!pfactory)
         {

            ::throw_plain_exception();

         }

         auto pitem = pfactory->get_item(::factory::key_of < ENGINE >());

         if (!::factory::has_item(pitem))
         {

            ::throw_exception(::error_no_factory);

         }

         auto pengine = engine_from_item < ENGINE >(psystem, pitem);

         if (!pengine)
         {

            ::throw_plain_exception();

         }

         return pengine;

      }


      // The item is looked up once; without the implementation every call answers null.
      template < typename ENGINE >
      ::pointer < ENGINE > new_zlib_engine(::platform::system * psystem, ::pointer < ::factory::factory_item_interface > & pitem)
      {

         if (!pitem)
         {

            auto pfactory = found_component_factory(psystem, "compress", "zlib");

            if (!pfactory)
            {

               return {};

            }

            pitem = pfactory->get_item(::factory::key_of < ENGINE >());

         }

         if (!::factory::has_item(pitem))
         {

            return {};

         }

         return engine_from_item < ENGINE >(psystem, pitem);

      }


   } // namespace


   ::platform::system * current_system()
   {

      return g_psystemCurrent;

   }


   system::system() :
      // Made here, not on the first link: two first links from two threads would each make a list.
      m_plinktasks(::pointer < ::platform::task_list >::adopt(new ::platform::task_list()))
   {

      if (!g_psystemCurrent)
      {

         g_psystemCurrent = this;

      }

      ::new_critical_section(&m_pcriticalsectionServices);

      m_pwindowregistry = ::pointer < ::windowing::window_registry >::adopt(new ::windowing::window_registry());

      m_pfactoryProcess->enter_lock();

      m_pfactoryProcess->add_factory_item < ::nano::http::get, ::nano::http::get >();

      m_pfactoryProcess->add_factory_item < ::component, ::component >();

      m_pfactoryProcess->leave_lock();

   }


   system::~system()
   {

      wait_for_system_task();

      wait_for_link_tasks();

      // Only a record of this system itself: another task's record is not this object's to drop.
      if (::current_task() == dynamic_cast < ::task * >(this))
      {

         ::set_current_task(nullptr);

      }

      trace_debug_format("platform::system::~system() (start)");

      m_pmutex.release();

      ::destroy_trace_categories();

      if (::system_trace_target() == m_plogger.m_p)
      {

         ::set_system_trace_target(nullptr);

      }

      trace_debug_format("platform::system::~system() (destroyed)");

      release_node();

      // The context link is plain: it goes first, so that neither the application's end nor the
      // members ending after this body find it naming what was let go.
      m_pcontext = nullptr;

      m_papplication.release();

      if (g_psystemCurrent == this)
      {

         g_psystemCurrent = nullptr;

      }

      // Last: the application's end may still ask this system for its services.
      ::delete_critical_section(m_pcriticalsectionServices);

   }


   void system::wait_for_system_task()
   {

      if (!m_ptaskSystem)
      {

         return;

      }

      ::std::fputs("platform::system waiting system task finished\n", stdout);

      ::std::fflush(stdout);

      if (wait_for_task_end(m_ptaskSystem, m_timeSystemTaskWait))
      {

         return;

      }

      // The task still runs on what it holds: destroying that under it would be a use after
      // free, so its objects are left alive for the rest of the process.
      trace_error_format("platform::system system task did not finish in time: its objects are left alive");

      m_ptaskSystem.m_p = nullptr;

   }


   void system::on_initialize(long long iA, long long iB, long long iC)
   {

      ::platform::platform::on_initialize(iA, iB, iC);

      ::factory::__øconstruct(this, m_pfactoryProcess, m_plogger);

      ::set_system_trace_target(m_plogger);

      ::create_trace_categories(this);

      mathematics();

      get_prototype();

      create_file_services();

   }


   ::pointer < ::particle > system::create_axis_service(::particle *)
   {

      return {};

   }


   int system::create_and_run_application()
   {

      if (!m_papplication)
      {

         ::pointer < ::platform::application > papplication;

         ::factory::system_construct(m_pfactoryProcess, papplication);

         set_application(static_cast < ::pointer < ::platform::application > && >(papplication));

      }

      // A particle is initialized within a context: the application is the system's.
      initialize(this);

      m_iExitCode = m_papplication->application_main();

      return m_iExitCode;

   }


   int system::run_application(::platform::application * papplication)
   {

      initialize_factory();

      // An application is its own context, so that what it owns (the node first) finds it.
      if (!papplication->m_pcontext)
      {

         papplication->m_pcontext = papplication;

      }

      create_node(papplication);

      papplication->initialize(papplication);

      // A system with a task part initializes on its own thread, which the node branches.
      if (!system_task_part())
      {

         start_system();

      }

      int iResult = 0;

      try
      {

         iResult = m_pnode->branch_on_platform_check();

      }
      catch (...)
      {

         // Ended whatever the main loop did: the destructor would wait its whole time-out for it.
         finish_system_thread();

         throw;

      }

      finish_system_thread();

      return iResult;

   }


   void system::create_node(::platform::application * papplication)
   {

      if (m_pnode)
      {

         return;

      }

      load_node_component();

      // Only when the node component gave no node: a lookup that fails throws and is caught,
      // and under Wine with a debugger attached that unwinding crashes the program.
      if (!m_pfactoryProcess->has_factory_item(::factory::key_of < ::platform::node >()))
      {

         load_operating_system_component();

      }

      ::factory::__øconstruct(papplication, m_pfactoryProcess, m_pnode);

      ::platform::set_system_node(m_pnode);

      create_node_mutex();

   }


   ::string system::get_text(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey)
   {

      if (!m_papplication || !m_papplication->m_uchFetchComponentImplementations)
      {

         return {};

      }

      ::string strPath(scopedstrPath);

      ::string strKey(scopedstrKey);

      ::string strText;

      if (m_mapText[strPath].lookup(strKey, strText))
      {

         return strText;

      }

      strText = fetch_text(text_url(strPath, strKey));

      m_mapText[strPath][strKey] = strText;

      return strText;

   }


   ::string system::text_url(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey)
   {

      // Encoded, so that a path or key cannot add or change arguments of the query.
      return "https://" + m_strTextServiceHost + "/text?path=" + ::url::encode(scopedstrPath) + "&key=" + ::url::encode(scopedstrKey);

   }


   ::string system::fetch_text(const ::scoped_string & scopedstrUrl)
   {

      return {};

   }


   void system::load_node_component()
   {

      if (m_pfactoryProcess->has_factory_item(::factory::key_of < ::platform::node >()))
      {

         return;

      }

      auto pfactory = found_component_factory(this, "node", "windows");

      if (pfactory)
      {

         m_pfactoryProcess->merge(pfactory);

      }

   }


   void system::release_node()
   {

      ::pointer < ::platform::node > pnode;

      {

         ::critical_section_lock lock(&m_pcriticalsectionServices);

         if (::platform::system_node() == m_pnode.m_p)
         {

            ::platform::set_system_node(nullptr);

         }

         pnode = ::std::move(m_pnode);

      }

   }


   ::platform::node * system::node()
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      return m_pnode;

   }


   ::pointer < ::platform::node > system::held_node()
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      return m_pnode;

   }


   ::pointer < ::path_system > system::held_path_system()
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      return m_ppathsystem;

   }


   ::pointer < ::directory_system > system::held_directory_system()
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      return m_pdirectorysystem;

   }


   ::directory_system * system::directory_system()
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      return m_pdirectorysystem;

   }


   ::file_system * system::file_system()
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      return m_pfilesystem;

   }


   void system::set_application(::pointer < ::platform::application > && papplication)
   {

      if (papplication.m_p != m_papplication.m_p)
      {

         m_papplication = static_cast < ::pointer < ::platform::application > && >(papplication);

      }

      m_pcontext = m_papplication;

      // The node's context link does not hold its application: it follows the new one.
      if (m_pnode)
      {

         m_pnode->m_pcontext = m_papplication;

      }

   }


   void system::initialize_factory()
   {

      if (!m_pfactoryProcess)
      {

         create_process_factory();

      }

   }


   int system::trace_level()
   {

      return m_iTraceLevel;

   }


   void system::load_operating_system_component()
   {

      operating_system_factory();

   }


   ::factory::factory * system::operating_system_factory()
   {

      auto pfactory = found_component_factory(this, "veru", "windows");

      if (pfactory)
      {

         m_pfactoryProcess->merge(pfactory);

      }

      return pfactory;

   }


   void system::defer_load_veru_windowing()
   {

      if (m_bVeruWindowingLoaded)
      {

         return;

      }

      m_bVeruWindowingLoaded = true;

      // Once the flag is set this runs never again: a failure to make the nano graphics must
      // not leave the toolkit's component unmerged for good. The windowing works without it.
      try
      {

         nano()->graphics(this);

      }
      catch (const ::exception & exception)
      {

         trace_error_format("defer_load_veru_windowing: no nano graphics: %s", exception.m_strMessage.c_str());

      }

      auto strToolkit = ::windowing_toolkit_name(::current_windowing_toolkit());

      m_pfactoryVeruWindowing = found_component_factory(this, "veru_windowing", strToolkit);

      if (m_pfactoryVeruWindowing)
      {

         m_pfactoryProcess->merge(m_pfactoryVeruWindowing);

      }

   }


   ::factory::factory * system::folder_factory()
   {

      if (m_pfactoryFolder)
      {

         return m_pfactoryFolder;

      }

      m_pfactoryFolder = found_component_factory(this, "folder", "zip");

      if (m_pfactoryFolder)
      {

         m_pfactoryProcess->merge(m_pfactoryFolder);

      }

      return m_pfactoryFolder;

   }


   bool system::merge_component_implementation(const ::scoped_string & scopedstrComponent)
   {

      auto pnode = ::platform::held_system_node();

      if (!pnode)
      {

         return false;

      }

      if (pnode->component_check(scopedstrComponent))
      {

         return true;

      }

      auto strImplementation = pnode->nano_component_implementation(scopedstrComponent);

      if (strImplementation.is_empty())
      {

         return false;

      }

      auto pfactory = found_component_factory(this, scopedstrComponent, strImplementation);

      if (!pfactory)
      {

         return false;

      }

      ::string strComponent(scopedstrComponent);

      printf_line_out("Merging factory of component \"%s\" with implementation \"%s\"", strComponent.c_str(), strImplementation.c_str());

      m_pfactoryProcess->merge(pfactory);

      return true;

   }


   ::string system::implementation_name(const ::scoped_string &, const ::scoped_string & scopedstrImplementation)
   {

      return scopedstrImplementation;

   }


   ::platform::system_factory * system::get_system_factory()
   {

      return defer_new_member(this, m_psystemfactory);

   }


   ::prototype::prototype * system::get_prototype()
   {

      return defer_new_member(this, m_pprototype);

   }


   ::nano::nano * system::nano()
   {

      return defer_new_member(this, m_pnano);

   }


   ::mathematics::mathematics * system::mathematics()
   {

      return defer_new_member(this, m_pmathematics);

   }


   ::pointer < ::datetime::datetime > system::datetime()
   {

      ::critical_section_lock lock(&m_pcriticalsectionServices);

      if (m_bServicesReleased)
      {

         return {};

      }

      return defer_new_member(this, m_pdatetime);

   }


   ::text::table * system::translator()
   {

      return defer_new_member(this, m_ptexttable);

   }


   ::veru::windowing::windowing * system::veru_windowing()
   {

      if (!m_pwindowing)
      {

         defer_load_veru_windowing();

      }

      // Loading may have asked for the windowing already: a second one would replace it, and
      // the windows bound to the first would lose their object.
      if (!m_pwindowing)
      {

         ::factory::__øconstruct(this, m_pfactoryProcess, m_pwindowing);

      }

      return m_pwindowing;

   }


   ::innate_ui::innate_ui * system::innate_ui()
   {

      // A back-end's service when one is registered: its windows keep their classes in it.
      if (!m_pinnateui && m_pfactoryProcess && m_pfactoryProcess->has_factory_item(::factory::key_of < ::innate_ui::innate_ui >()))
      {

         ::factory::__øconstruct(this, m_pfactoryProcess, m_pinnateui);

      }

      return defer_new_member(this, m_pinnateui);

   }


   ::image::imaging * system::imaging()
   {

      return defer_new_member(this, m_pimaging);

   }


   ::image::image_context * system::image_context()
   {

      if (m_pimagecontext)
      {

         return m_pimagecontext;

      }

      try
      {

         ::factory::__øconstruct(this, m_pfactoryProcess, m_pimagecontext);

      }
      catch (...)
      {

         m_pimagecontext.release();

      }

      return m_pimagecontext;

   }


   void system::post_application_start_request()
   {

   }


   void system::create_task_message_queue()
   {

      defer_new_member(this, m_ptaskmessagequeue);

   }


   void system::destroy_task_message_queue()
   {

      if (!m_ptaskmessagequeue)
      {

         return;

      }

      m_ptaskmessagequeue->::subparticle::finalize();

      m_ptaskmessagequeue.release();

   }


   ::veru::time system::signal_delay(const ::atom & atom)
   {

      return {};

   }


   void system::merge_component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation)
   {

      auto & pfactory = get_component_factory(scopedstrComponent, scopedstrImplementation);

      ::string strComponent(scopedstrComponent);

      ::string strImplementation(scopedstrImplementation);

      printf_line_out("Merging factory of component \"%s\" with implementation \"%s\"", strComponent.c_str(), strImplementation.c_str());

      m_pfactoryProcess->merge(pfactory);

   }


   ::pointer < ::compress > system::new_compress(const ::scoped_string & scopedstrImplementation)
   {

      return new_engine < ::compress >(this, found_component_factory(this, "compress", scopedstrImplementation));

   }


   ::pointer < ::uncompress > system::new_uncompress(const ::scoped_string & scopedstrImplementation)
   {

      return new_engine < ::uncompress >(this, found_component_factory(this, "compress", scopedstrImplementation));

   }


   ::pointer < ::compress > system::new_zlib_compress()
   {

      return new_zlib_engine < ::compress >(this, m_pfactoryitemZlibCompress);

   }


   ::pointer < ::uncompress > system::new_zlib_uncompress()
   {

      return new_zlib_engine < ::uncompress >(this, m_pfactoryitemZlibUncompress);

   }


} // namespace platform
