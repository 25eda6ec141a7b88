#include "veru/operating_system/department.h"

#include "veru/exception/throw_exception.h"
#include "veru/operating_system/command_line.h"
#include "veru/operating_system/process_processor.h"
#include "veru/payload/payload.h"
#include "veru/platform/node.h"
#include "veru/string/string.h"
#include "veru/task/time.h"


namespace operating_system
{


   department::department() = default;


   department::~department() = default;


   ::pointer < ::operating_system::department::process_processor > department::create_process_processor()
   {

      return ::pointer < ::operating_system::department::process_processor >::initialize_new(this, new ::operating_system::department::process_processor());

   }


   ::payload department::run_and_get_output(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue)
   {

      auto pprocessor = create_process_processor();

      ::string strCommandLine(scopedstrCommandLine);

      ::string strOutput;

      pprocessor->run(strCommandLine, timeTimeout, iCallerValue, &strOutput, false);

      return ::payload(strOutput);

   }


   ::operating_system::exit_status department::run_for_status(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue, bool bElevated)
   {

      auto pprocessor = create_process_processor();

      ::string strCommandLine(scopedstrCommandLine);

      pprocessor->run(strCommandLine, timeTimeout, iCallerValue, nullptr, bElevated);

      return pprocessor->m_exitstatus;

   }


   ::operating_system::exit_status department::run_and_get_status(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue)
   {

      return run_for_status(scopedstrCommandLine, timeTimeout, iCallerValue, false);

   }


   ::operating_system::exit_status department::run_and_get_status_ex(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue)
   {

      return run_for_status(scopedstrCommandLine, timeTimeout, iCallerValue, false);

   }


   ::operating_system::exit_status department::run_elevated_and_get_status(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, long long iCallerValue)
   {

      return run_for_status(scopedstrCommandLine, timeTimeout, iCallerValue, true);

   }


   bool department::shell_execute_command_line(const ::scoped_string & scopedstrCommandLine, int * piShowAndProcessId, const ::scoped_string & scopedstrDirectory)
   {

      auto pnode = ::platform::system_node();

      if (!pnode)
      {

         ::throw_exception(::error_wrong_state);

      }

      ::string strProgram;

      ::string strParameters;

      ::operating_system::split_command_line(strProgram, strParameters, scopedstrCommandLine);

      pnode->shell_execute(strProgram, strParameters, scopedstrDirectory, piShowAndProcessId, false);

      // The node throws when the shell refuses: reaching here is a successful hand-off.
      return true;

   }


} // namespace operating_system
