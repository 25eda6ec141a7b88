#pragma once


#include "veru/department/department.h"
#include "veru/operating_system/exit_status.h"


class payload;
namespace veru { class time; }


namespace operating_system
{


   // Runs external programs: a run blocks its caller until the child ended or its
   // time-out passed; a shell hand-off returns at once. No command line ever goes
   // through a command interpreter.
   class department :
      public ::veru::department
   {
   public:


      class process_processor;
      class process_thread;


      department();
      ~department() override;


      // The output the child wrote to its standard output, as a string payload.
      virtual ::payload run_and_get_output(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue);
      virtual ::operating_system::exit_status run_and_get_status(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue);
      virtual ::operating_system::exit_status run_and_get_status_ex(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue);
      // True once the node started the program; a refusal throws exception.
      virtual bool shell_execute_command_line(const ::scoped_string & scopedstrCommandLine, int * piShowAndProcessId, const ::scoped_string & scopedstrDirectory);
      // Elevation asks the user; call it only on an explicit action of the user.
      virtual ::operating_system::exit_status run_elevated_and_get_status(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue);


      virtual ::pointer < ::operating_system::department::process_processor > create_process_processor();


   protected:


      ::operating_system::exit_status run_for_status(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue, bool bElevated);


   };


} // namespace operating_system
