#pragma once


#include "veru/string/string.h"


struct HKEY__;


namespace veru_windows
{


   namespace registry
   {


      // An open registry key, closed when the object goes.
      class key
      {
      public:


         ::HKEY__ * m_hkey = nullptr;


         key() = default;
         ~key();

         key(const key &) = delete;
         key & operator = (const key &) = delete;


         // Opens the key below the root, or creates it when asked; false on failure.
         bool open(::HKEY__ * hkeyRoot, const ::scoped_string & scopedstrPath, bool bCreate);

         // False when the value is missing or is not a DWORD.
         bool get(const ::scoped_string & scopedstrName, unsigned int & uValue);

         // Throws exception when the value cannot be written.
         void set(const ::scoped_string & scopedstrName, unsigned int uValue);


         void close();


      };


   } // namespace registry


} // namespace veru_windows
