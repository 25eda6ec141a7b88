#include "veru/scan/startup_text_check.h"

#include "veru/atom/atom.h"
#include "veru/string/string.h"
#include "veru/trace/trace_system.h"

#include <atomic>


void startup_text_check()
{
   static ::std::atomic < bool > s_bDone{ false };
   if (s_bDone.exchange(true))
   {
      return;
   }
   ::atom atomStd("_std");
   ::string strLetters("abcdefghijklmnopqrstuvwxyz\r\n");
   ::string strLine(strLetters.m_begin, strLetters.length() - 2);
   // A trace line, not output of the program's own.
   ::system_trace_debug(strLine.c_str());
}
