#include "veru/object/particle.h"

#include "veru/atom/atom.h"
#include "veru/atom/type_name.h"
#include "veru/collection/list.h"
#include "veru/exception/interface_only.h"
#include "veru/factory/construct.h"
#include "veru/file/memory_file.h"
#include "veru/function/function.h"
#include "veru/handler/topic.h"
#include "veru/memory/memory.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/application.h"
#include "veru/platform/platform.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/trace_system.h"
#include "veru/veru/veru.h"

#include <cstdio>
#include <typeinfo>
#include <utility>


namespace
{


   ::platform::platform * platform_or_throw(const char * pszOperation)
   {

      if (!::process_platform)
      {

         ::string strMessage(pszOperation);

         strMessage += ": no platform";

         throw ::exception(::error_wrong_state, strMessage);

      }

      return ::process_platform;

   }


   // The calling thread's task traces for it; threads without one use the system's tracer.
   ::tracer * current_tracer()
   {

      if (auto ptask = ::current_task())
      {

         return ptask;

      }

      return ::system_tracer();

   }


   ::trace_statement leveled_statement(::trace_statement && statement, int iLevel)
   {

      statement.m_etracelevel = (::enum_trace_level) iLevel;

      return std::move(statement);

   }


   ::trace_statement global_statement(int iLevel)
   {

      ::trace_statement statement(current_tracer());

      return leveled_statement(std::move(statement), iLevel);

   }


   void global_trace_va(int iLevel, const char * pszFormat, va_list arguments)
   {

      auto statement = global_statement(iLevel);

      statement.print_format_arguments(pszFormat, arguments);

   }


   int vprint_to(FILE * pfile, const char * pszFormat, va_list arguments, bool bLine)
   {

      int iCount;

      if (bLine)
      {

         ::string strFormat(pszFormat);

         strFormat += "\n";

         iCount = ::vfprintf(pfile, strFormat.c_str(), arguments);

      }
      else
      {

         iCount = ::vfprintf(pfile, pszFormat, arguments);

      }

      ::fflush(pfile);

      return iCount;

   }


   void print_text(FILE * pfile, const ::scoped_string & scopedstr, bool bLine)
   {

      ::string str(scopedstr);

      if (bLine)
      {

         str += "\n";

      }

      ::fprintf(pfile, "%s", str.c_str());

      ::fflush(pfile);

   }


} // namespace


particle::particle(const particle & particle) :
   ::quantum(particle),
   ::subparticle(particle),
   ::function_base_4 < ::topic *, ::handler_context * >(particle),
   m_pcontext(particle.m_pcontext),
   m_pmutex(particle.m_pmutex)
{

}


particle::~particle() = default;


void particle::initialize(::particle * pparticleOwner)
{

   if (!m_pcontext && ::is_set(pparticleOwner))
   {

      m_pcontext = pparticleOwner->m_pcontext;

   }

   if (!m_pcontext)
   {

      return;

   }

   if (has_flag(e_flag_initialized))
   {

      return;

   }

   set_flag(e_flag_initialized);

   on_initialize(0, 0, 0);

}


bool particle::is_flag_0_set()
{

   return has_flag(e_flag_success);

}


void particle::destroy()
{

   if (has_flag(e_flag_do_not_free))
   {

      return;

   }

   delete this;

}


void particle::operator()(::topic * ptopic, ::handler_context * phandlercontext)
{

   handle_topic(ptopic, phandlercontext);

}


void particle::on_notify(::particle * pparticle, long long iCode)
{

}


bool particle::query_false_c()
{

   return false;

}


::particle * particle::get_context()
{

   if (!m_pcontext)
   {

      return nullptr;

   }

   return m_pcontext;

}


void particle::on_initialize(long long iA, long long iB, long long iC)
{

}


::pointer < ::topic > particle::create_topic(const ::atom & atom)
{

   return ::pointer < ::topic >::initialize_new(this, new ::topic(atom));

}


long long particle::context_query(long long iA, long long iB, long long iC)
{

   auto pparticleContext = get_context();

   // An application is its own context: the chain ends there.
   if (!pparticleContext || pparticleContext == this || !pparticleContext->m_pcontext)
   {

      return 0;

   }

   return pparticleContext->context_query((long long) pparticleContext, iB, iC);

}


long long particle::system_query(long long iA, long long iB, long long iC)
{

   // No system object exists yet to forward to.
   return 0;

}


::pointer < ::factory::factory > & particle::component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation)
{

   return platform_or_throw("component_factory")->component_factory(scopedstrComponent, scopedstrImplementation);

}


