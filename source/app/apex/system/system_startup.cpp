#include "apex/system/system.h"

#include "apex/application/application.h"
#include "apex/history/history.h"
#include "veru/base64/base64.h"
#include "veru/collection/numeric_array.h"
#include "veru/payload/payload_fwd.h"
#include "veru/factory/factory.h"
#include "veru/file/memory_file.h"
#include "veru/file/watcher.h"
#include "veru/geometry/geometry.h"
#include "veru/http/context.h"
#include "veru/internet/internet.h"
#include "veru/machine_event/machine_event_central.h"
#include "veru/machine_event/machine_event_data.h"
#include "veru/operating_system/command_line_argument.h"
#include "veru/operating_system/department.h"
#include "veru/parallel/threading.h"
#include "veru/payload/path_object.h"
#include "veru/platform/defer_new_member.h"
#include "veru/platform/library.h"
#include "veru/platform/node.h"
#include "veru/platform/session.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/synchronization/mutex.h"
#include "veru/task/current_task.h"
#include "veru/text_table/context.h"
#include "veru/text_table/table.h"
#include "veru/veru/process_start_time.h"

#include <climits>


namespace apex
{


   namespace
   {


      constexpr const char * APPLICATION_INFORMATION_OPTION = "show_application_information";


      // Every step of the layers' end runs, whatever the one before it threw.
      template < typename FUNCTION >
      void run_guarded(FUNCTION function)
      {

         try
         {

            function();

         }
         catch (...)
         {

         }

      }


   } // namespace


   void system::start_system()
   {

      initialize_system();

      defer_networking();

      initialize_text_table();

   }


   void system::initialize_system()
   {

      new_member(this, m_pinternet);

      if (m_papplication
         && !m_papplication->is_optional_flag_on(::APPLICATION_FLAGS::e_byte_application_information)
         && ::command_line_flag(process_command_line_text(), APPLICATION_INFORMATION_OPTION))
      {

         m_papplication->set_optional_flag(::APPLICATION_FLAGS::e_byte_application_information, true);

         // The option asks for what the system's property turns on; a property the system was
         // given keeps its value.
         if (!system_properties().find_property(APPLICATION_INFORMATION_OPTION))
         {

            system_properties().set_property(APPLICATION_INFORMATION_OPTION, ::payload(true));

         }

      }

      m_timeStart = ::process_start_time();

      m_pfactoryProcess->add_factory_item < ::http::context, ::http::context >();

      ::platform::system::initialize_system();

      new_member(this, m_pthreading);

      if (m_pnode)
      {

         m_pmutexAppMatter = m_pnode->create_local_named_mutex(this, false, "zv8-appmatter", nullptr);

      }

      new_member(this, m_pbase64);

      new_member(this, m_poperatingsystem);

      m_iApexCount = 512;

      new_member(this, m_pgeometry);

      register_startup_factory_items();

      create_named_mutexes();

      if (is_application_information_asked())
      {

         trace_application_information();

      }

      read_machine_event();

   }


   void system::register_startup_factory_items()
   {

      auto pfactory = m_pfactoryProcess.get();

      pfactory->add_factory_item < ::int64_array, ::int64_array, ::factory::e_storage_zero_filled >();

      pfactory->add_factory_item < ::numeric_array < double >, ::numeric_array < double >, ::factory::e_storage_zero_filled >();

      pfactory->add_factory_item < ::veru::library, ::veru::library >();

      pfactory->add_factory_item < ::file::path_object, ::file::path_object >();

      pfactory->add_factory_item < ::string_array, ::string_array >();

      // No item for the memory block itself: it is no particle, which is all the factory makes.
      pfactory->add_factory_item < ::memory_file, ::memory_file >();

      pfactory->add_factory_item < ::int_array, ::int_array, ::factory::e_storage_zero_filled >();

   }


