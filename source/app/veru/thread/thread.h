#pragma once


#include "veru/channel/channel.h"
#include "veru/collection/pointer_array.h"
#include "veru/message/message.h"
#include "veru/signal/manager.h"
#include "veru/task/message.h"
#include "veru/task/task.h"


class message_queue;
class request;
class task_pool;


// Kinds of e_message_system (its wparam); lparam is a posted-object token.
enum enum_system_message : unsigned long long
{
   e_system_message_request = 1,
   e_system_message_send = 2,
   e_system_message_procedure = 3,
};


constexpr unsigned int e_message_timer_id = 0x0113;
constexpr unsigned int e_message_close_id = 0x0010;
constexpr unsigned int e_message_branch_id = 0x8801;
constexpr unsigned int e_message_system_id = 0x8800;
constexpr unsigned int e_message_destroy_window_id = 0x8818;


// A task with a message queue and a message loop whose messages are routed
// through its own channel.
class thread :
   virtual public ::task,
   public ::channel,
   public ::manager
{
public:


   ::pointer < ::message_queue > m_pmessagequeue;
   ::pointer < ::request > m_prequest;
   ::MESSAGE m_message;
   int m_iPumpNotPermitted = 0;
   int m_iPriority = 50;
   ::pointer_array < ::message::message > m_messagea;
   ::comparable_array < ::enum_message > m_emessageaSimilar;
   ::array_non_particle < ::MESSAGE > m_messageaPending;
   ::pointer_array < ::happening > m_happeningaWaiter;
   ::critical_section * m_pcriticalsectionThread = nullptr;
   // Objects the thread keeps alive until its end; m_psync's lock guards them when it is set.
   ::pointer < ::pointer_array < ::particle > > m_pobjectaHeld;
   ::pointer < ::particle > m_psync;
   ::pointer < ::task_pool > m_ptaskpool;
   // Start-up switches of the thread; the second one is taken over from the application's thread.
   unsigned char m_uchFlag = 1;
   bool m_bFlagSet = false;
   unsigned char m_uchApplicationFlag = 1;
   // Set at the thread's end: an object posted from then on is not kept for a pump that never comes.
   bool m_bPostsClosed = false;


   thread();
   ~thread() override;


   void initialize(::particle * pparticleContext) override;
   // Finalizes the thread, under its lock, once it is finishing.
   void destroy_if_finishing(::particle * pparticle) override;

   // The operating-system thread and the object's state.
   virtual void * get_os_handle();
   virtual unsigned long long get_os_thread_id();
   virtual void * get_os_data();
   virtual bool is_flag_set();
   virtual long long get_quantum_data();
   // Result -1 for a create message and 0 for a paint message; others keep theirs.
   virtual void default_message_result(::message::message * pmessage);
   // The named timer tasks, made on first request.
   virtual ::task_pool * get_task_pool();
   void touch_time_stamp(long long iA, long long iB, long long iC) override;
   bool is_time_stamp_fresh() override;

   // Queue and loop.
   void create_thread(bool bNoWait, const ::task_start_attributes & attributes) override;
   void init_thread() override;
   void term_thread() override;
   // A thread with a procedure of its own runs that instead of the loop.
   bool run() override;
   bool task_iteration() override;
   bool pump_available_messages() override;
   bool has_queued_work() override;
   bool task_get_run() override;
   void post_empty_message() override;
   virtual ::message_queue * get_message_queue();
   ::pointer < ::message_queue > held_message_queue();

   // Getting and dispatching.
   virtual bool get_message();
   virtual void get_message(::MESSAGE & message);
   virtual bool peek_message(::MESSAGE & message, bool bRemove);
   bool peek_message(void * pmessage, void * hwnd, unsigned int uFilterMin, unsigned int uFilterMax, unsigned int uRemove) override;
   virtual bool defer_pump_message(bool & bContinue);
   virtual bool pump_message();
   virtual bool dispatch_message(::message::message * pmessage);
   virtual bool process_thread_message(::message::message * pmessage);
   virtual bool route_current_message();
   virtual void process_message_objects();
   void process_message(::message::message * pmessage) override;
   virtual void on_thread_message(::message::message * pmessage);
   // Hand the message to on_thread_message of the application, session or system when it is a
   // thread; what they throw stays with them.
   virtual void relay_to_application(::message::message * pmessage);
   virtual void relay_to_session(::message::message * pmessage);
   virtual void relay_to_system(::message::message * pmessage);
   // The same operation of the application's thread; nothing when this is that thread.
   virtual void relay_to_application(long long iA, long long iB);
   virtual void on_request_message(::request * prequest);
   virtual bool is_not_paint_or_systimer();
   virtual bool is_not_paint_or_systimer(::message::message * pmessage);
   // Shown, except the exit statuses, which are thrown on.
   virtual void handle_exception(const ::exception & exception);
   // The message whose handling threw gets its default result.
   virtual void report_thread_exception(const ::exception & exception, ::message::message * pmessage);

   // Posting, sending, quitting.
   virtual void post_message(unsigned int uMessage, unsigned long long wparam, long long lparam);
   // lparam carries a token for the object, which the receiver releases.
   virtual void post_object(unsigned int uMessage, unsigned long long wparam, ::particle * pparticle);
   virtual void post_message_object(::message::message * pmessage);
   // Only to a started thread that keeps running; false when the time-out passed first.
   virtual bool send_object(unsigned int uMessage, unsigned long long wparam, ::particle * pparticle, const ::veru::time & timeTimeout);
   // False when the time-out passed before the receiver dispatched it.
   virtual bool send_message(unsigned int uMessage, unsigned long long wparam, long long lparam, const ::veru::time & timeTimeout);
   virtual void post_quit();
   virtual bool post_quit_message(int iExitCode);
   void kick_idle() override;
   // Reads the priority back into m_iPriority whether or not the system took it.
   virtual bool SetThreadPriority(int iPriority);
   void set_thread_affinity_mask() override;
   long long finalize() override;


protected:


   void release_held_objects();
   // Re-posts the records whose post failed; keeps the ones that fail again.
   void repost_pending_messages();
   // Gives back the objects of the records that no pump will take any more.
   void close_posts();
   bool pump_system_message();
   // The exception barrier of one message: false when an exception was caught.
   bool call_in_barrier(bool (thread:: * pfunction)());
   ::pointer < ::message::message > create_current_message();
   bool pump_current_message();
   bool route_current_message_unguarded();
   void trace_quit_post();


};