::pointer < ::factory::factory > & particle::factory(const ::scoped_string & scopedstrLibrary)
{

   return platform_or_throw("factory")->factory(scopedstrLibrary);

}


::factory::factory * particle::factory_map()
{

   return ::factory::process_factory();

}


::factory::factory * particle::find_component_factory(const ::scoped_string & scopedstrComponent)
{

   if (!::process_platform)
   {

      return nullptr;

   }

   return ::process_platform->find_component_factory(scopedstrComponent);

}


void particle::on_hook_p()
{

}


long long & particle::default_result(long long & iResult)
{

   iResult = 1;

   return iResult;

}


void particle::set_flag_0x1000()
{

   set_flag(e_flag_finishing);

}


void particle::on_hook_q(long long iKind)
{

}


bool particle::query_true_p()
{

   return true;

}


const char * particle::type_name()
{

   return ::demangled_type_name(typeid(*this));

}


int particle::trace_category()
{

   return 0;

}


int particle::trace_category_of(::particle * pparticle)
{

   return ::is_set(pparticle) ? pparticle->trace_category() : 0;

}


::tracer * particle::tracer()
{

   return current_tracer();

}


::trace_statement particle::create_trace_statement()
{

   ::trace_statement statement(tracer());

   return prepare_trace_statement(std::move(statement));

}


::trace_statement particle::prepare_trace_statement(::trace_statement && statement)
{

   return std::move(statement);

}


::trace_statement particle::trace_statement()
{

   auto statement = create_trace_statement();

   statement.m_pparticleSource = this;

   return statement;

}


::trace_statement particle::trace_debug()
{

   return leveled_statement(trace_statement(), e_trace_level_debug);

}


::trace_statement particle::trace_information()
{

   return leveled_statement(trace_statement(), e_trace_level_information);

}


::trace_statement particle::trace_warning()
{

   return leveled_statement(trace_statement(), e_trace_level_warning);

}


::trace_statement particle::trace_error()
{

   return leveled_statement(trace_statement(), e_trace_level_error);

}


::trace_statement particle::trace_fatal()
{

   return leveled_statement(trace_statement(), e_trace_level_fatal);

}


void particle::trace_format(int iLevel, const char * pszFormat, ...)
{

   va_list arguments;

   va_start(arguments, pszFormat);

   trace_format_va(iLevel, pszFormat, arguments);

   va_end(arguments);

}


void particle::trace_format_va(int iLevel, const char * pszFormat, va_list arguments)
{

   auto statement = leveled_statement(trace_statement(), iLevel);

   statement.m_iCategory = trace_category();

   statement.print_format_arguments(pszFormat, arguments);

}


void particle::print_line_out(const ::scoped_string & scopedstr)
{

   print_text(stdout, scopedstr, true);

}


void particle::print_out(const ::scoped_string & scopedstr)
{

   auto iLength = scopedstr.length();

   if (iLength > 0)
   {

      ::fwrite(scopedstr.m_begin, 1, (size_t) iLength, stdout);

   }

   ::fflush(stdout);

}


int particle::printf_line_out(const char * pszFormat, ...)
{

   va_list arguments;

   va_start(arguments, pszFormat);

   auto iCount = vprint_to(stdout, pszFormat, arguments, true);

   va_end(arguments);

   return iCount;

}


int particle::printf_out(const char * pszFormat, ...)
{

   va_list arguments;

   va_start(arguments, pszFormat);

   auto iCount = vprint_to(stdout, pszFormat, arguments, false);

   va_end(arguments);

   return iCount;

}


void particle::print_line(const ::scoped_string & scopedstr)
{

   print_text(stdout, scopedstr, true);

}


void particle::print(const ::scoped_string & scopedstr)
{

   print_text(stdout, scopedstr, false);

}


int particle::printf_line_err(const char * pszFormat, ...)
{

   va_list arguments;

   va_start(arguments, pszFormat);

   auto iCount = vprint_to(stderr, pszFormat, arguments, true);

   va_end(arguments);

   return iCount;

}


int particle::printf_err(const char * pszFormat, ...)
{

   va_list arguments;

   va_start(arguments, pszFormat);

   auto iCount = vprint_to(stderr, pszFormat, arguments, false);

   va_end(arguments);

   return iCount;

}


