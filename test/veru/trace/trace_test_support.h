#pragma once


#include "veru/trace/trace_statement.h"
#include "veru/trace/trace_system.h"
#include "veru/trace/tracer.h"

#include <mutex>
#include <string>
#include <vector>


namespace trace_test
{


   struct traced_line
   {

      int m_iLevel;
      int m_iCategory;
      ::particle * m_pparticleSource;
      std::string m_strText;

   };


   class recording_tracer :
      public ::tracer
   {
   public:


      std::vector < traced_line > m_linea;
      // Lines may come from the threads a test starts.
      mutable std::mutex m_mutexLines;


      void trace(::trace_statement & statement) override
      {

         std::lock_guard lock(m_mutexLines);

         m_linea.push_back({ statement.m_etracelevel, statement.m_iCategory, statement.m_pparticleSource, statement.as_string().c_str() });

      }


      // How many lines hold the text.
      int count_containing(const std::string & str) const
      {

         std::lock_guard lock(m_mutexLines);

         int iCount = 0;

         for (auto & line : m_linea)
         {

            iCount += line.m_strText.find(str) != std::string::npos ? 1 : 0;

         }

         return iCount;

      }


   };


   // The system's tracer for the time of one test.
   class system_tracer_scope
   {
   public:


      ::tracer * m_ptracerPrevious;


      explicit system_tracer_scope(::tracer * ptracer) :
         m_ptracerPrevious(::system_tracer())
      {

         ::set_system_tracer(ptracer);

      }


      ~system_tracer_scope()
      {

         ::set_system_tracer(m_ptracerPrevious);

      }


   };


} // namespace trace_test
