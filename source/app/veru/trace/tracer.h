#pragma once


#include "veru/object/pointer.h"
#include "veru/text/print_formatting.h"


class logger;
class trace_statement;


// Where trace statements go when they end: a trace target (its own, the
// current task's or the system's), else the debugger output.
class tracer :
   public ::print_formatting
{
public:


   ::pointer < ::logger > m_ptarget;
   // Two level settings that switches (such as a context's "log_fill_rectangle") raise;
   // the trace service decides what they change.
   unsigned char m_uchLevel1 = 2;
   unsigned char m_uchLevel2 = 2;


   tracer() = default;
   // Tasks and systems are tracers: a copy shares the target.
   tracer(const tracer &) = default;
   virtual ~tracer();

   tracer & operator = (const tracer &) = default;


   virtual void trace(::trace_statement & statement);


   // The process-wide tracer of statements that find no other.
   static ::tracer * default_tracer();


protected:


   ::pointer < ::logger > find_target();


};
