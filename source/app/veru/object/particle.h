#pragma once


#include "veru/function/function_base_4.h"

#include <cstdarg>


class atom;
class topic;
class handler_context;
class tracer;
class trace_statement;
class mutex;
template < typename SIGNATURE > class function;
template < typename TYPE, typename ARG_TYPE > class list;
class block;
class memory;
class memory_file;
namespace file { class file; }
namespace platform { class application; }
namespace factory { class factory; }


// Trace levels of trace statements.
enum enum_trace_level : int
{
   e_trace_level_debug = 2,
   e_trace_level_information = 3,
   e_trace_level_warning = 4,
   e_trace_level_error = 5,
   e_trace_level_fatal = 6,
};


// Dispatch kinds of call_by_kind.
enum enum_call_kind : int
{
   e_call_kind_send = 1,
   e_call_kind_post = 2,
   e_call_kind_post_to_self = 17,
   e_call_kind_post_to_self_b = 18,
   e_call_kind_post_to_system_target = 257,
   e_call_kind_post_to_system_target_b = 258,
};


// Root of everything with a context: reaches the system's services on its own.
class particle :
   virtual public ::function_base_4 < ::topic *, ::handler_context * >
{
public:


   ::platform::application * m_pcontext = nullptr;
   ::pointer < ::mutex > m_pmutex;


   particle() = default;
   particle(const particle & particle);
   ~particle() override;


   void initialize(::particle * pparticleOwner) override;
   bool is_flag_0_set() override;
   void destroy() override;


   // The topic-handler call lands in handle_topic.
   void operator()(::topic * ptopic, ::handler_context * phandlercontext) override;


   virtual void on_notify(::particle * pparticle, long long iCode);
   virtual bool query_false_c();
   virtual ::particle * get_context();
   virtual void on_initialize(long long iA, long long iB, long long iC);
   virtual ::pointer < ::topic > create_topic(const ::atom & atom);
   virtual long long context_query(long long iA, long long iB, long long iC);
   virtual long long system_query(long long iA, long long iB, long long iC);
   virtual ::pointer < ::factory::factory > & component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation);
   virtual ::pointer < ::factory::factory > & factory(const ::scoped_string & scopedstrLibrary);
   virtual ::factory::factory * factory_map();
   virtual ::factory::factory * find_component_factory(const ::scoped_string & scopedstrComponent);
   virtual void on_hook_p();
   virtual long long & default_result(long long & iResult);
   virtual void set_flag_0x1000();
   virtual void on_hook_q(long long iKind);
   virtual bool query_true_p();
   virtual const char * type_name();
   virtual int trace_category();
   virtual int trace_category_of(::particle * pparticle);
   virtual ::tracer * tracer();
   virtual ::trace_statement create_trace_statement();
   virtual ::trace_statement prepare_trace_statement(::trace_statement && statement);
   virtual ::trace_statement trace_statement();
   virtual ::trace_statement trace_debug();
   virtual ::trace_statement trace_information();
   virtual ::trace_statement trace_warning();
   virtual ::trace_statement trace_error();
   virtual ::trace_statement trace_fatal();
   virtual void trace_format(int iLevel, const char * pszFormat, ...);
   virtual void trace_format_va(int iLevel, const char * pszFormat, va_list arguments);
   virtual void print_line_out(const ::scoped_string & scopedstr);
   virtual void print_out(const ::scoped_string & scopedstr);
   virtual int printf_line_out(const char * pszFormat, ...);
   virtual int printf_out(const char * pszFormat, ...);
   virtual void print_line(const ::scoped_string & scopedstr);
   virtual void print(const ::scoped_string & scopedstr);
   virtual int printf_line_err(const char * pszFormat, ...);
   virtual int printf_err(const char * pszFormat, ...);
   virtual void trace_debug_format(const char * pszFormat, ...);
   virtual void trace_information_format(const char * pszFormat, ...);
   virtual void trace_warning_format(const char * pszFormat, ...);
   virtual void trace_error_format(const char * pszFormat, ...);
   virtual void trace_fatal_format(const char * pszFormat, ...);
   virtual void raise_va(long long iA, long long iB, va_list * parguments);
   virtual void handle_topic(::topic * ptopic, ::handler_context * phandlercontext);
   virtual void handle_topic_b(::topic * ptopic, ::handler_context * phandlercontext);
   virtual void handle_topic_c(::topic * ptopic, ::handler_context * phandlercontext);
   virtual void raise(long long iA, long long iB, ...);
   virtual void route_topic(::topic * ptopic, ::handler_context * phandlercontext);
   virtual void route_topic_b(::topic * ptopic, ::handler_context * phandlercontext);
   virtual void route_topic_c(::topic * ptopic, ::handler_context * phandlercontext);
   virtual bool find_named_text(long long iA, const char * pszName, long long iC);
   virtual bool find_named_item(long long * piResult, const char * pszName, long long iC, long long iD);
   virtual void on_hook_r();
   virtual void on_hook_s();
   virtual void on_hook_t();
   virtual ::particle * get_delegate(long long iA, long long iB, long long iC);
   virtual long long delegate_call(long long iA, long long iB, long long iC);
   virtual long long get_zero_p();
   virtual bool query_false_d();
   virtual long long & forward_to_context(long long & iResult, long long iValue, int & iInOut, long long iValueB);
   virtual void post_to_context_task(const ::function < void() > & procedure);
   virtual void post_to_current_task(const ::function < void() > & procedure);
   virtual void post_to_system_target(const ::function < void() > & procedure);
   virtual void post_to_system_target_b(const ::function < void() > & procedure);
   virtual void post_to_self(const ::function < void() > & procedure);
   virtual void post_to_self_b(const ::function < void() > & procedure);
   virtual ::veru::time call_timeout();
   virtual void _send(const ::function < void() > & procedure, ::particle * pparticle, long long iParam);
   virtual void post(const ::function < void() > & procedure, ::particle * pparticle, long long iParam);
   virtual void call_by_kind(int iKind, const ::function < void() > & procedure);
   virtual void interface_only_p();
   virtual ::string type_text();
   virtual void kick_idle();
   virtual void run_procedures(::list < ::function < void() >, const ::function < void() > & > & listProcedure);
   virtual ::pointer < ::memory_file > create_memory_file_from(const ::block & block);
   virtual ::pointer < ::memory_file > create_memory_file_over(::memory * pmemory);
   virtual ::pointer < ::memory_file > create_memory_file();
   virtual ::pointer < ::memory_file > create_memory_file_copy(const ::memory & memory);
   virtual ::pointer < ::memory_file > read_memory_file(::file::file * pfile, long long iReserved = 0);


   // As trace_format_va, with a ready text.
   void trace_text(int iLevel, const ::scoped_string & scopedstr);


   // Printf-style trace statements for code without a particle at hand (levels 3 and 4).
   static void global_trace_information_format(const char * pszFormat, ...);
   static void global_trace_warning_format(const char * pszFormat, ...);
   static ::trace_statement global_trace_information();
   static ::trace_statement global_trace_warning();


};
