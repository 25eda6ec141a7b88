#pragma once


// Windows-only: a file search of the Windows layer.
#include "veru/file/path.h"

#include <windows.h>


// One FindFirstFileW search, closed by the destructor; the user steps further with
// FindNextFileW on m_hfind and m_finddata.
class find_file
{
public:


   HANDLE m_hfind = INVALID_HANDLE_VALUE;
   ::file::path m_pathPattern;
   ::wstring m_wstrPattern;
   WIN32_FIND_DATAW m_finddata{};


   find_file() = default;
   ~find_file() { close(); }
   find_file(const find_file &) = delete;
   find_file & operator = (const find_file &) = delete;


   // Opens the search on the pattern's long-path form; false when nothing matches or the
   // folder cannot be read. A search still open is closed first.
   bool find_first(const ::file::path & pathPattern);

   bool is_open() const { return m_hfind != INVALID_HANDLE_VALUE; }

   void close();


};
