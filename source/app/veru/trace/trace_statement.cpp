#include "veru/trace/trace_statement.h"

#include "veru/trace/tracer.h"


trace_statement::trace_statement(::tracer * ptracer)
{

   m_ptracer = ptracer;

   m_pprintformatting = ptracer;

   if (!m_ptracer)
   {

      m_ptracer = ::tracer::default_tracer();

   }

   if (!m_pprintformatting)
   {

      m_pprintformatting = ::tracer::default_tracer();

   }

}


trace_statement::trace_statement(trace_statement && statement) :
   ::trace_statement_struct(statement)
{

   m_pfile.move_assign(statement.m_pfile);

   m_uSeparator = statement.m_uSeparator;

   m_pszLineEnd = statement.m_pszLineEnd;

   m_pprintformatting = statement.m_pprintformatting;

   statement.m_ptracer = nullptr;

}


trace_statement::~trace_statement()
{

   if (!m_ptracer)
   {

      return;

   }

   auto ptracer = m_ptracer;

   m_ptracer = nullptr;

   try
   {

      ptracer->trace(*this);

   }
   catch (...)
   {

   }

}
