#pragma once
#include "veru/matter/property_object.h"
#include "veru/collection/comparable_array.h"
#include "veru/function/procedure_array.h"
template < typename TYPE > class pointer_array;
class exception;
struct critical_section;
// The general framework object: a parent, children it keeps alive and finishes first,
// procedures run at finalization and particles told when it goes away.
class object :
   virtual public ::property_object
{
public:
   ::pointer < ::object > m_pobjectParent;
   ::pointer < ::pointer_array < ::particle > > m_pparticleaChildren;
   ::procedure_array m_procedureaFinalization;
   ::comparable_array < ::particle * > m_particleaLinked;
   void * m_pContextOwner = nullptr;
   // The object's lock (re-entrant): guards the children and the linked particles.
   ::critical_section * m_pcriticalsection = nullptr;
   object();
   ~object() override;
   virtual void add_child(::object * pobjectChild);
   virtual void erase_child(::object * pobjectChild, ::object * pobjectNewParent);
   virtual void transfer_children(::object * pobjectGiver);
   virtual bool is_ancestor(::object * pobjectCandidate);
   virtual bool has_message_queue();
   virtual bool set_finish();
   virtual void on_finish_hook();
   virtual bool wait_children_finished();
   virtual void object_hook();
   virtual void rethrow_if_pending(::exception * pexception);
   virtual ::string task_name();
   virtual void ensure_id();
   virtual ::atom default_id();
   virtual bool has_child(::particle * pparticle);
   ::collection::count child_count();
   void initialize(::particle * pparticleOwner) override;
   long long finalize() override;
   void handle_exception(::exception & exception) override;
   void destroy_if_finishing(::particle * pparticle) override;
   ::property_object * property_parent() override;
   void on_notify(::particle * pparticle, long long iCode) override;
   void set_flag_0x1000() override;
   ::string type_text() override;
   void lock_object();
   void unlock_object();
};
