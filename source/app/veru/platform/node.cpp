#include "veru/platform/node.h"

#include "veru/exception/call_stack.h"
#include "veru/platform/exclusive.h"
#include "veru/exception/error_code.h"
#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/object/critical_section_lock.h"
#include "veru/operating_system/shell_execute.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/string/string.h"
#include "veru/synchronization/happening.h"

#include <cstring>


namespace platform
{


   namespace
   {


      ::platform::node * g_pnodeSystem = nullptr;


   } // namespace


   node::~node() = default;


   int node::branch_on_platform_check()
   {

      branch_system_task();

      return run_application_main();

   }


   void node::branch_system_task()
   {

      auto psystem = ::platform::current_system();

      if (!psystem)
      {

         return;

      }

      psystem->branch_system_from_main_thread();

   }


   int node::run_application_main()
   {

      auto papplication = dynamic_cast < ::platform::application * >(get_context());

      if (!papplication)
      {

         throw ::exception(::error_wrong_state, "node: the application main needs the node's application as its context");

      }

      return papplication->on_system_main();

   }


   int node::run_system_main()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->system_main() : 0;

   }


   bool node::handle_argument(int, char **, int &)
   {

      return false;

   }


   namespace
   {


      ::critical_section ** call_stack_lock_of_platform()
      {

         auto psystem = ::platform::current_system();

         return psystem ? &psystem->m_pcriticalsectionSymbol : nullptr;

      }


   } // namespace


   void node::call_stack_initialize_symbols()
   {

      ::critical_section_lock lock(call_stack_lock_of_platform());

      if (!m_bSymbolHandlerInitialized)
      {

         call_stack_set_up_symbol_handler();

         m_bSymbolHandlerInitialized = true;

      }
      else if (m_bModuleListChanged)
      {

         call_stack_refresh_module_list();

      }

      m_bModuleListChanged = false;

   }


   void node::call_stack_set_up_symbol_handler()
   {

      ::operating_system::initialize_call_stack_symbols();

   }


   void node::call_stack_refresh_module_list()
   {

      ::operating_system::refresh_call_stack_modules();

   }


   int node::call_stack_frame_count()
   {

      return ::operating_system::CALL_STACK_FRAME_LIMIT;

   }


   int node::call_stack_capture(void ** ppaddress, int iCount)
   {

      ::critical_section_lock lock(call_stack_lock_of_platform());

      if (iCount > ::operating_system::CALL_STACK_FRAME_LIMIT)
      {

         iCount = ::operating_system::CALL_STACK_FRAME_LIMIT;

      }

      call_stack_initialize_symbols();

      return ::operating_system::capture_call_stack(ppaddress, iCount);

   }


   ::string node::call_stack_symbolize(void * const * ppaddress, int iCount)
   {

      ::critical_section_lock lock(call_stack_lock_of_platform());

      return ::call_stack_addresses_text(nullptr, ppaddress, iCount);

   }


   ::string node::call_stack_text()
   {

      ::critical_section_lock lock(call_stack_lock_of_platform());

      void * addressa[::operating_system::CALL_STACK_FRAME_LIMIT];

      auto iCaptured = call_stack_capture(addressa, call_stack_frame_count());

      return call_stack_symbolize(addressa, iCaptured);

   }


   // Not inlined: the caller it starts from is the return address of this very call.
   __attribute__((noinline)) ::string & node::get_call_stack(::string & str, const char * pszFormat, int iSkip, void * caller_address, int iFrameLimit)
   {

      void * addressa[::operating_system::CALL_STACK_FRAME_LIMIT];

      auto iCount = get_call_stack_frames(addressa, iSkip, caller_address ? caller_address : __builtin_return_address(0), iFrameLimit);

      return describe_call_stack_frames(str, pszFormat, addressa, iCount);

   }


   __attribute__((noinline)) int node::get_call_stack_frames(void ** ppaddress, int iSkip, void * caller_address, int iFrameLimit)
   {

      // Without a caller address the stack starts at the caller of this operation, so that
      // the skip counts the caller's frames only, however the capture itself is inlined.
      auto paddressFirst = caller_address ? caller_address : __builtin_return_address(0);

      ::critical_section_lock lock(call_stack_lock_of_platform());

      return ::call_stack_frames(ppaddress, iSkip, paddressFirst, iFrameLimit);

   }


   ::string & node::describe_call_stack_frames(::string & str, const char * pszFormat, void * const * ppaddress, int iCount)
   {

      ::critical_section_lock lock(call_stack_lock_of_platform());

      call_stack_initialize_symbols();

      str = ::call_stack_addresses_text(pszFormat, ppaddress, iCount);

      return str;

   }


   ::string node::error_code_description(const ::error_code & errorcode)
   {

      if (errorcode.m_iKind != e_error_code_errno)
      {

         return {};

      }

      return ::string(::strerror((int) errorcode.m_iValue));

   }


   void node::library_file_suffix(::string & strSuffix)
   {

#if defined(_WIN32)
      strSuffix = ".dll";
#else
      strSuffix = ".so";
#endif

   }


   void node::shell_execute(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrDirectory, int * piShowAndProcessId, bool bElevated)
   {

      int iShow = 0;

      if (piShowAndProcessId && *piShowAndProcessId == 1024)
      {

         iShow = 10;

      }
      else if (piShowAndProcessId && *piShowAndProcessId > 0)
      {

         iShow = 1;

      }

      auto iResult = ::operating_system::shell_execute(scopedstrProgram, scopedstrParameters, scopedstrDirectory, iShow, piShowAndProcessId, bElevated);

      if (iResult < 32)
      {

         ::throw_exception(::error_failed);

      }

   }


   void node::open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget)
   {

   }


   void node::open_internet_link_in_browser(const ::scoped_string & scopedstrLink, const ::scoped_string &, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget)
   {

      open_internet_link(scopedstrLink, scopedstrProfile, scopedstrTarget);

   }


   void node::shell_open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder)
   {

   }


   void node::shell_open_hook()
   {

   }


   bool node::node_hook_14()
   {

      return false;

   }


   bool node::node_hook_15()
   {

      return false;

   }


   void node::associate_installer_file_type(const ::scoped_string &)
   {

   }


   ::pointer < ::veru::exclusive > node::create_exclusive(long long iA, const ::scoped_string & scopedstrName, long long iB)
   {

      return {};

   }


   ::pointer < ::veru::exclusive > node::get_exclusive(long long iA, const ::scoped_string & scopedstrName, long long iB)
   {

      auto & pexclusive = m_mapexclusive[::string(scopedstrName)];

      if (!pexclusive)
      {

         pexclusive = create_exclusive(iA, scopedstrName, iB);

      }

      return pexclusive;

   }


   bool node::erase_exclusive(const ::scoped_string & scopedstrName)
   {

      ::string strName(scopedstrName);

      if (!m_mapexclusive.find_node(strName))
      {

         return false;

      }

      // The last entry's erasure clears the map completely.
      m_mapexclusive.erase_key(strName);

      return true;

   }


   void node::release_exclusives()
   {

      m_mapexclusive.clear();

   }


   bool node::exclusive_fails(long long iA, const ::scoped_string & scopedstrName, long long iB)
   {

      auto pexclusive = get_exclusive(iA, scopedstrName, iB);

      return pexclusive && pexclusive->exclusive_fails();

   }


   ::string node::identifier_text(const ::scoped_string & scopedstr)
   {

      ::string str(scopedstr);

      for (auto psz : { "-", "/", "\\" })
      {

         str.replace("_", psz);

      }

      return str;

   }


   ::string node::identifier_text_2(const ::scoped_string & scopedstr)
   {

      return identifier_text(scopedstr);

   }


   void node::add_registered_identifiers(const ::int_array & ia)
   {

      for (auto i : ia)
      {

         if (m_iaRegisteredIdentifier.find_first(i) < 0)
         {

            m_iaRegisteredIdentifier.add(i);

         }

      }

      on_registered_identifiers();

   }


   void node::on_registered_identifiers()
   {

   }


   long long node::key_command(long long, const ::function < bool(long long) > &)
   {

      return 0;

   }


   bool node::key_state(::user::enum_key, bool &)
   {

      return false;

   }


   bool node::is_remote_session()
   {

      return false;

   }


   ::string node::get_user_name()
   {

      return {};

   }


   double node::get_time_zone_offset()
   {

      return 0.0;

   }


   unsigned int node::get_system_color(int iIndex)
   {

      return 0;

   }


   bool node::component_check(const ::scoped_string & scopedstrComponent)
   {

      return false;

   }


   ::platform::node * system_node()
   {

      return __atomic_load_n(&g_pnodeSystem, __ATOMIC_ACQUIRE);

   }


   void set_system_node(::platform::node * pnode)
   {

      __atomic_store_n(&g_pnodeSystem, pnode, __ATOMIC_RELEASE);

   }


} // namespace platform
