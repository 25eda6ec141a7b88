#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/object/object.h"


struct critical_section;
class action_context;
class atom;
namespace handler { class signal; }


// Owns one signal per id, made on first request; a topic reaching it fires that signal.
class manager :
   virtual public ::object
{
public:


   using subscriber_function = ::function < void(::topic *, ::handler_context *) >;


   // Null until the first signal is requested.
   ::pointer < ::pointer_array < ::handler::signal > > m_psignala;


   manager();
   ~manager() override;


   virtual ::handler::signal * get_signal(const ::atom & atom, const ::action_context & actioncontext);
   virtual ::handler::signal * get_signal_default(const ::atom & atom);
   virtual void erase_subscriber(::particle * pparticle);
   virtual void erase_function_subscriber(const subscriber_function & function);
   virtual void signal(const ::atom & atom, const ::action_context & actioncontext);
   virtual void signal_default(const ::atom & atom);
   virtual void release_signals();

   void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
   long long finalize() override;


protected:


   ::critical_section * m_pcriticalsectionManager = nullptr;


};
