#include "veru/shell/shell.h"

#include "veru/datetime/sleep.h"
#include "veru/exception/encoding_exception.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/no_memory.h"
#include "veru/file/path.h"
#include "veru/function/callable_function.h"
#include "veru/operating_system/command_line.h"
#include "veru/string/text_functions.h"
#include "veru/string_array/string_array.h"

#include <cstring>


namespace
{


   // The text a command printed, shared by the caller and the trace function that fills it.
   class output_collector :
      virtual public ::particle
   {
   public:


      ::string m_str;


   };


   ::pointer < output_collector > new_output_collector(::particle * pparticleCreator)
   {

      auto pcollector = ::pointer < output_collector >::adopt(new (::std::nothrow) output_collector());

      if (!pcollector)
      {

         throw ::no_memory();

      }

      pcollector->initialize(pparticleCreator);

      return pcollector;

   }


   ::veru::trace_function collecting_function(output_collector * pcollector, const ::veru::time & timeTimeout)
   {

      ::pointer < output_collector > pcollectorHeld(pcollector);

      auto tracefunction = ::function_of < void(int, const ::string &, bool) >([pcollectorHeld](int, const ::string & strLine, bool bCarriageReturn)
      {

         pcollectorHeld->m_str += strLine;

         pcollectorHeld->m_str += bCarriageReturn ? "\r" : "\n";

      });

      ::veru::trace_function tracefunctionTimed;

      tracefunctionTimed.set_subparticle(tracefunction.get_callable(), timeTimeout);

      return tracefunctionTimed;

   }


   bool begins_with_ci(const ::string & str, const char * pszPrefix)
   {

      auto iLength = (long long) ::strlen(pszPrefix);

      return str.length() >= iLength && ::string::equals_ci_c_string(::string(str.c_str(), iLength), pszPrefix);

   }


   [[noreturn]] void throw_status_exception(const ::scoped_string & scopedstrMessage)
   {

      throw ::exception(::error_failed, scopedstrMessage);

   }


   // The position after the character at psz; throws when the text ends inside it.
   char * shell_next_character(char * psz)
   {

      auto iLength = ::utf8_lead_length((unsigned char) *psz);

      for (int i = 1; i < iLength; i++)
      {

         if (psz[i] == '\0')
         {

            ::string strMessage;

            strMessage.format("premature end of utf8 encoded string (%d)", i + 1);

            throw ::encoding_exception(strMessage);

         }

      }

      return psz + iLength;

   }


} // namespace


namespace veru
{


   shell::shell() :
      m_pshellImplementation(this)
   {

   }


   shell::~shell()
   {

   }


   int shell::find_command(const ::scoped_string & scopedstrCommand)
   {

      throw ::interface_only();

   }


