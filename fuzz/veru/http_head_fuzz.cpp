#include "../../test/veru/http/line_fed_http_socket.h"

#include "veru/platform/system.h"
#include "veru/property/property.h"

#include <cstddef>
#include <cstdint>
#include <string_view>


namespace
{


   // A written head ends each of its lines with CR LF and holds no other CR or LF.
   void http_head_fuzz_check(const ::string & strHead)
   {

      std::string_view strv(strHead.c_str(), (size_t) strHead.length());

      for (size_t i = 0; i < strv.size(); i++)
      {

         if (strv[i] == '\r' && (i + 1 >= strv.size() || strv[i + 1] != '\n'))
         {

            __builtin_trap();

         }

         if (strv[i] == '\n' && (i == 0 || strv[i - 1] != '\r'))
         {

            __builtin_trap();

         }

      }

   }


} // namespace


// A peer's message bytes: the first byte picks the size of the reads they arrive in. What
// was parsed is written back as heads, which must hold no line break of the peer's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   if (iSize < 1 || iSize > 262144)
   {

      return 0;

   }

   static auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto psocket = ::pointer < http_parser_test::line_fed_http_socket >::adopt(new http_parser_test::line_fed_http_socket());

   psocket->initialize(psystem);

   size_t iPiece = (size_t) pData[0] + 1;

   std::string_view strv((const char *) pData + 1, iSize - 1);

   for (size_t i = 0; i < strv.size() && !psocket->IsCloseAndDelete(); i += iPiece)
   {

      psocket->feed(std::string(strv.substr(i, iPiece)));

   }

   if (psocket->m_iContentLeft < 0 || psocket->m_iChunkLeft < 0)
   {

      __builtin_trap();

   }

   ::string strHead;

   if (psocket->request_head(strHead))
   {

      http_head_fuzz_check(strHead);

   }

   if (psocket->response_head(strHead))
   {

      http_head_fuzz_check(strHead);

   }

   psocket->finalize();

   return 0;

}
