#pragma once


#include <windows.h>

#include <filesystem>


// A new file of the given size whose bytes take no disk where the file system makes it
// sparse; false when it cannot be made.
inline bool make_sparse_file(const std::filesystem::path & path, long long iSize)
{

   auto hfile = ::CreateFileW(path.wstring().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);

   if (hfile == INVALID_HANDLE_VALUE)
   {

      return false;

   }

   DWORD dwReturned = 0;

   ::DeviceIoControl(hfile, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &dwReturned, nullptr);

   LARGE_INTEGER li;

   li.QuadPart = iSize;

   auto bSized = ::SetFilePointerEx(hfile, li, nullptr, FILE_BEGIN) && ::SetEndOfFile(hfile);

   ::CloseHandle(hfile);

   return bSized;

}
