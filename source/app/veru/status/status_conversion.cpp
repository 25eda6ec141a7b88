#include "veru/status/status_conversion.h"

#include "veru/string/string.h"

#include <cstring>

namespace
{

   struct windows_error_range
   {
      enum_status m_estatus;
      unsigned int m_uaError[20];
   };

   // Zero ends each list; Windows error 0 is handled before the table.
   const windows_error_range g_windowserrorrangea[] =
   {
      { error_file_not_found, { 2, 6, 18, 107 } },
      { error_bad_path, { 3, 15, 17, 34, 52, 53, 55, 67, 70, 85, 111, 123, 124, 125, 144, 154, 161, 206, 208, 267 } },
      { error_too_many_open_files, { 4, 36, 68, 113 } },
      { error_access_denied, { 5, 12, 19, 29, 54, 58, 64, 65, 71, 80, 82, 86, 170, 999 } },
      { error_invalid_file, { 11, 26, 60, 66, 114, 182, 191, 193 } },
      { error_erase_current_directory, { 16, 145 } },
      { error_directory_full, { 62 } },
      { error_bad_seek, { 24, 25, 27, 30, 131, 132 } },
      { error_io, { 20, 21, 22, 23, 57, 59, 88, 117, 995, 996, 997 } },
      { error_sharing_violation, { 32 } },
      { error_lock_violation, { 33, 108, 167 } },
      { error_disk_full, { 39, 112 } },
      { error_end_of_file, { 38 } },
      { error_already_exists, { 183 } },
   };

}

e_status status_from_windows_error(unsigned int uWindowsError)
{
   if (uWindowsError == 0)
   {
      return success;
   }
   for (const auto & range : g_windowserrorrangea)
   {
      for (unsigned int uError : range.m_uaError)
      {
         if (uError == 0)
         {
            break;
         }
         if (uError == uWindowsError)
         {
            return range.m_estatus;
         }
      }
   }
   return error_file;
}

e_status status_from_errno(int iErrno)
{
   switch (iErrno)
   {
   case 0: return success;
   case 1: case 13: return error_access_denied;
   case 2: return error_file_not_found;
   // ENFILE: the system's table is full, which no caller may mistake for a missing file.
   case 23: case 24: return error_too_many_open_files;
   case 5: case 22: return error_io;
   case 9: return error_invalid_file;
   case 17: return error_already_exists;
   case 20: return error_not_a_directory;
   case 28: return error_disk_full;
   default: return error_failed;
   }
}

e_status status_from_errno_value(int iErrno)
{
   return iErrno == 0 ? e_status(error_no_errno) : status_from_errno(iErrno);
}

string errno_text(int iErrno)
{
   if (iErrno == 0)
   {
      return "(No Error)";
   }
   char szMessage[256] = {};
#if defined(_WIN32)
   const char * pszMessage = ::strerror_s(szMessage, sizeof(szMessage), iErrno) == 0 ? szMessage : nullptr;
#else
   // The GNU form returns the text, which may live elsewhere than the buffer.
   const char * pszMessage = ::strerror_r(iErrno, szMessage, sizeof(szMessage));
#endif
   if (!pszMessage || !*pszMessage)
   {
      return "(Unknown error)";
   }
   return string(pszMessage);
}
