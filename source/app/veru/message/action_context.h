#pragma once


#include "veru/object/particle.h"


// Bits of action_context::m_uFlags with a meaning of their own.
enum enum_action_context : unsigned long long
{
   // A change that a command passes on to the element that shows it.
   e_action_context_passed_to_target = 0x400ull,
   // A change the program makes itself; change callbacks stay quiet.
   e_action_context_program = 0x800ull,
   // A value read back from a data store; stores never write it back.
   e_action_context_loaded_from_store = 0x80000ull,
   // A change the user made; change callbacks report it.
   e_action_context_user = 0x100000ull,
};


// An object that can name the source of an action when the action carries none.
class source_provider :
   virtual public ::particle
{
public:


   virtual ::particle * provide_source();


};


// Where an action comes from; travels with messages, property changes and signals.
class action_context
{
public:


   unsigned long long m_uFlags = 0;
   ::pointer < ::particle > m_pparticleCarried;
   ::pointer < ::source_provider > m_psourceprovider;
   ::pointer < ::particle > m_pparticleSource;


   action_context() = default;
   // A copy is a new action of the same kind: it carries the object but names no source yet.
   action_context(const action_context & actioncontext);
   virtual ~action_context();


   // Keeps this context's own source.
   action_context & operator = (const action_context & actioncontext);


   virtual ::particle * get_source() const;


   // A copy for passing a change on to a command's target element.
   action_context passed_to_target() const;


};
