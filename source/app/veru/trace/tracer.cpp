#include "veru/trace/tracer.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/object/pointer.h"
#include "veru/platform/logger.h"
#include "veru/string/string.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/trace_system.h"


tracer::~tracer() = default;


void tracer::trace(::trace_statement & statement)
{

   if (auto ptarget = find_target())
   {

      ptarget->print(statement, true);

      return;

   }

   if (statement.m_etracelevel < ::system_minimum_trace_level())
   {

      return;

   }

   ::string strLine("OutDebStr:");

   strLine += statement.as_string();

   strLine += "\n";

   ::output_debug_string(strLine);

}


::tracer * tracer::default_tracer()
{

   // Never destroyed: threads still ending while the process exits trace through it.
   static ::tracer * s_ptracer = []()
   {

      auto ptracer = new ::tracer;

      ptracer->m_uchSettingA = 2;

      ptracer->m_uchSettingB = 2;

      return ptracer;

   }();

   return s_ptracer;

}


// This tracer's own target, else the current task's, else the system's.
::pointer < ::logger > tracer::find_target()
{

   if (m_ptarget.is_set())
   {

      return m_ptarget.m_p;

   }

   auto ptracerTask = dynamic_cast < ::tracer * >(::current_task());

   if (ptracerTask && ptracerTask->m_ptarget.is_set())
   {

      return ptracerTask->m_ptarget.m_p;

   }

   return ::hold_system_trace_target();

}
