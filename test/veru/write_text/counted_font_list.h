#pragma once


#include "veru/platform/system.h"
#include "veru/signal/manager.h"
#include "veru/string/string.h"
#include "veru/write_text/font_list.h"

#include <condition_variable>
#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>


namespace font_list_test
{


   // Counts its layouts and keeps its information traces, which the measuring tasks write
   // from their own threads.
   class counted_font_list :
      public ::write_text::font_list
   {
   public:


      std::mutex m_mutexTest;
      std::condition_variable m_condition;
      int m_iLayouts = 0;
      std::vector < std::string > m_straTrace;


      void layout() override
      {
         ::write_text::font_list::layout();
         std::lock_guard lock(m_mutexTest);
         m_iLayouts++;
         m_condition.notify_all();
      }

      void trace_format_va(int, const char * pszFormat, va_list arguments) override
      {
         ::string str;
         str.format_arguments(pszFormat, arguments);
         std::lock_guard lock(m_mutexTest);
         m_straTrace.push_back(str.c_str());
      }

      void wait_for_layouts(int iCount)
      {
         std::unique_lock lock(m_mutexTest);
         m_condition.wait(lock, [&] { return m_iLayouts >= iCount; });
      }

      long long traced(const std::string & str)
      {
         std::lock_guard lock(m_mutexTest);
         long long c = 0;
         for (auto & strTrace : m_straTrace)
         {
            c += strTrace == str;
         }
         return c;
      }


   };


   // A system whose manager part carries the appearance topic, as the higher layers' systems do.
   class appearance_system :
      public ::platform::system,
      virtual public ::manager
   {
   public:


      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override { ::manager::handle_topic(ptopic, phandlercontext); }


   };


} // namespace font_list_test
