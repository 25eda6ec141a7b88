#pragma once


#include "veru/platform/logger.h"
#include "veru/trace/trace_statement.h"
#include "veru/trace/trace_system.h"

#include <string>
#include <vector>


namespace trace_test
{


   // Keeps the text of every statement it is given.
   class text_recording_logger :
      public ::logger
   {
   public:


      std::vector < std::string > m_straText;


      void print(::trace_statement & statement, bool) override
      {

         m_straText.push_back(statement.as_string().c_str());

      }


      long long count_with(const char * psz) const
      {

         long long iCount = 0;

         for (auto & str : m_straText)
         {

            iCount += str.find(psz) != std::string::npos;

         }

         return iCount;

      }


   };


   // The recording logger is the system's trace target while the scope lasts.
   class trace_target_scope
   {
   public:


      ::pointer < text_recording_logger > m_plogger = ::pointer < text_recording_logger >::adopt(new text_recording_logger());
      ::logger * m_ploggerPrevious = ::system_trace_target();


      trace_target_scope() { ::set_system_trace_target(m_plogger); }
      ~trace_target_scope() { ::set_system_trace_target(m_ploggerPrevious); }

      trace_target_scope(const trace_target_scope &) = delete;
      trace_target_scope & operator = (const trace_target_scope &) = delete;


   };


} // namespace trace_test
