#pragma once


#include "veru/atom/atom.h"
#include "veru/object/particle.h"


class payload;
class channel;
class task;


// A callable that hands a procedure to some thread for execution.
using matter_poster = ::function < void(const ::function < void() > &) >;
// A callable that computes a value where the poster delivers it.
using matter_getter = ::function < ::payload() >;


// The part of substance every framework class carries once: an identifier,
// the task/channel views and two synchronous cross-thread calls.
class matter :
   virtual public ::particle
{
public:


   // Copied from the context's matter by objects; nothing here reads it.
   void * m_pWord = nullptr;
   ::atom m_id;


   matter();
   ~matter() override;


   virtual void on_matter_hook();
   virtual void on_element_hook(long long iA, long long iB, long long iC);
   virtual bool is_not_running();
   virtual void * context_word();
   virtual bool matter_query_false();
   virtual ::channel * as_channel();
   virtual bool matter_query_true();
   virtual ::task * get_task();
   virtual const char * task_name_c_str();
   virtual void destroy_if_finishing(::particle * pparticle);
   virtual void finalize_if_flagged();
   virtual void on_set_finish();
   // False when the getter's time-out passes first; result is then left as it is.
   virtual bool __get_posted_payload_synchronously(const ::matter_poster & poster, const ::matter_getter & getter, ::payload & payload);
   // Throws only when the wait times out; answers the status the procedure left.
   virtual ::e_status __send_procedure(const ::matter_poster & poster, const ::function < void() > & procedure);
   virtual void set_finishing();
   virtual void trace_status_message();
   virtual void on_matter_hook_2();
   virtual bool lookup_named_text(long long iA, const char * pszName, long long iC);
   virtual bool lookup_named_item(long long * piResult, const ::string & strName, long long iC, long long iD);
   virtual ::string class_short_name();


   void set_flag_0x1000() override;
   bool find_named_text(long long iA, const char * pszName, long long iC) override;
   bool find_named_item(long long * piResult, const char * pszName, long long iC, long long iD) override;


};


// The text after the last ':' of a class name, scanning from its second-to-last character.
::string short_class_name(const ::scoped_string & scopedstrClassName);
