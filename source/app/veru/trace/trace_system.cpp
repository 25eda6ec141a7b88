#include "veru/trace/trace_system.h"

#include "veru/object/pointer.h"
#include "veru/platform/logger.h"
#include "veru/trace/trace_statement.h"

#include <atomic>
#include <mutex>


namespace
{


   std::atomic < ::logger * > g_ploggerSystem{ nullptr };

   // A reference is taken under it, so the owner letting go after a change never frees a logger mid-line.
   std::mutex g_mutexSystemTarget;

   std::atomic < ::tracer * > g_ptracerSystem{ nullptr };

   std::atomic < int > g_iMinimumTraceLevel{ 3 };


} // namespace


::logger * system_trace_target()
{

   return g_ploggerSystem.load(std::memory_order_acquire);

}


::pointer < ::logger > hold_system_trace_target()
{

   std::scoped_lock lock(g_mutexSystemTarget);

   return g_ploggerSystem.load(std::memory_order_acquire);

}


void set_system_trace_target(::logger * plogger)
{

   std::scoped_lock lock(g_mutexSystemTarget);

   g_ploggerSystem.store(plogger, std::memory_order_release);

}


::tracer * system_tracer()
{

   return g_ptracerSystem.load(std::memory_order_acquire);

}


void set_system_tracer(::tracer * ptracer)
{

   g_ptracerSystem.store(ptracer, std::memory_order_release);

}


int system_minimum_trace_level()
{

   return g_iMinimumTraceLevel.load(std::memory_order_relaxed);

}


void set_system_minimum_trace_level(int iLevel)
{

   g_iMinimumTraceLevel.store(iLevel, std::memory_order_relaxed);

}


void system_trace_debug(const char * psz)
{

   ::trace_statement statement(::system_tracer());

   statement.m_etracelevel = ::e_trace_level_debug;

   statement << psz;

}
