#include "veru/http/size_text.h"

#include "veru/text/write_text_stream.h"


namespace http
{


   void format_size(::write_text_stream & stream, long long iSize)
   {

      constexpr long long KIBIBYTE = 1LL << 10;
      constexpr long long MEBIBYTE = 1LL << 20;
      constexpr long long GIBIBYTE = 1LL << 30;

      if (iSize < KIBIBYTE)
      {

         stream.print_format("%lld bytes", iSize);

      }
      else if (iSize < MEBIBYTE)
      {

         stream.print_format("%0.2f KiB", (double) iSize / (double) KIBIBYTE);

      }
      else if (iSize < GIBIBYTE)
      {

         stream.print_format("%0.2f MB", (double) iSize / (double) MEBIBYTE);

      }
      else
      {

         stream.print_format("%0.2f GB", (double) iSize / (double) GIBIBYTE);

      }

   }


} // namespace http