   bool shell::has_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell)
   {

      if (!is_safe_command_name(scopedstrCommand))
      {

         return false;

      }

      try
      {

         ::string strCommand;

         strCommand.format("command -v '%s'", ::string(scopedstrCommand).c_str());

         ::string strOutput;

         auto iStatus = get_posix_shell_command_output(strOutput, strCommand, eposixshell, { 60, 0 });

         // Profile noise or an error text is output too: only the exit code tells.
         return iStatus == 0;

      }
      catch (...)
      {

         return false;

      }

   }


   int shell::run_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction)
   {

      if (m_pshellImplementation != this)
      {

         return m_pshellImplementation->run_posix_shell_command(scopedstrCommand, eposixshell, tracefunction);

      }

      try
      {

         ::string strCommand(scopedstrCommand);

         trace_information_format("%s\n", ::operating_system::redacted_command_text(strCommand).c_str());

         return run_command_line(posix_shell_command_line(strCommand, eposixshell), tracefunction, {}, 0);

      }
      catch (...)
      {

         return -1;

      }

   }


   bool shell::posix_shell_scheme(::enum_posix_shell & eposixshell, ::string & strCommand)
   {

      struct scheme_t { const char * m_pszPrefix; ::enum_posix_shell m_eposixshell; };

      const scheme_t schemea[] = { { "posix://", e_posix_shell_git_bash }, { "msys2://", e_posix_shell_msys2 } };

      for (auto & scheme : schemea)
      {

         if (begins_with_ci(strCommand, scheme.m_pszPrefix))
         {

            auto iPrefix = (long long) ::strlen(scheme.m_pszPrefix);

            strCommand = ::string(strCommand.c_str() + iPrefix, strCommand.length() - iPrefix);

            eposixshell = scheme.m_eposixshell;

            return true;

         }

      }

      return false;

   }


   bool shell::defer_install_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction)
   {

      ::string strCommand(scopedstrCommand);

      if (!is_safe_command_name(strCommand))
      {

         throw_status_exception("not a command name: \"" + strCommand + "\"");

      }

      ::string strOutput;

      for (int iAttempt = 0; ; )
      {

         if (has_posix_shell_command(strCommand, eposixshell))
         {

            return true;

         }

         if (iAttempt > 0)
         {

            ::string strRetry;

            strRetry.format("Retrying to install_posix_shell_command(\"%s\",...) Attempt no. %d...", strCommand.c_str(), iAttempt + 1);

            tracefunction(::e_trace_level_warning, strRetry, false);

         }

         install_posix_shell_command(strCommand, eposixshell, tracefunction);

         iAttempt++;

         sleep_before_retry({ 3LL * iAttempt, 0 });

         if (iAttempt >= 3)
         {

            ::string strFailure;

            strFailure.format("Failed to install command \"%s\" after %d attempts with output: \"%s\"", strCommand.c_str(), iAttempt, strOutput.c_str());

            tracefunction(::e_trace_level_error, strFailure, false);

            throw_status_exception(strFailure);

         }

      }

   }


   void shell::install_posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction)
   {

      throw ::interface_only();

   }


   ::string shell::command_package_name(const ::scoped_string & scopedstrCommand)
   {

      return scopedstrCommand;

   }


   int shell::launch_posix_shell_command(const ::scoped_string & scopedstrCommand)
   {

      throw ::interface_only();

   }


   int shell::split_command_line(::array_non_particle < char * > & pszaArgument, char * pszCommandLine)
   {

      auto psz = pszCommandLine;

      while (psz && *psz)
      {

         if (*psz == ' ')
         {

            psz++;

            continue;

         }

         char chQuote = (*psz == '"' || *psz == '\'') ? *psz : '\0';

         if (chQuote)
         {

            psz++;

         }

         pszaArgument.add(psz);

         while (*psz)
         {

            if (chQuote && *psz == '\\')
            {

               ::memmove(psz, psz + 1, ::strlen(psz + 1) + 1);

               if (*psz)
               {

                  psz = shell_next_character(psz);

               }

               continue;

            }

            if ((chQuote && *psz == chQuote) || (!chQuote && *psz == ' '))
            {

               *psz++ = '\0';

               break;

            }

            psz = shell_next_character(psz);

         }

      }

      auto iCount = (int) pszaArgument.get_count();

      pszaArgument.add(nullptr);

      return iCount;

   }


   int shell::run_command(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction)
   {

      return run_command_line(scopedstrCommandLine, tracefunction, {}, 0);

   }


   int shell::run_command_with_timeout(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, const ::file::path & pathFolder, int iDisplay)
   {

      auto tracefunction = ::function_of < void(int, const ::string &, bool) >([](int, const ::string &, bool) {});

      ::veru::trace_function tracefunctionTimed;

      tracefunctionTimed.set_subparticle(tracefunction.get_callable(), timeTimeout);

      return run_command_line(scopedstrCommandLine, tracefunctionTimed, pathFolder, iDisplay);

   }


   int shell::run_command_line(const ::scoped_string & scopedstrCommandLine, const ::veru::trace_function & tracefunction, const ::file::path & pathFolder, int iDisplay)
   {

      // Forwarding to itself would never end.
      if (m_pshellImplementation == this)
      {

         throw ::interface_only();

      }

      return m_pshellImplementation->run_command_line(scopedstrCommandLine, tracefunction, pathFolder, iDisplay);

   }


   ::string shell::get_output(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout)
   {

      auto pcollector = new_output_collector(this);

      auto iStatus = run_command_line(scopedstrCommandLine, collecting_function(pcollector, timeTimeout), {}, 0);

      if (iStatus != 0)
      {

         throw_status_exception({});

      }

      return pcollector->m_str;

   }


   int shell::get_command_output(::string & strOutput, const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout)
   {

      auto pcollector = new_output_collector(this);

      auto iStatus = run_command(scopedstrCommandLine, collecting_function(pcollector, timeTimeout));

      strOutput = pcollector->m_str;

      return iStatus;

   }


   ::string shell::get_command_output_text(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout)
   {

      ::string strOutput;

      if (get_command_output(strOutput, scopedstrCommandLine, timeTimeout) != 0)
      {

         throw_status_exception({});

      }

      return strOutput;

   }


   int shell::get_posix_shell_command_output(::string & strOutput, const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::time & timeTimeout)
   {

      auto pcollector = new_output_collector(this);

      auto iStatus = run_posix_shell_command(scopedstrCommand, eposixshell, collecting_function(pcollector, timeTimeout));

      strOutput = pcollector->m_str;

      return iStatus;

   }


   ::string shell::get_posix_shell_command_output_text(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::time & timeTimeout)
   {

      ::string strOutput;

      if (get_posix_shell_command_output(strOutput, scopedstrCommand, eposixshell, timeTimeout) != 0)
      {

         throw_status_exception({});

      }

      return strOutput;

   }


   void shell::forward_shell_operation()
   {

      if (m_pshellImplementation == this)
      {

         throw ::interface_only();

      }

      m_pshellImplementation->forward_shell_operation();

   }


   void shell::launch_command_line(const ::scoped_string & scopedstrCommandLine, const ::file::path & pathFolder, int iDisplay)
   {

      throw ::interface_only();

   }


   ::file::path shell::powershell_path()
   {

      throw ::interface_only();

   }


   ::file::path shell::command_interpreter_path()
   {

      throw ::interface_only();

   }


   void shell::on_shell_hook()
   {

   }


   ::string shell::posix_shell_command_line(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell)
   {

      ::string_array stra;

      stra.add(eposixshell == e_posix_shell_msys2 ? "C:\\msys64\\usr\\bin\\bash.exe" : "C:\\Program Files\\Git\\bin\\bash.exe");

      stra.add("-l");

      stra.add("-c");

      stra.add(::string(scopedstrCommand));

      return ::operating_system::windows_command_line(stra);

   }


   bool shell::is_safe_command_name(const ::scoped_string & scopedstrName)
   {

      auto iLength = scopedstrName.size();

      // A leading "-" would be read as an option of the command that looks the name up.
      if (iLength < 1 || iLength > 64 || *scopedstrName.begin() == '-')
      {

         return false;

      }

      for (auto p = scopedstrName.begin(); p < scopedstrName.end(); p++)
      {

         auto ch = *p;

         if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '.' || ch == '_' || ch == '+' || ch == '-'))
         {

            return false;

         }

      }

      return true;

   }


   void shell::sleep_before_retry(const ::veru::time & time)
   {

      ::sleep(time);

   }


} // namespace veru
