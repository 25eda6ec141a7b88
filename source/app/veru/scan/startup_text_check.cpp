#include "veru/scan/startup_text_check.h"

#include "veru/atom/atom.h"
#include "veru/string/string.h"

#include <atomic>
#include <cstdio>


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
   strLine += '\n';
   ::fwrite(strLine.c_str(), 1, (size_t) strLine.length(), stdout);
   ::fflush(stdout);
}
