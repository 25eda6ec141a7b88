#pragma once


#include "veru/platform/log.h"


namespace veru { class time; }


// The process's logger: one line per passing statement, to the debugger output,
// or to the standard streams when "trace_using_printf.txt" is in the profile folder.
class simple_log :
   public ::log
{
public:


   // The thread name and the text; else also the level letter, source file and line.
   bool m_bPlain = true;
   bool m_bTimePrefix = true;
   // The elapsed time since the process started; else the UTC date and time.
   bool m_bRelativeTime = true;


   simple_log();
   ~simple_log() override;


   void print(::trace_statement & statement, bool bFlush) override;


   // The whole line print writes for the statement, as the calling thread
   // named strName would see it at the instant timeNow.
   ::string line(::trace_statement & statement, const ::scoped_string & scopedstrName, const ::veru::time & timeNow);


   // "trace_using_printf.txt" as a file in the folder (a folder named so, or no folder, does not count).
   static bool printf_marker_present(const ::scoped_string & scopedstrFolder);

   // The platform's flag first, then an attached debugger keeps the lines, then the marker.
   static bool chooses_standard_streams(bool bPlatformFlag, bool bDebugger, bool bMarker);

   // Set once by the first construction that finds the marker, never cleared.
   static bool uses_standard_streams();

   // Warnings and above to standard error, the rest to standard output.
   static void write_to_standard_streams(const ::scoped_string & scopedstrLine, int iLevel, bool bFlush);

   static ::string relative_time_prefix(const ::veru::time & timeElapsed);
   static ::string absolute_time_prefix(const ::veru::time & timeNow);


};
