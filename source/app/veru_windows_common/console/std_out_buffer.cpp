#include "veru_windows_common/console/std_out_buffer.h"

#include <windows.h>


namespace windows
{


   void write_std_out(const void * p, unsigned int uSize)
   {

      DWORD dwWritten = 0;

      ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), p, uSize, &dwWritten, nullptr);

   }


} // namespace windows


std_out_buffer::std_out_buffer() :
   ::string_reference_buffer(&m_str, e_unconstructed_string)
{

}


std_out_buffer::~std_out_buffer() = default;


void std_out_buffer::write(const void * p, memsize iSize)
{

   if (iSize <= 0)
   {

      return;

   }

   ::windows::write_std_out(p, (unsigned int) iSize);

}
