#pragma once


#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


class payload;
struct HKEY__;


namespace veru_windows
{


   namespace registry
   {


      // One open registry key with the parent and sub-key path it was opened with; a local
      // object whose destructor closes the key. Reads answer failure, writes raise.
      class key
      {
      public:


         ::HKEY__ * m_hkeyParent = nullptr;
         ::HKEY__ * m_hkey = nullptr;
         ::string m_strPath;


         key();
         // A failed open leaves the key closed and is not reported.
         key(::HKEY__ * hkeyParent, const ::scoped_string & scopedstrPath, bool bCreate);
         virtual ~key();

         key(const key &) = delete;
         key & operator = (const key &) = delete;


         // Create-or-open with bCreate, else open only. A key already open is closed (not
         // leaked), also when the new open fails; the key then has no handle.
         bool open(::HKEY__ * hkeyParent, const ::scoped_string & scopedstrPath, bool bCreate);
         void close();

         // With a null buffer only the type and the needed size.
         bool query_value(void * pData, const ::scoped_string & scopedstrName, unsigned int & uType, unsigned int & uSize);
         bool get_dword(const ::scoped_string & scopedstrName, unsigned int & u);
         // Only REG_SZ and REG_EXPAND_SZ (not expanded); other types leave the text as it was.
         bool get_string(const ::scoped_string & scopedstrName, ::string & str);
         // DWORD: unsigned; SZ: text; BINARY: memory; missing: false; other types: the status atom
         // 0xFFFFFFFF8000001B.
         ::payload get_payload(const ::scoped_string & scopedstrName);
         // Appends the sub-key names.
         void sub_key_names(::string_array & stra);

         void set_value(const void * pData, const ::scoped_string & scopedstrName, unsigned int uType, unsigned int uSize);
         // Stores exactly the UTF-16 bytes, without a terminating NUL.
         void set_string(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrValue, unsigned int uType);
         void set_dword(const ::scoped_string & scopedstrName, unsigned int u);
         void delete_value(const ::scoped_string & scopedstrName);
         // A value that is not there counts as deleted (false); other refusals throw.
         bool delete_value_if_found(const ::scoped_string & scopedstrName);


      };


   } // namespace registry


} // namespace veru_windows
