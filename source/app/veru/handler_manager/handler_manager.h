#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/object/function.h"
#include "veru/object/object.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"


class manual_reset_happening;
class task;
struct critical_section;


// Runs procedures one after another, in call order, on one worker task that exists while there is work.
class handler_manager :
   virtual public ::object
{
public:


   ::pointer < ::task > m_ptask;
   ::comparable_array < ::function < void() > > m_procedurea;
   ::pointer < ::manual_reset_happening > m_phappening;
   int m_iValue = 0;
   ::string m_strName;


   handler_manager();
   ~handler_manager() override;


   virtual void initialize(::particle * pparticle, const ::string & strName, int iValue);
   virtual void on_start_worker();

   // Any thread; never runs the procedure itself.
   void handle_asynchronously(const ::function < void() > & procedure);

   // The worker loop, on the worker task's thread.
   void async();

   // True on the thread of the worker task; false without a worker.
   bool is_current_thread();


protected:


   void start_worker();
   bool pick_procedure(::function < void() > & procedure);
   bool take_next_procedure(::function < void() > & procedure);
   void run_procedure(const ::function < void() > & procedure);
   // Under the lock: lets go of the worker only when nothing waits.
   bool release_worker_when_idle();


};


// Runs the procedure at once on the target's own thread; elsewhere hands it to the manager's
// method and waits until it has run (the send's wait: an exception after 378 seconds).
void __matter_send_procedure(::task * ptaskTarget, ::handler_manager * phandlermanager, void (::handler_manager::* pmethod)(const ::function < void() > &), const ::function < void() > & procedure);
