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


namespace
{

   // One WriteFile takes a 32-bit count: larger writes go in pieces of this size.
   constexpr memsize g_iLargestPiece = 0x40000000;

} // namespace


void std_out_buffer::write(const void * p, memsize iSize)
{

   auto pch = static_cast<const char *>(p);

   while (iSize > 0)
   {

      auto iPiece = iSize < g_iLargestPiece ? iSize : g_iLargestPiece;

      ::windows::write_std_out(pch, static_cast<unsigned int>(iPiece));

      pch += iPiece;

      iSize -= iPiece;

   }

}
