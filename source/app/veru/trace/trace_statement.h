#pragma once


#include "veru/object/particle.h"
#include "veru/text/string_stream.h"


class tracer;


// The plain state of a trace statement.
struct trace_statement_struct
{

   // Null in a statement that has been moved from: it reports nothing.
   ::tracer * m_ptracer = nullptr;
   ::particle * m_pparticleSource = nullptr;
   ::enum_trace_level m_etracelevel = ::e_trace_level_information;
   int m_iCategory = 0;
   const char * m_pszFile = nullptr;
   const char * m_pszPositionText = nullptr;
   int m_iLine = -1;

};


// One trace line being written; when its last owner lets it go it hands itself
// to its tracer. Moved, never copied, so that it is reported exactly once.
class trace_statement :
   public ::string_stream,
   public ::trace_statement_struct
{
public:


   // Without a tracer the process-wide default tracer takes the statement.
   explicit trace_statement(::tracer * ptracer);
   trace_statement(trace_statement && statement);
   trace_statement(const trace_statement &) = delete;
   ~trace_statement() override;

   trace_statement & operator = (const trace_statement &) = delete;


};
