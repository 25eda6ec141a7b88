#include "veru/platform/simple_log.h"

#include "veru/diagnostic/output_debug_string.h"
#include "veru/operating_system/trace_environment.h"
#include "veru/file/path.h"
#include "veru/platform/platform.h"
#include "veru/string/string.h"
#include "veru/task/thread_attributes/thread_name.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"
#include "veru/veru/process_start_time.h"

#include <atomic>
#include <cstdio>
#include <ctime>


namespace
{


   std::atomic < bool > g_bPrintToStandardStreams{ false };


   char trace_level_letter(int iLevel)
   {

      static const char s_szLetter[] = " IWEFU";

      if (iLevel < 2)
      {

         iLevel = 2;

      }
      else if (iLevel > 7)
      {

         iLevel = 7;

      }

      return s_szLetter[iLevel - 2];

   }


   // Plain: name + "> " + text; a leading carriage return stays in front and the line feed goes.
   ::string body_line(bool bPlain, ::trace_statement & statement, const ::scoped_string & scopedstrName)
   {

      ::string strName(scopedstrName);

      ::string strText = statement.as_string();

      ::string strLine;

      if (!bPlain)
      {

         strLine.format("%s> %c %s %d %s\n", strName.c_str(), trace_level_letter(statement.m_etracelevel),
            statement.m_pszFile ? statement.m_pszFile : "", statement.m_iLine, strText.c_str());

         return strLine;

      }

      if (strText.c_str()[0] == '\r')
      {

         strLine = "\r" + strName + "> " + ::string(strText.c_str() + 1);

         return strLine;

      }

      strLine = strName + "> " + strText + "\n";

      return strLine;

   }


} // namespace


simple_log::simple_log()
{

   auto pathProfile = ::operating_system::user_profile_folder();

   if (marker_file_present(pathProfile, "trace_using_printf.txt"))
   {

      g_bPrintToStandardStreams = true;

   }

}


simple_log::~simple_log()
{

}


void simple_log::print(::trace_statement & statement, bool bFlush)
{

   if (!m_bLog || statement.m_etracelevel < m_etracelevel)
   {

      return;

   }

   auto strLine = line(statement, ::get_current_thread_name(), ::veru::time::now());

   bool bPlatformFlag = ::process_platform && ::process_platform->is_console();

   if (chooses_standard_streams(bPlatformFlag, ::operating_system::is_debugger_present(), uses_standard_streams()))
   {

      write_to_standard_streams(strLine, statement.m_etracelevel, bFlush);

      return;

   }

   ::output_debug_string(strLine);

}


::string simple_log::line(::trace_statement & statement, const ::scoped_string & scopedstrName, const ::veru::time & timeNow)
{

   auto strLine = body_line(m_bPlain, statement, scopedstrName);

   if (!m_bTimePrefix)
   {

      return strLine;

   }

   ::string strPrefix;

   if (m_bRelativeTime)
   {

      strPrefix = relative_time_prefix(timeNow - ::process_start_time());

   }
   else
   {

      strPrefix = absolute_time_prefix(timeNow);

   }

   if (strLine.c_str()[0] == '\r')
   {

      return "\r" + strPrefix + ::string(strLine.c_str() + 1);

   }

   return strPrefix + strLine;

}


bool simple_log::printf_marker_present(const ::scoped_string & scopedstrFolder)
{

   return marker_file_present(scopedstrFolder, "trace_using_printf.txt");

}


bool simple_log::chooses_standard_streams(bool bPlatformFlag, bool bDebugger, bool bMarker)
{

   return bPlatformFlag || (!bDebugger && bMarker);

}


bool simple_log::uses_standard_streams()
{

   return g_bPrintToStandardStreams;

}


void simple_log::write_to_standard_streams(const ::scoped_string & scopedstrLine, int iLevel, bool bFlush)
{

   if (iLevel > ::e_trace_level_information)
   {

      ::string strLine(scopedstrLine);

      ::fprintf(stderr, "%s", strLine.c_str());

      if (bFlush)
      {

         ::fflush(stderr);

      }

      return;

   }

   ::fwrite(scopedstrLine.m_begin, 1, (::size_t) scopedstrLine.length(), stdout);

   if (bFlush)
   {

      ::fflush(stdout);

   }

}


::string simple_log::relative_time_prefix(const ::veru::time & timeElapsed)
{

   auto iSeconds = timeElapsed.m_iSecond;

   int iDays = (int) (iSeconds / 86400);

   int iHours = (int) (iSeconds / 3600);

   int iMinutes = (int) ((iSeconds / 60) % 60);

   int iSecond = (int) (iSeconds % 60);

   int iMilliseconds = (int) (timeElapsed.m_iNanosecond / 1'000'000);

   ::string strPrefix;

   if (iDays > 0)
   {

      strPrefix.format("%3d %02d:%02d:%02d %03d ", iDays, iHours % 24, iMinutes, iSecond, iMilliseconds);

      return strPrefix;

   }

   strPrefix.format("%02d:%02d:%02d %03d ", iHours, iMinutes, iSecond, iMilliseconds);

   return strPrefix;

}


::string simple_log::absolute_time_prefix(const ::veru::time & timeNow)
{

   std::time_t t = (std::time_t) timeNow.m_iSecond;

   std::tm tm = {};

#ifdef _WIN32
   bool bConverted = ::gmtime_s(&tm, &t) == 0;
#else
   bool bConverted = ::gmtime_r(&t, &tm) != nullptr;
#endif

   if (!bConverted)
   {

      tm = {};

   }

   ::string strPrefix;

   strPrefix.format("%04d-%02d-%02d %02d:%02d:%02d %03d ", bConverted ? tm.tm_year + 1900 : 0, bConverted ? tm.tm_mon + 1 : 0, tm.tm_mday,
      tm.tm_hour, tm.tm_min, tm.tm_sec, (int) (timeNow.m_iNanosecond / 1'000'000));

   return strPrefix;

}
