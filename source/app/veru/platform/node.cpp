#include "veru/platform/node.h"

#include "veru/exception/call_stack.h"
#include "veru/exception/error_code.h"
#include "veru/exception/throw_exception.h"
#include "veru/operating_system/shell_execute.h"
#include "veru/string/string.h"

#include <cstring>


namespace platform
{


   namespace
   {


      ::platform::node * g_pnodeSystem = nullptr;


   } // namespace


   node::~node() = default;


   // Not inlined: the caller it starts from is the return address of this very call.
   __attribute__((noinline)) ::string & node::get_call_stack(::string & str, const char * pszFormat, int iSkip, void * caller_address, int iFrameLimit)
   {

      // Without a caller address the stack starts at the caller of this operation, so that
      // the skip counts the caller's frames only, however the capture itself is inlined.
      auto paddressFirst = caller_address ? caller_address : __builtin_return_address(0);

      str = ::call_stack_text(pszFormat, iSkip, paddressFirst, iFrameLimit);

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


   void node::shell_open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder)
   {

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


   ::string node::nano_component_implementation(const ::scoped_string & scopedstrComponent)
   {

      return {};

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
