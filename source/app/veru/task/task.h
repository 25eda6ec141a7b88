#pragma once


#include "veru/atom/atom.h"
#include "veru/collection/comparable_array.h"
#include "veru/collection/list.h"
#include "veru/collection/pointer_array.h"
#include "veru/handler/handler.h"
#include "veru/object/function.h"
#include "veru/object/object.h"
#include "veru/object/shared_word.h"
#include "veru/property/property_container.h"
#include "veru/string/string.h"
#include "veru/synchronization/synchronization_array.h"
#include "veru/task/implementable.h"
#include "veru/task/procedure_list.h"
#include "veru/trace/source.h"
#include "veru/trace/tracer.h"


class exception;
class exception_translator;
class happening;
class manual_reset_happening;
class task_start_attributes;
class waiting_call_base;
namespace parallelization { class counter; }


using procedure = ::function < void() >;


// Bits of m_eflagTask.
enum enum_task_flag : unsigned long long
{
   e_task_flag_inherited = 0x1ull,
   e_task_flag_initial = 0x2ull,
   e_task_flag_has_message_loop = 0x8ull,
   e_task_flag_in_message_pump = 0x100ull,
   e_task_flag_keep_looping = 0x200ull,
};


// Flag-word bits of the object model that a task sets and tests.
enum enum_task_quantum_flag : unsigned long long
{
   e_flag_running = 0x100ull,
   e_flag_creating_thread = 0x8000ull,
};


// Happening codes posted to a task.
enum enum_happening : int
{
   e_happening_none = 0,
   e_happening_finish = 2,
};


// The framework's unit of work that owns an operating-system thread; every
// thread the framework's own code starts is a task, started here.
class task :
   virtual public ::object,
   public ::veru::implementable,
   virtual public ::handler::handler,
   public ::tracer,
   public ::source,
   public ::data::property_container
{
public:


   // The thread's identity and loop flags, read by other threads (posts, finishing, waits).
   ::shared_word < unsigned long long > m_eflagTask = e_task_flag_initial;
   unsigned long long m_uAffinityMask = 0;
   ::pointer < ::exception_translator > m_pexceptiontranslator;
   ::veru::time m_timeLoopWait{ 1, 0 };
   ::synchronization_array m_synchronizationarray;
   ::shared_word < long long > m_iThreadSerial = 0;
   ::shared_word < void * > m_hThread = nullptr;
   ::shared_word < unsigned long long > m_uThreadId = 0;
   ::string m_strThreadName;
   ::string m_strTaskName;
   ::pointer < ::particle > m_pparticleAttached;
   ::pointer_array < ::particle > m_particlea;
   ::pointer < ::manual_reset_happening > m_phappeningInitialization;
   ::procedure m_procedure;
   ::pointer < ::happening > m_phappeningWake;
   ::pointer < ::happening > m_phappeningFinalized;
   ::comparable_array < int > m_ehappeninga;
   ::parallelization::counter * m_pcounter = nullptr;
   ::procedure_list m_procedurea;
   ::procedure_list m_procedurelist;
   ::pointer < ::particle > m_pparticleHeld;
   ::veru::time m_timeStamp;
   ::veru::time m_timeTimeOut;
   ::comparable_eq_list < ::waiting_call_base * > m_waitingcalllist;
   bool m_bSynchronizationInitialized = false;
   bool m_bCreateThreadFailed = false;


   task();
   ~task() override;


   virtual void set_thread_affinity_mask();
   virtual void register_thread();
   virtual void unregister_thread();
   virtual bool has_queued_work();
   virtual bool take_posted_procedure();
   virtual int pop_happening();
   virtual ::pointer < ::particle > attached_particle();
   virtual ::pointer < ::particle > & set_attached_particle(::particle * pparticle);
   virtual bool is_current_task();
   virtual bool set_thread_name(const ::string & strName);
   virtual ::pointer < ::particle > held_particle();
   virtual void run_posted_procedures();
   virtual void on_before_create_thread();
   virtual bool compose_task_name(::string & strName);
   virtual void post_happening(int iHappening);
   virtual bool on_happening(int iHappening);
   virtual void init_thread();
   virtual void thread_proc();
   virtual void term_thread();
   virtual void notify_thread_started();
   virtual bool peek_message(void * pmessage, void * hwnd, unsigned int uFilterMin, unsigned int uFilterMax, unsigned int uRemove);
   virtual void defer_set_parent();
   virtual void create_thread(bool bNoWait, const ::task_start_attributes & attributes);
   virtual void create_thread_synchronously(const ::task_start_attributes & attributes);
   virtual bool iterate_for(const ::veru::time & time);
   void on_set_finish() override;
   virtual void post_empty_message();
   virtual void main();
   virtual void run_loop();
   virtual bool wait_and_iterate(const ::veru::time & time);
   virtual bool wait_for_synchronization(const ::veru::time & time);
   virtual bool task_iteration();
   virtual bool pump_available_messages();
   virtual void wait_for_child_tasks();
   virtual void synchronous_procedure(bool bSynchronous, const ::procedure & procedure, const ::veru::time & timeTimeout);

   virtual void post_procedure(const ::procedure & procedure);
   virtual bool is_current_thread();
   virtual bool has_running_thread();
   virtual ::string get_task_name();
   bool set_finish() override;
   virtual void request_finish();
   virtual bool task_get_run();
   bool is_not_running() override;
   void add_task(::task * ptask) override;
   virtual void initialize_synchronization();
   // The factory's translator for the thread (the platform's), else the base one.
   virtual ::pointer < ::exception_translator > create_exception_translator();
   virtual void trace_thread_start();
   // Shows the exception in a message box realized through the task's context.
   virtual void show_exception_message_box(const ::exception & exception, const ::scoped_string & scopedstrText);

   void _send(const ::procedure & procedure, ::particle * pparticle, long long iParam) override;
   void post(const ::procedure & procedure, ::particle * pparticle, long long iParam) override;
   void kick_idle() override;
   bool run() override;
   long long finalize() override;
   bool has_requests() override;
   // A child asked to finish by its parent is asked as request_finish does.
   void set_flag_0x1000() override;
   bool is_finishing() override;
   ::task * get_task() override;
   const char * task_name_c_str() override;
   ::string task_name() override;

   // The object model's waits run a loop pass between slices and stop with the task.
   virtual void handle_pending_work();
   virtual bool should_keep_running();

   // The object the context designates for an implementation function (null without context).
   ::particle * implementation_target();


};


// The calling thread's task's iterate_for, or a plain sleep (answering true) on a thread without task.
bool task_sleep(const ::veru::time & time);

// Raises exit_exception (0xFFFFFFFF8000003A) when the calling thread's task must stop.
void task_check_stop();