#define PARTICLE_TRACE_LEVEL_FORMAT(NAME, LEVEL) \
void particle::NAME(const char * pszFormat, ...) \
{ \
   va_list arguments; \
   va_start(arguments, pszFormat); \
   trace_format_va(LEVEL, pszFormat, arguments); \
   va_end(arguments); \
}


PARTICLE_TRACE_LEVEL_FORMAT(trace_debug_format, e_trace_level_debug)
PARTICLE_TRACE_LEVEL_FORMAT(trace_information_format, e_trace_level_information)
PARTICLE_TRACE_LEVEL_FORMAT(trace_warning_format, e_trace_level_warning)
PARTICLE_TRACE_LEVEL_FORMAT(trace_error_format, e_trace_level_error)
PARTICLE_TRACE_LEVEL_FORMAT(trace_fatal_format, e_trace_level_fatal)


void particle::raise_va(long long iA, long long iB, va_list * parguments)
{

   throw "what?!?!?!";

}


void particle::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
{

}


void particle::handle_topic_b(::topic * ptopic, ::handler_context * phandlercontext)
{

}


void particle::handle_topic_c(::topic * ptopic, ::handler_context * phandlercontext)
{

}


void particle::raise(long long iA, long long iB, ...)
{

   va_list arguments;

   va_start(arguments, iB);

   try
   {

      raise_va(iA, iB, &arguments);

   }
   catch (...)
   {

      va_end(arguments);

      throw;

   }

   va_end(arguments);

}


void particle::route_topic(::topic * ptopic, ::handler_context * phandlercontext)
{

   handle_topic(ptopic, phandlercontext);

}


void particle::route_topic_b(::topic * ptopic, ::handler_context * phandlercontext)
{

   handle_topic_b(ptopic, phandlercontext);

}


void particle::route_topic_c(::topic * ptopic, ::handler_context * phandlercontext)
{

   handle_topic_c(ptopic, phandlercontext);

}


bool particle::find_named_text(long long iA, const char * pszName, long long iC)
{

   return false;

}


bool particle::find_named_item(long long * piResult, const char * pszName, long long iC, long long iD)
{

   return false;

}


void particle::on_hook_r()
{

}


void particle::on_hook_s()
{

}


void particle::on_hook_t()
{

}


::particle * particle::get_delegate(long long iA, long long iB, long long iC)
{

   return nullptr;

}


long long particle::delegate_call(long long iA, long long iB, long long iC)
{

   auto pparticleDelegate = get_delegate(iA, iB, iC);

   if (::is_null(pparticleDelegate) || pparticleDelegate == this)
   {

      return 0;

   }

   return pparticleDelegate->delegate_call(iA, iB, iC);

}


long long particle::get_zero_p()
{

   return 0;

}


bool particle::query_false_d()
{

   return false;

}


long long & particle::forward_to_context(long long & iResult, long long iValue, int & iInOut, long long iValueB)
{

   auto pparticleContext = get_context();

   if (!pparticleContext || pparticleContext == this)
   {

      return iResult;

   }

   int iCopy = iInOut;

   return pparticleContext->forward_to_context(iResult, iValue, iCopy, iValueB);

}


void particle::post_to_context_task(const ::function < void() > & procedure)
{

   auto pparticleContext = get_context();

   if (!pparticleContext || !pparticleContext->m_pcontext)
   {

      throw ::exception(::error_wrong_state, "post_to_context_task: the particle has no context task");

   }

   if (!procedure.is_set())
   {

      return;

   }

   pparticleContext->get_context()->call_by_kind(e_call_kind_post, procedure);

}


void particle::post_to_current_task(const ::function < void() > & procedure)
{

   auto ptask = ::current_task();

   if (!ptask)
   {

      throw ::exception(::error_wrong_state, "post_to_current_task: the calling thread has no task");

   }

   if (!procedure.is_set())
   {

      return;

   }

   ptask->call_by_kind(e_call_kind_post, procedure);

}


void particle::post_to_system_target(const ::function < void() > & procedure)
{

   // The system object that names the target task is built by a later step.
   throw ::exception(::error_wrong_state, "post_to_system_target: no system");

}


void particle::post_to_system_target_b(const ::function < void() > & procedure)
{

   throw ::exception(::error_wrong_state, "post_to_system_target_b: no system");

}


void particle::post_to_self(const ::function < void() > & procedure)
{

   if (!procedure.is_set())
   {

      return;

   }

   call_by_kind(e_call_kind_post_to_system_target, procedure);

}


void particle::post_to_self_b(const ::function < void() > & procedure)
{

   if (!procedure.is_set())
   {

      return;

   }

   call_by_kind(e_call_kind_post_to_system_target_b, procedure);

}


