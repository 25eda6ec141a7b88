#pragma once
#include "veru/matter/property_object.h"
#include "veru/handler/handler_context.h"
#include "veru/collection/comparable_array.h"
#include "veru/function/procedure_array.h"
template < typename TYPE > class pointer_array;
class exception;
class extended_topic;
class text_holder;
class manual_reset_happening;
class object_queue_map;
class procedure_table;
class task;
class task_start_attributes;
struct critical_section;
namespace parallelization { class queue; }
// The general framework object: a parent, children it keeps alive and finishes first,
// procedures run at finalization and particles told when it goes away.
// Any object can be the context of its own subscriptions.
class object :
   virtual public ::property_object,
   virtual public ::handler_context
{
public:
   ::pointer < ::object > m_pobjectParent;
   ::pointer < ::pointer_array < ::particle > > m_pparticleaChildren;
   ::procedure_array m_procedureaFinalization;
   ::comparable_array < ::particle * > m_particleaLinked;
   void * m_pContextOwner = nullptr;
   ::procedure_table * m_pproceduretable = nullptr;
   ::pointer < ::object_queue_map > m_pqueuemap;
   // The object's lock (re-entrant): guards the children and the linked particles.
   ::critical_section * m_pcriticalsection = nullptr;
   object();
   ~object() override;
   virtual long long increment_reference_count();
   virtual long long decrement_reference_count();
   // Destroys the object when the count reaches 0.
   virtual long long release();
   virtual void add_child(::object * pobjectChild);
   virtual void erase_child(::object * pobjectChild, ::object * pobjectNewParent);
   virtual void transfer_children(::object * pobjectGiver);
   virtual bool is_ancestor(::object * pobjectCandidate);
   virtual bool has_message_queue();
   virtual bool set_finish();
   virtual void on_finish_hook();
   virtual bool wait_children_finished();
   virtual void object_hook();
   // The last exit status asks the system to finish.
   virtual void on_exit_status(::exception * pexception, long long iA, long long iB);
   virtual void rethrow_if_pending(::exception * pexception);
   virtual ::string task_name();
   virtual void ensure_id();
   virtual ::atom default_id();
   virtual bool has_child(::particle * pparticle);
   // Adds the task to the children.
   virtual void add_task(::task * ptask);

   // Procedures by atom, branching onto new tasks, sleeping and named queues.
   virtual void add_procedure(const ::atom & atom, const ::function < void() > & procedure);
   virtual void add_procedures_from(const ::atom & atom, ::object * pobject);
   virtual ::procedure_array procedures(const ::atom & atom);
   virtual void call_procedure(const ::function < void() > & procedure);
   // A throwing procedure does not stop the ones after it.
   virtual void call_procedures(const ::atom & atom);
   virtual void post_procedures(const ::atom & atom);
   virtual void send_procedures(const ::atom & atom);
   // On a task's thread the task's wake happening cuts it short; elsewhere it sleeps in steps of at most 100 ms.
   virtual ::e_status interruptible_sleep(const ::veru::time & time);
   virtual bool is_finishing();
   virtual ::e_status branch_send(const ::function < void() > & procedure, ::manual_reset_happening * phappening);
   virtual void information_text(const ::string & str);
   // The context's text item of the atom; none without a context.
   virtual ::text_holder & text_of(::text_holder & textholder, const ::atom & atom);
   // A topic with a value and references for the id, initialized with this object.
   virtual ::pointer < ::extended_topic > create_extended_topic(const ::atom & atom);
   virtual ::pointer < ::parallelization::queue > & get_queue(::pointer < ::parallelization::queue > & pqueue, const ::atom & atom);
   virtual ::pointer < ::task > & branch(::pointer < ::task > & ptask, const ::function < void() > & procedure, bool bFlag, int iStartMode, const ::task_start_attributes & attributes);
   virtual ::pointer < ::task > & branch_synchronously(::pointer < ::task > & ptask, const ::function < void() > & procedure, bool bFlag, int iStartMode);
   // Run here: the procedure runs at once and the result stays null.
   virtual ::pointer < ::task > & run_or_branch(::pointer < ::task > & ptask, bool bRunHere, const ::function < void() > & procedure);
   // One step of the sleep without a task.
   virtual void sleep_step(const ::veru::time & time);

   ::pointer < ::task > & branch(const ::function < void() > & procedure, ::pointer < ::task > & ptask);

   // Starts a task for the procedure unless the member still holds one; the member is
   // cleared, under this object's lock, once the procedure has run. Only a member of this
   // object may hold the task: the new thread keeps the object, and so the member, alive.
   template < typename OBJECT >
   void defer_branch(::pointer < ::task > OBJECT::* pmember, const ::function < void() > & procedure)
   {
      _defer_branch(dynamic_cast < OBJECT * >(this)->*pmember, procedure);
   }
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
protected:
   void _defer_branch(::pointer < ::task > & ptask, const ::function < void() > & procedure);
};
