#include "veru/platform/node.h"

#include "veru/exception/call_stack.h"
#include "veru/exception/error_code.h"
#include "veru/string/string.h"

#include <cstring>


namespace platform
{


   namespace
   {


      ::platform::node * g_pnodeSystem = nullptr;


   } // namespace


   node::~node() = default;


   ::string & node::get_call_stack(::string & str, const char * pszFormat, int iSkip, void * caller_address, int iFrameLimit)
   {

      str = ::call_stack_text(iFrameLimit);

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


   ::platform::node * system_node()
   {

      return __atomic_load_n(&g_pnodeSystem, __ATOMIC_ACQUIRE);

   }


   void set_system_node(::platform::node * pnode)
   {

      __atomic_store_n(&g_pnodeSystem, pnode, __ATOMIC_RELEASE);

   }


} // namespace platform
