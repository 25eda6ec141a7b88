#include "veru/status/status_text.h"

#include "veru/string/number_text.h"
#include "veru/string/string.h"

namespace
{

   const char * status_name(e_status estatus)
   {
      switch (estatus.m_estatus)
      {
      case success: return "success";
      case error_failed: return "error_failed";
      case error_not_implemented: return "error_not_implemented";
      case error_no_factory: return "error_no_factory";
      case error_library_not_found: return "error_library_not_found";
      case error_already_exists: return "error_already_exists";
      case error_wrong_state: return "error_wrong_state";
      case error_file_not_found: return "error_file_not_found";
      case error_bad_path: return "error_bad_path";
      default: return nullptr;
      }
   }

   const char * const g_pszFileStatusText[] =
   {
      "genericFileError", "fileNotFound", "badPath", "tooManyOpenFiles", "accessDenied",
      "invalidFile", "eraseCurrentDir", "directoryFull", "badSeek", "hardIO",
      "sharingViolation", "lockViolation", "diskFull", "endOfFile",
   };

   const char * status_message_text(e_status estatus)
   {
      switch ((unsigned long long) estatus.as_i64())
      {
      case 0xFFFFFFFF800007D8ull: return "Attempted to open file with an unsupported waveform-audio_mmsystem format.";
      case 0xFFFFFFFF800007D9ull: return "Attempted to access data with an unsupported waveform-audio_mmsystem format.";
      case 0xFFFFFFFF800007DBull: return "Specified resource is already allocated.";
      case 0xFFFFFFFF800007DEull: return "Specified device identifier is out of range.";
      default: break;
      }
      if (estatus.as_i64() >= error_file && estatus.as_i64() <= error_end_of_file)
      {
         return g_pszFileStatusText[estatus.as_i64() - error_file];
      }
      return "(missing e_status text message)";
   }

}

string e_status_name_text(e_status estatus)
{
   string str("estatus=");
   if (const char * pszName = status_name(estatus))
   {
      str.append(pszName);
      return str;
   }
   // Negative values print as '-' and the magnitude, which write_unsigned does.
   char szNumber[24];
   char * psz = szNumber;
   write_unsigned((unsigned long long) estatus.as_i64(), psz, 16);
   str.append(estatus.failed() ? "\"failed status=" : "\"succeeded status=");
   str.append(szNumber, psz - szNumber);
   str.append("...\"");
   return str;
}

string e_status_text(e_status estatus)
{
   string str = e_status_name_text(estatus);
   str.append(" ");
   str.append(status_message_text(estatus));
   return str;
}
