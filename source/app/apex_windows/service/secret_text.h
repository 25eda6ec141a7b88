#pragma once


#include "veru/string/string.h"

#include <windows.h>


namespace apex_windows
{


   // A UTF-16 buffer for a user name or a password, wiped when it goes, whatever the path.
   template < int CHARACTERS >
   class secret_wide_buffer
   {
   public:


      static constexpr int LENGTH_LIMIT = CHARACTERS - 1;


      wchar_t m_wsz[CHARACTERS]{};


      secret_wide_buffer() = default;
      ~secret_wide_buffer() { ::SecureZeroMemory(m_wsz, sizeof(m_wsz)); }

      secret_wide_buffer(const secret_wide_buffer &) = delete;
      secret_wide_buffer & operator = (const secret_wide_buffer &) = delete;


      // False, the buffer left empty, when the text does not fit.
      bool assign_utf8(const ::string & str)
      {

         ::SecureZeroMemory(m_wsz, sizeof(m_wsz));

         if (str.is_empty())
         {

            return true;

         }

         auto iLength = ::MultiByteToWideChar(CP_UTF8, 0, str.c_str(), (int) str.length(), nullptr, 0);

         if (iLength <= 0 || iLength > LENGTH_LIMIT)
         {

            return false;

         }

         ::MultiByteToWideChar(CP_UTF8, 0, str.c_str(), (int) str.length(), m_wsz, LENGTH_LIMIT);

         return true;

      }


      bool is_empty() const { return m_wsz[0] == 0; }


   };


   // The text's characters are overwritten before it is emptied.
   void wipe_string(::string & str);

   // The UTF-8 form of the wide text written straight into the string, no copy left elsewhere.
   void assign_secret_utf8(::string & str, const wchar_t * pwsz);


   // Wipes the string when it goes.
   class scoped_string_wipe
   {
   public:


      ::string & m_str;


      explicit scoped_string_wipe(::string & str) : m_str(str) {}
      ~scoped_string_wipe() { wipe_string(m_str); }

      scoped_string_wipe(const scoped_string_wipe &) = delete;
      scoped_string_wipe & operator = (const scoped_string_wipe &) = delete;


   };


} // namespace apex_windows