   void system::create_named_mutexes()
   {

      if (!m_pnode)
      {

         return;

      }

      auto papplication = dynamic_cast < ::apex::application * >(m_papplication.m_p);

      if (papplication && papplication->keeps_app_data_unlocked() && !papplication->requires_app_data_lock())
      {

         return;

      }

      m_pmutexUserAppData = m_pnode->create_local_named_mutex(this, false, "zv8.UserAppData", nullptr);

      m_pmutexSystemAppData = m_pnode->create_local_named_mutex(this, false, "zv8.SystemAppData", nullptr);

   }


   bool system::is_application_information_asked()
   {

      auto pproperty = system_properties().find_property(APPLICATION_INFORMATION_OPTION);

      return pproperty && pproperty->is_true();

   }


   void system::trace_application_information()
   {

      trace_information_format("Application Information");

      trace_information_format("Process PID: %llu", process_identifier());

   }


   ::string system::process_command_line_text()
   {

      if (!m_strCommandLine.is_empty())
      {

         return m_strCommandLine;

      }

      return get_arguments().join(" ");

   }


   void system::defer_networking()
   {

      if (m_papplication
         && m_papplication->is_optional_flag_set(::APPLICATION_FLAGS::e_byte_networking)
         && !m_papplication->is_optional_flag_on(::APPLICATION_FLAGS::e_byte_networking))
      {

         return;

      }

      networking();

   }


   void system::initialize_text_table()
   {

      new_member(this, m_ptexttable);

      if (m_papplication && m_papplication->is_optional_flag_on(::APPLICATION_FLAGS::e_byte_translation))
      {

         auto psession = session(0);

         auto ptextcontext = psession ? psession->text_context() : nullptr;

         if (ptextcontext && ptextcontext->m_ptable != m_ptexttable)
         {

            ptextcontext->m_ptable = m_ptexttable;

            ptextcontext->update();

         }

      }

      new_member(this, m_phistory);

   }


   void system::read_machine_event()
   {

      if (m_pmachineeventcentral)
      {

         return;

      }

      ::platform::system::read_machine_event();

   }


   void system::on_machine_event(::machine_event_data & data)
   {

      if (data.m_bFlag0)
      {

         finish_step();

      }

   }


   void system::release_services_step()
   {

      finalize_system_layers();

   }


   void system::finalize_system_layers()
   {

      run_guarded([this] { release_layer_members(); });

      run_guarded([this] { ::platform::system::release_services_step(); });

   }


   void system::release_layer_members()
   {

      release_signals();

      m_phistory.release();

      if (!m_pmachineeventcentral)
      {

         return;

      }

      try
      {

         m_pmachineeventcentral->request_finish();

      }
      catch (...)
      {

      }

   }


   void system::finish_step()
   {

      if (m_pwatcher)
      {

         m_pwatcher->finalize();

         m_pwatcher.release();

      }

      if (::current_task() == static_cast < ::task * >(this))
      {

         ::set_current_task(nullptr);

      }

   }


   int system::run_application(::platform::application * papplication)
   {

      auto iExitCode = ::platform::system::run_application(papplication);

      if (iExitCode != 0)
      {

         return iExitCode;

      }

      return (int) status_return_code(m_estatus.as_i64());

   }


   int system::system_main()
   {

      process_command_line();

      if (m_iExitCode == 0)
      {

         m_iExitCode = (int) status_return_code(m_estatus.as_i64());

      }

      return m_iExitCode;

   }


   long long system::status_return_code(long long iStatus)
   {

      if (iStatus < 0)
      {

         // The low 32 bits negated in 64 bits: 0x80000000 gives 2^31, which no exit code
         // holds, so the answer stops at the largest one.
         auto iMagnitude = -(long long) (int) (unsigned int) (unsigned long long) iStatus;

         // A failure whose low 32 bits are zero would read as success.
         if (iMagnitude == 0)
         {

            return 1;

         }

         return iMagnitude > INT_MAX ? INT_MAX : iMagnitude;

      }

      if (is_application_information_asked())
      {

         trace_information_format("return code is %llix", iStatus);

      }

      return 0;

   }


} // namespace apex
