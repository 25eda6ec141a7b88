#include "veru/platform/simple_log.h"

#include "veru/platform/platform.h"
#include "veru/string/string.h"

#include <cstdio>


simple_log::~simple_log()
{

}


void simple_log::write_line(const ::scoped_string & scopedstrLine)
{

   if (!::process_platform || !::process_platform->is_console())
   {

      return;

   }

   ::fwrite(scopedstrLine.m_begin, 1, (::size_t) scopedstrLine.length(), stdout);

   ::fflush(stdout);

}