::veru::time particle::call_timeout()
{

   return { 15, 0 };

}


void particle::_send(const ::function < void() > & procedure, ::particle * pparticle, long long iParam)
{

   auto pparticleContext = get_context();

   // Without a context there is nobody to run the procedure: say so instead of crashing.
   if (!pparticleContext || pparticleContext == this)
   {

      throw ::exception(::error_wrong_state, "_send: the particle has no context to send to");

   }

   pparticleContext->_send(procedure, pparticleContext, iParam);

}


void particle::post(const ::function < void() > & procedure, ::particle * pparticle, long long iParam)
{

   auto pparticleContext = get_context();

   if (!pparticleContext || pparticleContext == this)
   {

      throw ::exception(::error_wrong_state, "post: the particle has no context to post to");

   }

   pparticleContext->post(procedure, pparticleContext, iParam);

}


void particle::call_by_kind(int iKind, const ::function < void() > & procedure)
{

   switch (iKind)
   {
   case e_call_kind_send:
      _send(procedure, nullptr, 0);
      return;
   case e_call_kind_post_to_self:
      post_to_self(procedure);
      return;
   case e_call_kind_post_to_self_b:
      post_to_self_b(procedure);
      return;
   case e_call_kind_post_to_system_target:
      post_to_system_target(procedure);
      return;
   case e_call_kind_post_to_system_target_b:
      post_to_system_target_b(procedure);
      return;
   default:
      post(procedure, nullptr, 0);
      return;
   }

}


void particle::interface_only_p()
{

   throw ::interface_only();

}


::string particle::type_text()
{

   return ::atom(this).as_string();

}


void particle::kick_idle()
{

}


void particle::run_procedures(::list < ::function < void() > > & listProcedure)
{

   ::synchronous_lock synchronouslock(m_pmutex.m_pparticle);

   synchronouslock.lock();

   ::function < void() > procedure;

   while (listProcedure.pick_head(procedure))
   {

      // Never held while a procedure runs: it may post more to this list.
      synchronouslock.unlock_if_locked();

      procedure();

      procedure.m_pbase.release();

      synchronouslock.lock();

   }

}


::pointer < ::memory_file > particle::create_memory_file_from(const ::block & block)
{

   auto pmemory = ::pointer < ::memory >::adopt(new ::memory(block));

   return ::pointer < ::memory_file >::adopt(new ::memory_file(pmemory));

}


::pointer < ::memory_file > particle::create_memory_file_over(::memory * pmemory)
{

   return ::pointer < ::memory_file >::adopt(new ::memory_file(pmemory));

}


::pointer < ::memory_file > particle::create_memory_file()
{

   return ::pointer < ::memory_file >::initialize_new(this, new ::memory_file);

}


::pointer < ::memory_file > particle::create_memory_file_copy(const ::memory & memory)
{

   auto pmemory = ::pointer < ::memory >::adopt(new ::memory(memory));

   return ::pointer < ::memory_file >::adopt(new ::memory_file(pmemory));

}


::pointer < ::memory_file > particle::read_memory_file(::file::file * pfile, long long iReserved)
{

   auto pmemoryfile = create_memory_file();

   auto iLeft = pfile->remaining_size();

   pmemoryfile->set_size(iLeft);

   auto iRead = pfile->read(pmemoryfile->data_begin(), iLeft);

   if (iRead != pmemoryfile->get_size())
   {

      throw ::exception(::error_failed, "Read bytes less than recorded left bytes");

   }

   return pmemoryfile;

}


void particle::trace_text(int iLevel, const ::scoped_string & scopedstr)
{

   auto statement = leveled_statement(trace_statement(), iLevel);

   statement.m_iCategory = trace_category();

   statement.write_range(scopedstr.m_begin, scopedstr.m_end);

}


void particle::global_trace_information_format(const char * pszFormat, ...)
{

   va_list arguments;

   va_start(arguments, pszFormat);

   global_trace_va(e_trace_level_information, pszFormat, arguments);

   va_end(arguments);

}


void particle::global_trace_warning_format(const char * pszFormat, ...)
{

   va_list arguments;

   va_start(arguments, pszFormat);

   global_trace_va(e_trace_level_warning, pszFormat, arguments);

   va_end(arguments);

}


::trace_statement particle::global_trace_information()
{

   return global_statement(e_trace_level_information);

}


::trace_statement particle::global_trace_warning()
{

   return global_statement(e_trace_level_warning);

}
