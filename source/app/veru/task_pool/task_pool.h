#pragma once


#include "veru/atom/atom.h"
#include "veru/collection/pair_map.h"
#include "veru/object/object.h"
#include "veru/object/pointer.h"
#include "veru/task/time.h"


class task;
template < typename SIGNATURE > class function;


// Timer numbers; their values belong to the users of the pool.
enum enum_timer : int
{
   e_timer_none = 0,
};


// Named tasks, one per name, each started with its procedure whenever it is not running.
class task_pool :
   virtual public ::object
{
public:


   ::pair_map < ::atom, ::pointer < ::task > > m_taskmap;


   task_pool();
   ~task_pool() override;


   virtual ::pointer < ::task > named_task(const ::atom & atom, const ::function < void() > & procedure);
   virtual void set_timer(enum_timer etimer, const ::veru::time & timePeriod);
   virtual void timer_loop(enum_timer etimer, const ::veru::time & timePeriod);
   virtual void on_timer(enum_timer etimer);


};
