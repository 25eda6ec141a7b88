#include "veru/exception/exception.h"

#include "veru/exception/call_stack.h"
#include "veru/platform/held_services.h"
#include "veru/platform/node.h"
#include "veru/status/status_text.h"
#include "veru/task/current_task.h"


namespace
{


   // Exceptions built while another is being built on this thread (an allocation failing
   // inside the constructor throws no_memory) skip what allocates, so out of memory cannot recurse.
   thread_local int t_iExceptionConstruction = 0;


   class exception_construction_scope
   {
   public:


      bool m_bNested;


      exception_construction_scope() : m_bNested(t_iExceptionConstruction > 0) { t_iExceptionConstruction++; }
      ~exception_construction_scope() { t_iExceptionConstruction--; }


   };


   // Only on a task thread, with a system that gives a node. This function and the two
   // constructors are the frames CALL_STACK_CONSTRUCTOR_FRAMES counts: none may be inlined.
   __attribute__((noinline)) int capture_call_stack(void ** ppaddress, int iSkip, void * caller_address)
   {

      if (iSkip == CALL_STACK_NONE || !::current_task())
      {

         return 0;

      }

      // Held: the system's thread may let its node go while another thread raises.
      auto pnode = ::platform::held_system_node();

      if (!pnode)
      {

         return 0;

      }

      int iFramesToSkip = iSkip == CALL_STACK_DEFAULT_SKIP ? CALL_STACK_CONSTRUCTOR_FRAMES : iSkip;

      return pnode->get_call_stack_frames(ppaddress, iFramesToSkip, caller_address, -1);

   }


   // The constructor's format: a frame a line, "file(line) symbol".
   constexpr const char * CALL_STACK_FORMAT = "%f(%l) %s\n";


   ::string error_code_description(const ::error_code & errorcode)
   {

      if (auto pnode = ::platform::held_system_node())
      {

         return pnode->error_code_description(errorcode);

      }

      return ::platform::node().error_code_description(errorcode);

   }


} // namespace


exception::exception() = default;


__attribute__((noinline)) exception::exception(::e_status estatus, const ::error_code_array & errorcodea, const ::scoped_string & strMessage, const ::scoped_string & strDetails, int iSkip, void * caller_address) :
   m_estatus(estatus.failed() ? estatus : ::e_status(::error_exception))
{

   exception_construction_scope scope;

   if (!scope.m_bNested)
   {

      m_errorcodea = errorcodea;

      m_iCallStackFrameCount = capture_call_stack(m_paddressaCallStack, iSkip, caller_address);

   }

   m_bInitialized = true;

   m_bPending = false;

   m_bHandled = true;

   m_strMessage = ::string(strMessage);

   m_strDetails = ::string(strDetails);

}


__attribute__((noinline)) exception::exception(::e_status estatus, const ::scoped_string & strMessage, const ::scoped_string & strDetails, int iSkip, void * caller_address) :
   exception(estatus, ::error_code_array(), strMessage, strDetails, iSkip, nullptr)
{

   exception_construction_scope scope;

   if (!scope.m_bNested)
   {

      m_errorcodea.add({ e_error_code_generic, 0 });

   }

}


exception::exception(const exception & exception) :
   ::quantum(exception),
   ::subparticle(exception),
   ::function_base_4 < ::topic *, ::handler_context * >(exception),
   ::particle(exception),
   m_estatus(exception.m_estatus),
   m_bInitialized(exception.m_bInitialized),
   m_strCallStack(exception.m_strCallStack),
   m_iCallStackFrameCount(exception.m_iCallStackFrameCount),
   m_bPending(exception.m_bPending),
   m_bHandled(exception.m_bHandled),
   m_iMessageBoxKind(exception.m_iMessageBoxKind),
   m_strTitle(exception.m_strTitle),
   m_strMessage(exception.m_strMessage),
   m_strDetails(exception.m_strDetails),
   m_strNoteA(exception.m_strNoteA),
   m_strNoteB(exception.m_strNoteB),
   m_iNote(exception.m_iNote),
   m_errorcodea(exception.m_errorcodea)
{

   for (int i = 0; i < m_iCallStackFrameCount; i++)
   {

      m_paddressaCallStack[i] = exception.m_paddressaCallStack[i];

   }

}


exception::~exception() = default;


const ::string & exception::call_stack() const
{

   if (m_iCallStackFrameCount <= 0)
   {

      return m_strCallStack;

   }

   if (auto pnode = ::platform::system_node())
   {

      pnode->describe_call_stack_frames(m_strCallStack, CALL_STACK_FORMAT, m_paddressaCallStack, m_iCallStackFrameCount);

   }
   else
   {

      ::operating_system::initialize_call_stack_symbols();

      m_strCallStack = ::call_stack_addresses_text(CALL_STACK_FORMAT, m_paddressaCallStack, m_iCallStackFrameCount);

   }

   m_iCallStackFrameCount = 0;

   return m_strCallStack;

}


// A copy of the base class: subclasses without their own clone come back as a plain exception.
::pointer < ::subparticle > exception::clone()
{

   auto pexception = new ::exception(*this);

   pexception->m_countReference = 1;

   return ::pointer < ::subparticle >::adopt(pexception);

}


void exception::throw_copy() const
{

   throw *this;

}


::string exception::status_message() const
{

   return ::e_status_text(m_estatus) + "\n" + m_strMessage;

}


::string exception::kind_name() const
{

   return "Exception";

}


::string exception::error_code_text() const
{

   ::string str(m_strDetails);

   str += "\n";

   for (auto & errorcode : m_errorcodea)
   {

      auto strDescription = ::error_code_description(errorcode);

      str.append_format("errorcode: %lld %s", errorcode.m_iValue, strDescription.c_str());

      str += "\n";

   }

   str += "\n";

   str += call_stack();

   return str;

}


::e_status exception::failure_status() const
{

   return m_estatus.failed() ? m_estatus : ::e_status(::error_exception);

}
